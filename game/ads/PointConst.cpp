/*
 * Defines the attribution events as constant pairs of code and token, plus a table of their
 * addresses for lookup by code. The two strings serve different ends: Find matches on the code,
 * while PointMgr hands the token to the bridge and builds its once-only mark from it. Changing a
 * token therefore also changes the mark under which the event counts as already sent.
 */
#include "game/ads/PointConst.h"

#include <cstring>

// Tokens as the attribution service assigned them to this app's events.
const AdjustInfo PointConst::rvUnlockSurvival{"rvUnlockSurvival", "k3v9qa"};
const AdjustInfo PointConst::rvRevive{"rvRevive", "x1m7fe"};
const AdjustInfo PointConst::rvRewardCoin{"rvRewardCoin", "p8c2dn"};
const AdjustInfo PointConst::rvRewardBox{"rvRewardBox", "u5h0ls"};
const AdjustInfo PointConst::rvSkin{"rvSkin", "b6t3wy"};
const AdjustInfo PointConst::rvSignIn{"rvSignIn", "n2g8rj"};
const AdjustInfo PointConst::rvDaily{"rvDaily", "e9z4ko"};
const AdjustInfo PointConst::rvShopCoin{"rvShopCoin", "q0w6vb"};
const AdjustInfo PointConst::rvActivity{"rvActivity", "h7d1mc"};
const AdjustInfo PointConst::rvEntranceGift{"rvEntranceGift", "s4y9tp"};
const AdjustInfo PointConst::rvUnopenedBox{"rvUnopenedBox", ""};
const AdjustInfo PointConst::ivFailed{"ivFailed", "a3r5xi"};
const AdjustInfo PointConst::ivCoin{"ivCoin", "f8j2un"};
const AdjustInfo PointConst::ivBox{"ivBox", "c1o7qg"};
const AdjustInfo PointConst::levelSuccess{"levelSuccess", "m6e0sz"};
const AdjustInfo PointConst::levelFailed{"levelFailed", "t9b4ha"};
const AdjustInfo PointConst::survivalFailed{"survivalFailed", "w2k8dl"};
const AdjustInfo PointConst::newRecord{"newRecord", "g5n3yv"};
const AdjustInfo PointConst::enterMain_first{"enterMain_first", "r0x6cf"};
const AdjustInfo PointConst::clickGo_first{"clickGo_first", "j7p1wm"};
const AdjustInfo PointConst::hideSuccess_first{"hideSuccess_first", "v4u9ek"};
const AdjustInfo PointConst::level10_first{"level10_first", "d8q2ot"};
const AdjustInfo PointConst::score10_first{"score10_first", "y3l5gb"};
const AdjustInfo PointConst::day2_first{"day2_first", "o6i0rn"};
const AdjustInfo PointConst::day3_first{"day3_first", "z1f7ju"};
const AdjustInfo PointConst::day4_first{"day4_first", "l9s3ad"};

// The table holds pointers, so an entry reached through it is the same object as the named
// constant. The bound must equal the number of addresses listed: raising it without adding one
// leaves a null pointer at the end, which Find would dereference.
const AdjustInfo* const PointConst::All[26] = {
    &rvUnlockSurvival, &rvRevive,      &rvRewardCoin,      &rvRewardBox,    &rvSkin,         &rvSignIn,
    &rvDaily,          &rvShopCoin,    &rvActivity,        &rvEntranceGift, &rvUnopenedBox,  &ivFailed,
    &ivCoin,           &ivBox,         &levelSuccess,      &levelFailed,    &survivalFailed, &newRecord,
    &enterMain_first,  &clickGo_first, &hideSuccess_first, &level10_first,  &score10_first,  &day2_first,
    &day3_first,       &day4_first,
};

// A linear search in table order, so the first match would win if two entries shared a code.
// Searching for "ivCoin" passes the twelve entries before it and returns the address of
// PointConst::ivCoin.
const AdjustInfo* PointConst::Find(const char* code) {
    if (!code) return nullptr;
    for (const AdjustInfo* info : All) {
        if (info->code == code) return info;
    }
    return nullptr;
}
