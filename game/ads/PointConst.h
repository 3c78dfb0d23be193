/*
 * Declares constants only; there is nothing to instantiate and no state that changes. Code that
 * knows its event at compile time names the member directly, while code that holds just the
 * event's text goes through Find, which walks All.
 */
#pragma once
// Attribution events by name, with their tokens, and the origin words of the
// advert placement records.
#include "game/ads/AdjustInfo.h"

// A new event takes three edits: the declaration here, the definition with its token in
// PointConst.cpp, and its address in All with the bound raised in both places. An event left out
// of All still works by name, but Find does not see it.
struct PointConst {
    static const AdjustInfo rvUnlockSurvival;
    static const AdjustInfo rvRevive;
    static const AdjustInfo rvRewardCoin;
    static const AdjustInfo rvRewardBox;
    static const AdjustInfo rvSkin;
    static const AdjustInfo rvSignIn;
    static const AdjustInfo rvDaily;
    static const AdjustInfo rvShopCoin;
    static const AdjustInfo rvActivity;
    static const AdjustInfo rvEntranceGift;
    static const AdjustInfo rvUnopenedBox;  // no token: never sent
    static const AdjustInfo ivFailed;
    static const AdjustInfo ivCoin;
    static const AdjustInfo ivBox;
    static const AdjustInfo levelSuccess;
    static const AdjustInfo levelFailed;
    static const AdjustInfo survivalFailed;
    static const AdjustInfo newRecord;
    static const AdjustInfo enterMain_first;
    static const AdjustInfo clickGo_first;
    static const AdjustInfo hideSuccess_first;
    static const AdjustInfo level10_first;
    static const AdjustInfo score10_first;
    static const AdjustInfo day2_first;
    static const AdjustInfo day3_first;
    static const AdjustInfo day4_first;

    // These words are constexpr and complete here, so unlike the events they need no definition in
    // the .cpp.
    static constexpr const char* Reward = "Reward";
    static constexpr const char* RewardButton = "RewardButton";
    static constexpr const char* SkinShop = "SkinShop";
    static constexpr const char* Present = "Present";
    static constexpr const char* PresentBox = "PresentBox";
    static constexpr const char* Fail = "Fail";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* Button = "Button";
    static constexpr const char* LevelSuccessNext = "LevelSuccessNext";
    static constexpr const char* InfiniteResultGet = "InfiniteResultGet";

    // Every entry, in table order.
    static const AdjustInfo* const All[26];
    // The entry whose code is `code`; nullptr when none.
    static const AdjustInfo* Find(const char* code);
};
