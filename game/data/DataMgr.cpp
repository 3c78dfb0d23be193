#include "game/data/DataMgr.h"

#include <optional>

#include "engine/files/DataDir.h"
#include "engine/files/KeptAside.h"
#include "engine/prefs/PrefStore.h"
#include "game/base/Const.h"
#include "game/data/AesStringCipher.h"
#include "game/data/DataContractXml.h"
#include "game/data/DataLog.h"
#include "game/data/DataNotices.h"
#include "game/data/PackedTime.h"
#include "game/data/StogeConst.h"
#include "game/data/StorageMgr.h"
#include "game/util/StringExtensions.h"

namespace {

struct State {
    std::optional<GameData> record;
    std::string appVersion = Const::DefaultAppVersion;
    DataMgr::LoadState lastState = DataMgr::LoadState::NoFile;
    bool usedBackup = false;
    std::string fileWarned, backupWarned;
};

State& state() {
    static State s;
    return s;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A failing write is reported once per kind of failure, not at every save.
void warnWrite(std::string& lastReported, const std::string& what) {
    std::string error = StorageMgr::LastError();
    if (error == lastReported) return;
    lastReported = error;
    DataLog::Warn(what + " could not be written: " + (error.empty() ? "unknown error" : error));
}

const char* describe(DataMgr::LoadState st) {
    switch (st) {
        case DataMgr::LoadState::NoFile:
            return "no record in the save file";
        case DataMgr::LoadState::ExistsClashed:
            return "the save file could not be read";
        case DataMgr::LoadState::DeserializeFailed:
            return "the record in the save file does not decode";
        case DataMgr::LoadState::Succeeded:
            return "the save file's record was read";
    }
    return "";
}

}  // namespace

GameData& DataMgr::Data() {
    auto& s = state();
    if (!s.record) s.record = LoadGameData();
    return *s.record;
}

void DataMgr::CheckVersionUp() {
    if (Data().CheckVersionUp()) SaveAll();
}

void DataMgr::SaveAll() {
    std::string text = GameDataToString(Data());
    auto& s = state();
    // Each write failure is told once (which file, the system's reason) and swallowed.
    auto attempt = [](std::string& warned, const char* what, auto&& write) {
        try {
            if (write()) {
                warned.clear();
            } else {
                warnWrite(warned, what);
            }
        } catch (const std::exception& e) {
            DataLog::Warn(std::string(what) + " could not be written: " + e.what());
        }
    };
    attempt(s.fileWarned, "the save file", [&] { return StorageMgr::Save(StogeConst::GameDataTag, text); });
    attempt(s.backupWarned, "the save backup in the preference store",
            [&] { return StorageMgr::SaveBackup(StogeConst::GameDataTag, text); });
}

void DataMgr::AddAdCount() {
    Data().AddAdCount();
    SaveAll();
}

GameData DataMgr::LoadGameData() {
    auto& s = state();
    std::optional<GameData> main;
    std::string text;
    LoadState st = LoadState::NoFile;
    switch (StorageMgr::FindText(StogeConst::GameDataTag, text)) {
        case StorageMgr::FindResult::Missing:
            st = LoadState::NoFile;
            break;
        case StorageMgr::FindResult::Unreadable:
            st = LoadState::ExistsClashed;
            // A damaged file was set aside as it was found; a file that reads but
            // holds a damaged record data set is set aside here.
            StorageMgr::KeepAside("its record data set is damaged");
            break;
        case StorageMgr::FindResult::Found: {
            GameData d;
            if (StringToGameData(text, d)) {
                main = std::move(d);
                st = LoadState::Succeeded;
            } else {
                st = LoadState::DeserializeFailed;
                StorageMgr::KeepAside("its record does not decode");
            }
            break;
        }
    }

    bool backupRead = false;
    GameData backup = LoadBackupCopy(backupRead);
    // The main record wins ties; the backup wins when it reached a later level.
    bool useMain = st == LoadState::Succeeded && main->stage >= backup.stage;
    GameData chosen = useMain ? std::move(*main) : std::move(backup);
    chosen.OnDeserialized();
    if (StringExtensions::CompareVersion(s.appVersion, chosen.lastPlayedVersion) != 0) {
        chosen.lastPlayedVersion = s.appVersion;
    }
    if (!useMain && backupRead) {
        DataLog::Warn(std::string("the record was loaded from the backup in the preference store (") + describe(st) +
                      ")");
    }

    s.lastState = st;
    s.usedBackup = !useMain;
    AnnounceKeptAside(useMain || backupRead);
    return chosen;
}

GameData DataMgr::LoadBackupCopy(bool& read) {
    read = false;
    if (!StorageMgr::ExistsBackup(StogeConst::GameDataTag)) return CreateData();
    std::string text = StorageMgr::LoadBackup(StogeConst::GameDataTag);
    GameData d;
    if (StringToGameData(text, d)) {
        read = true;
        return d;
    }
    // The backup lives inside the preference store: its text is kept in a file of its own.
    std::string error;
    auto kept = eng::KeptAside::keepBytes(eng::DataDir::path(), BackupFileName, text,
                                          "the backup record does not decode", &error);
    DataLog::Warn("the backup record in the preference store does not decode" + (kept ? "; kept it as " + kept->string()
                                                                                 : error.empty() ? std::string()
                                                                                                 : "; " + error));
    return CreateData();
}

void DataMgr::AnnounceKeptAside(bool progressKept) {
    auto kept = eng::KeptAside::take();
    if (kept.empty()) return;
    std::string names;
    for (const auto& k : kept) {
        if (!names.empty()) names += ", ";
        names += k.keptAs.filename().string();
    }
    if (progressKept) {
        DataNotices::Post(DataNotices::KeptAsideKey, names);
    } else {
        DataLog::Warn("no copy of the record could be read; a new record was started (damaged copies kept: " + names +
                      ")");
        DataNotices::Post(DataNotices::ProgressLostKey, names);
    }
}

GameData DataMgr::LoadGameDataBackup(LoadState /*mainLoadState*/) {
    bool read = false;
    return LoadBackupCopy(read);
}

GameData DataMgr::CreateData() {
    GameData d;
    int64_t now = PackedTime::Now();
    d.beginPlayTime = now;
    d.lastPlayedVersion = state().appVersion;
    d.lastPlayTime = now;
    d.stage = 1;
    d.girlSkinId = Const::DefaultGirlSkinId;
    d.catId = Const::DefaultCatId;
    d.catHeadgearId = Const::DefaultCatHeadgearId;
    d.catFaceItemId = Const::DefaultCatFaceItemId;
    d.lastAdRewardTimeList.assign(size_t(AdRewardType::Count), 0);
    d.lastDateLoginTime = PackedTime::MinValue;
    d.activityBeginTime = 1;
    // The stored arrays follow the lists so that repairing a new record keeps them.
    d.PreSerialize();
    return d;
}

std::string DataMgr::GameDataToString(GameData& record) {
    record.PreSerialize();
    std::string xml = DataContractXml::DataToXML(record);
    replaceAll(xml, "KvInt", "KVOii");
    return AesStringCipher::Encrypt(xml);
}

bool DataMgr::StringToGameData(std::string_view text, GameData& record) {
    auto plain = AesStringCipher::Decrypt(text);
    if (!plain) return false;
    replaceAll(*plain, "KVOii", "KvInt");
    auto d = DataContractXml::XMLToData(*plain);
    if (!d) return false;
    record = std::move(*d);
    return true;
}

void DataMgr::ResetData() {
    GameData d = CreateData();
    d.OnDeserialized();
    state().record = std::move(d);
}

const std::string& DataMgr::AppVersion() { return state().appVersion; }
void DataMgr::SetAppVersion(std::string version) { state().appVersion = std::move(version); }

DataMgr::LoadState DataMgr::LastLoadState() { return state().lastState; }
bool DataMgr::LastLoadUsedBackup() { return state().usedBackup; }

void DataMgr::UnloadForTests() { state().record.reset(); }
