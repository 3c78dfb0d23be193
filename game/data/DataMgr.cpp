#include "game/data/DataMgr.h"

#include <cstdio>
#include <optional>

#include "engine/prefs/PrefStore.h"
#include "game/app/Const.h"
#include "game/data/AesStringCipher.h"
#include "game/data/DataContractXml.h"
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

void warnOnce(bool& flag, const char* message) {
    if (flag) return;
    flag = true;
    std::fprintf(stderr, "warning: %s\n", message);
}

} // namespace

GameData& DataMgr::Data() {
    auto& s = state();
    if (!s.record) s.record = LoadGameData();
    return *s.record;
}

void DataMgr::SaveAll() {
    std::string text = GameDataToString(Data());
    static bool fileWarned = false, backupWarned = false;
    try {
        if (!StorageMgr::Save(StogeConst::GameDataTag, text)) warnOnce(fileWarned, "the save file could not be written");
    } catch (const std::exception&) {
        warnOnce(fileWarned, "the save file could not be written");
    }
    try {
        if (!StorageMgr::SaveBackup(StogeConst::GameDataTag, text)) warnOnce(backupWarned, "the save backup could not be written");
    } catch (const std::exception&) {
        warnOnce(backupWarned, "the save backup could not be written");
    }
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
    case StorageMgr::FindResult::Missing: st = LoadState::NoFile; break;
    case StorageMgr::FindResult::Unreadable: st = LoadState::ExistsClashed; break;
    case StorageMgr::FindResult::Found: {
        GameData d;
        if (StringToGameData(text, d)) {
            main = std::move(d);
            st = LoadState::Succeeded;
        } else {
            st = LoadState::DeserializeFailed;
        }
        break;
    }
    }

    GameData backup = LoadGameDataBackup(st);
    // The main record wins ties; the backup wins when it reached a later level.
    bool useMain = st == LoadState::Succeeded && main->stage >= backup.stage;
    GameData chosen = useMain ? std::move(*main) : std::move(backup);
    chosen.OnDeserialized();
    if (StringExtensions::CompareVersion(s.appVersion, chosen.lastPlayedVersion) != 0) {
        chosen.lastPlayedVersion = s.appVersion;
    }

    s.lastState = st;
    s.usedBackup = !useMain;
    return chosen;
}

GameData DataMgr::LoadGameDataBackup(LoadState /*mainLoadState*/) {
    if (StorageMgr::ExistsBackup(StogeConst::GameDataTag)) {
        GameData d;
        if (StringToGameData(StorageMgr::LoadBackup(StogeConst::GameDataTag), d)) return d;
    }
    return CreateData();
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
