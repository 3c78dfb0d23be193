// The save file as the game reads it at start-up: any bytes in "data.escape"
// (and the same bytes as the backup text) must load as some record, never crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/files/AtomicFile.h"
#include "engine/files/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "game/data/DataMgr.h"
#include "game/data/PackedTime.h"
#include "game/data/StorageMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // In memory where the system has it: on ext4, a rename over a file
        // flushes the new one to disk, which took a sixth of each run.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        eng::DataDir::setPath(base / ("fuzz_save_file_reader_" + std::to_string(::getpid())));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(eng::DataDir::path(), ec);
        });
        StorageMgr::SetDurableWrites(false);
        eng::PrefStore::setDurable(false);
        return true;
    }();
    (void)ready;
    std::string bytes(reinterpret_cast<const char*>(data), size);

    // In memory: the file format and the record text.
    if (auto sets = StorageMgr::ParseFile(bytes)) {
        for (const auto& s : *sets) {
            GameData d;
            DataMgr::StringToGameData(s.data, d);
        }
        StorageMgr::FormatFile(*sets);
    }

    // Through the files, as at start-up, but as a process that only looks:
    // keeping damaged copies aside (renames, listing and pruning the folder,
    // writing copies) would take most of each run and depends on no byte
    // of the input; the keeping is tested on its own. This also keeps every
    // run independent of the ones before.
    eng::DataDir::setReadOnly(false);
    eng::AtomicFile::write(StorageMgr::FilePath(), bytes);
    eng::DataDir::setReadOnly(true);
    eng::PrefStore::reloadForTests();
    eng::PrefStore::setString("data?tag=GameData", bytes);
    DataMgr::UnloadForTests();
    GameData& d = DataMgr::Data();
    // Whatever was read, the repair leaves the defaults owned, every advert slot
    // present, and every value in its range.
    auto owns = [&](int32_t id) {
        return std::find(d.avatarIdList.begin(), d.avatarIdList.end(), id) != d.avatarIdList.end();
    };
    if (!owns(1002) || !owns(3001) || !owns(2001) || d.lastAdRewardTimeList.size() < 4) __builtin_trap();
    if (d.stage < 1 || d.stage > GameData::MaxStage || d.coin < 0 || d.adCount < 0) __builtin_trap();
    for (int64_t t : {d.beginPlayTime, d.lastPlayTime, d.lastDateLoginTime, d.activityBeginTime}) {
        if (!PackedTime::IsValid(t)) __builtin_trap();
    }
    for (int64_t t : d.lastAdRewardTimeList) {
        if (!PackedTime::IsValid(t)) __builtin_trap();
    }
    return 0;
}
