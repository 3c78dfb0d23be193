#pragma once
// The game's implementations of the native part's callback interfaces, as
// Java proxies. Each callback is turned into a report in the bridge's inbox;
// the frame loop hands it to AdMgr or MixpanelMgr.
#include "engine/java/JavaValue.h"
#include "game/ads/BridgeInbox.h"

struct AndroidProxies {
    static constexpr const char* kOnAdLoadCallback = "com.vestabridge.ad.OnAdLoadCallback";
    static constexpr const char* kOnAdShowCallback = "com.vestabridge.ad.OnAdShowCallback";
    static constexpr const char* kOnAdShowRewardCallback = "com.vestabridge.ad.OnAdShowRewardCallback";
    static constexpr const char* kTransmissionEventCallBack = "com.vestabridge.back.TransmissionEventCallBack";

    // onAdLoaded / onAdLoadFail -> AdMgr.Reback_Load_Rv(true / false)
    static eng::JavaObject OnAdLoad_Rv(const BridgeInboxPtr& inbox);
    // onAdLoaded / onAdLoadFail -> AdMgr.Reback_Load_Iv(true / false)
    static eng::JavaObject OnAdLoad_Iv(const BridgeInboxPtr& inbox);
    // onAdShow, onAdShowFail, onAdClosed -> Reback_Show_Iv(show, fail, close)
    static eng::JavaObject OnAdShow_Iv(const BridgeInboxPtr& inbox);
    // onAdShow, onAdShowFail -> Reback_Show_Rv(show, fail); onAdClosed(isReward)
    // -> close, then reward or fail. onReward is not the reward: it does nothing.
    static eng::JavaObject OnAdShow_Rv(const BridgeInboxPtr& inbox);
    // onAttributeEvent(str) -> MixpanelMgr.OnAdjustCallBack; onEvent(name, json)
    // -> a forwarded analytics event.
    static eng::JavaObject OnAdjustCallback(const BridgeInboxPtr& inbox);
};
