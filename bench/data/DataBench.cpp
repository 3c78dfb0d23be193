// Speed of the player record's save and load, with and without fsync.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files/DataDir.h"
#include "engine/prefs/PrefStore.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"
#include "game/data/StorageMgr.h"

namespace {

// A played-in record and a preference store with the usual keys.
void Prepare(bool durable) {
    static bool once = false;
    if (!once) {
        auto dir = std::filesystem::temp_directory_path() / "hushrun_bench_data";
        std::filesystem::remove_all(dir);
        eng::DataDir::setPath(dir);
        once = true;
    }
    StorageMgr::SetDurableWrites(durable);
    eng::PrefStore::setDurable(durable);
    GameData& d = DataMgr::Data();
    d.stage = 57;
    d.coin = 12345;
    for (int id = 1003; d.avatarIdList.size() < 40; ++id) d.avatarIdList.push_back(id);
    StorageMgr::Save("EnabledBGM", true);
    StorageMgr::Save("EnabledSE", true);
    StorageMgr::Save("VolumeBGM", 0.8f);
    StorageMgr::Save("VolumeSE", 0.8f);
    for (int i = 0; i < 40; ++i) CryptoPrefs::SetInt("key" + std::to_string(i), i);
    DataMgr::SaveAll();
}

void SaveAll(benchmark::State& state) {
    Prepare(state.range(0) != 0);
    for (auto _ : state) {
        DataMgr::Data().coin += 1;
        DataMgr::SaveAll();
    }
}
BENCHMARK(SaveAll)->ArgName("durable")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A cold load, as at start-up: the save file and the preference store are read again.
void LoadGameData(benchmark::State& state) {
    Prepare(false);
    for (auto _ : state) {
        DataMgr::UnloadForTests();
        eng::PrefStore::reloadForTests();
        benchmark::DoNotOptimize(DataMgr::Data().stage);
    }
}
BENCHMARK(LoadGameData)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The parts of a save, to see where its time goes.
void StoredForm(benchmark::State& state) {
    Prepare(false);
    for (auto _ : state) benchmark::DoNotOptimize(DataMgr::GameDataToString(DataMgr::Data()));
}
BENCHMARK(StoredForm)->Unit(benchmark::kMicrosecond);

void SaveFileWrite(benchmark::State& state) {
    Prepare(false);
    std::string text = DataMgr::GameDataToString(DataMgr::Data());
    for (auto _ : state) StorageMgr::Save("GameData", text);
}
BENCHMARK(SaveFileWrite)->Unit(benchmark::kMicrosecond);

void BackupWrite(benchmark::State& state) {
    Prepare(false);
    std::string text = DataMgr::GameDataToString(DataMgr::Data());
    for (auto _ : state) {
        text[text.size() / 2] ^= 1;  // a changed value, so the store really writes
        StorageMgr::SaveBackup("GameData", text);
    }
}
BENCHMARK(BackupWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
