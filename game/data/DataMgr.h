#pragma once
// Owner of the one player record of the process. The record is loaded on
// first use from the save file and from its backup in the preference store
// (the better of the two wins), repaired, and kept; whoever completes a
// change calls SaveAll, which writes the stored form to both places.
//
// A copy that fails to load (the save file, or the backup text) is kept aside
// before anything can overwrite it, the log says so, and the player is told
// once (DataNotices): that the progress was kept from the other copy, or that
// neither could be read and a new record was started. The log also says when
// the backup was used.
#include <string>
#include <string_view>

#include "game/data/GameData.h"

class DataMgr {
public:
    // The kept-aside copy of a backup text that does not decode is <this>.damaged-<time>.
    static constexpr const char* BackupFileName = "GameData.backup";

    enum class LoadState {
        NoFile = 0,             // no record in the save file
        ExistsClashed = 1,      // the save file could not be read
        DeserializeFailed = 2,  // the record was found but does not decode
        Succeeded = 4,
    };

    static GameData& Data();
    // Writes the record to the save file and to the backup; failures are
    // swallowed (the record stays in memory and the next save retries).
    static void SaveAll();
    static void AddAdCount();
    // Repairs the record's worn skins against the skin sheet; saves when it did.
    static void CheckVersionUp();

    static GameData LoadGameData();
    static GameData LoadGameDataBackup(LoadState mainLoadState);
    static GameData CreateData();
    static std::string GameDataToString(GameData& record);
    // False when the text does not decrypt or its XML does not read.
    static bool StringToGameData(std::string_view text, GameData& record);
    // Replaces the cached record with a new, repaired one; nothing is saved.
    static void ResetData();

    // The app's version text ("1.0.1" until the start-up code sets it).
    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);

    // What the last LoadGameData found in the save file, and whether it took the backup.
    static LoadState LastLoadState();
    static bool LastLoadUsedBackup();
    // Forgets the cached record, as after a restart (the files stay).
    static void UnloadForTests();

private:
    // The backup record, or a new one; `read` tells which. A backup that does not decode is kept aside.
    static GameData LoadBackupCopy(bool& read);
    // Tells the player what was kept aside during this load, if anything.
    static void AnnounceKeptAside(bool progressKept);
};
