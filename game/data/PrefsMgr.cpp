#include "game/data/PrefsMgr.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "game/data/Base64.h"
#include "game/data/CipherKeys.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataMgr.h"

std::string PrefsMgr::sKEY() { return CipherKeys::Get().prefsKey; }
std::string PrefsMgr::sIV() { return Base64::Encode(CipherKeys::Get().prefsIv); }

std::string PrefsMgr::UUID() {
    std::string id = CryptoPrefs::GetString("UUID", "");
    if (!id.empty()) return id;
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("no random bytes for the install id");
    static constexpr char hex[] = "0123456789abcdef";
    id = DataMgr::AppVersion() + "_";
    for (unsigned char b : raw) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    CryptoPrefs::SetString("UUID", id);
    CryptoPrefs::Save();  // the install's one id: never made twice
    return id;
}
void PrefsMgr::SetUUID(std::string_view v) { CryptoPrefs::SetString("UUID", v); }

#define PREFS_BOOL(Name, Key)                                          \
    bool PrefsMgr::Name() { return CryptoPrefs::GetBool(Key, false); } \
    void PrefsMgr::Set##Name(bool v) { CryptoPrefs::SetBool(Key, v); }
#define PREFS_INT(Name, Key, Default)                                  \
    int PrefsMgr::Name() { return CryptoPrefs::GetInt(Key, Default); } \
    void PrefsMgr::Set##Name(int v) { CryptoPrefs::SetInt(Key, v); }

PREFS_BOOL(IsMixpanelSetTime, "IsMixpanelSetTime")
PREFS_INT(CurrentLevelPalyTime, "CurrentLevelPalyTime", 0)
PREFS_BOOL(Had_PassedLevel, "Had_PassedLevel")
PREFS_INT(Today_DailyGift_Reveived_SkinId, "Today_DailyGift_Received_SkinId", 0)
PREFS_BOOL(Flag_Today_DailyGift_Received, "Flag_Today_DailyGift_Received")
PREFS_BOOL(Flag_Today_DateLogin_Showed, "Flag_Today_DateLogin_Showed")
PREFS_BOOL(Flag_Today_UnopenedBox_Showed, "Flag_Today_UnopenedBox_Showed")
PREFS_BOOL(IsTodayPlayedOneGame, "IsTodayPlayedOneLevel")
PREFS_INT(levelBgColorId, "levelBgColorId", 0)
PREFS_INT(EndlessTime, "EndlessTime", 0)
PREFS_INT(LastSocreGift, "LastSocreGift", 0)
PREFS_INT(SkinLastOpenMenu, "SkinLastOpenMenu", 0)
PREFS_INT(LevelId_WhienOverMax, "LevelId_WhienOverMax", 1)
PREFS_INT(CountClickGo, "CountClickGo", 0)
PREFS_BOOL(Unlock_1, "Unlock_1")
PREFS_BOOL(Unlock_2, "Unlock_2")
PREFS_BOOL(Unlock_3, "Unlock_3")
PREFS_BOOL(Unlock_4, "Unlock_4")
PREFS_BOOL(IsInSurvival, "isInSurvivalMode")
PREFS_BOOL(IsSurvivalUnlocked, "IsShowedUnlockMode")
PREFS_INT(DataFreeReviveCount, "reviveCount", 0)
PREFS_INT(CountNoThanks, "countNoThanks", 0)
PREFS_BOOL(Flag_Iv_OpenedSkinMenu, "Flag_Iv_OpenSkin")
PREFS_BOOL(Flag_Iv_Revive, "Flag_Iv_Revive")

#undef PREFS_BOOL
#undef PREFS_INT

bool PrefsMgr::IsHaveKey(std::string_view name) { return CryptoPrefs::HasKey(name); }
void PrefsMgr::SaveKey(std::string_view name) {
    CryptoPrefs::SetBool(name, true);
    CryptoPrefs::Save();  // a once-only mark must outlive a quit without a save
}

bool PrefsMgr::IsNeedShowIv() {
    int n = CountNoThanks();
    return n > 0 && n % 3 == 0;
}
