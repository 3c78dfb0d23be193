#pragma once
// Attribution events (sent by the native part through the bridge, identified
// by token) and the advert counters. Each posted event is also appended to the
// local event log.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/ads/AdjustInfo.h"
#include "game/base/SceneSingleton.h"

class PlatformMgr;

class PointMgr : public SceneSingleton<PointMgr> {
public:
    eng::Ref<PlatformMgr> platform;  // scene setting

    // Nothing when the token is empty.
    static void Post(const AdjustInfo& info);
    // Once per installation per token ("adjust_" + token).
    static void PostOnlyFirst(const AdjustInfo& info);
    // Records the origin of the next advert; name and from are not used.
    static void AdEvent(std::string_view name, std::string_view from, std::string_view AdsShowCome,
                        std::string_view AdsShowAdType);
    // A player pressed a button that asks for a rewarded video (a revival, the
    // coin multiplier): +1 to "ClickRvCount" (flushed) and the analytics event
    // "rv_click" with that count, so clicks can be set against shows.
    static void PostClickRv();
    // +1 to "ShowRvCount" / "ShowIvCount", flushed at once.
    static void ShowRvEvent();
    static void ShowIvEvent();

    static std::string aPPAdsShowCome();
    static void SetaPPAdsShowCome(std::string_view v);
    static std::string aPPAdsShowAdType();
    static void SetaPPAdsShowAdType(std::string_view v);

    void read(eng::FieldReader& fields) override;
};
