#pragma once
// Named flags and counters in the preference store (through CryptoPrefs, so
// keys are hashed and values encrypted). One getter/setter pair per key; all
// flags default to false. Writes go to the store at once and reach the disk
// at the next flush.
#include <string>
#include <string_view>

class PrefsMgr {
public:
    // Key names used by other owners, so every reader spells them alike.
    struct Keys {
        static constexpr const char* FirstPopReview = "FirstPopReview";      // int, 1 until the review request shows
        static constexpr const char* OnEndFailed = "OnEndFailed";            // int
        static constexpr const char* SurvivalTime = "SurvivalTime";          // int, home-screen entries
        static constexpr const char* PrefsCount_Fast = "PrefsCount_Fast";    // int, default 1
        static constexpr const char* LoginCount = "_Login_Count";            // int
        static constexpr const char* AdjustPrefix = "adjust_";               // + event token, int 1 once sent
        static constexpr const char* aPPAdsShowCome = "aPPAdsShowCome";      // text
        static constexpr const char* aPPAdsShowAdType = "aPPAdsShowAdType";  // text
        static constexpr const char* ShowRvCount = "ShowRvCount";            // int
        static constexpr const char* ClickRvCount = "ClickRvCount";          // int
        static constexpr const char* ShowIvCount = "ShowIvCount";            // int
    };

    // A save-file tag (not a preference) of the developer panel.
    static constexpr const char* debug_IsLeveModeCantRevival = "debug_IsLeveModeCantRevival";

    // The cipher's key text and IV text (from the key settings file).
    static std::string sKEY();
    static std::string sIV();

    // The install id: app version + "_" + 32 lowercase hex digits, created
    // and stored on the first read.
    static std::string UUID();
    static void SetUUID(std::string_view v);

    static bool IsMixpanelSetTime();
    static void SetIsMixpanelSetTime(bool v);
    static int CurrentLevelPalyTime();
    static void SetCurrentLevelPalyTime(int v);
    static bool Had_PassedLevel();
    static void SetHad_PassedLevel(bool v);
    static int Today_DailyGift_Reveived_SkinId();
    static void SetToday_DailyGift_Reveived_SkinId(int v);
    static bool Flag_Today_DailyGift_Received();
    static void SetFlag_Today_DailyGift_Received(bool v);
    static bool Flag_Today_DateLogin_Showed();
    static void SetFlag_Today_DateLogin_Showed(bool v);
    static bool Flag_Today_UnopenedBox_Showed();
    static void SetFlag_Today_UnopenedBox_Showed(bool v);
    static bool IsTodayPlayedOneGame();
    static void SetIsTodayPlayedOneGame(bool v);
    static int levelBgColorId();
    static void SetlevelBgColorId(int v);
    static int EndlessTime();
    static void SetEndlessTime(int v);
    static int LastSocreGift();
    static void SetLastSocreGift(int v);
    static int SkinLastOpenMenu();
    static void SetSkinLastOpenMenu(int v);
    static int LevelId_WhienOverMax();
    static void SetLevelId_WhienOverMax(int v);
    static int CountClickGo();
    static void SetCountClickGo(int v);
    static bool Unlock_1();
    static void SetUnlock_1(bool v);
    static bool Unlock_2();
    static void SetUnlock_2(bool v);
    static bool Unlock_3();
    static void SetUnlock_3(bool v);
    static bool Unlock_4();
    static void SetUnlock_4(bool v);
    static bool IsInSurvival();
    static void SetIsInSurvival(bool v);
    static bool IsSurvivalUnlocked();
    static void SetIsSurvivalUnlocked(bool v);
    static int DataFreeReviveCount();
    static void SetDataFreeReviveCount(int v);
    static int CountNoThanks();
    static void SetCountNoThanks(int v);
    static bool Flag_Iv_OpenedSkinMenu();
    static void SetFlag_Iv_OpenedSkinMenu(bool v);
    static bool Flag_Iv_Revive();
    static void SetFlag_Iv_Revive(bool v);

    // Once-only marks by event name.
    static bool IsHaveKey(std::string_view name);
    static void SaveKey(std::string_view name);

    // Every third decline shows an interstitial.
    static bool IsNeedShowIv();
};
