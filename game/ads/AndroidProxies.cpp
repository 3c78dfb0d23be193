/*
 * Turns calls from the native part's Java callbacks into closures for the game. A proxy's handler
 * looks at the method name and arguments on the calling thread, copies what it needs and puts a
 * report in the inbox; AdMgr and MixpanelMgr are not touched until the frame loop runs that
 * report. Advert reports go through ToAdMgr, which finds the manager at that later moment, while
 * attribution and forwarded events go to MixpanelMgr. Method names that a handler doesn't know
 * produce no report.
 */
#include "game/ads/AndroidProxies.h"

#include "engine/core/Log.h"
#include "engine/java/JavaProxy.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"

namespace {

// Runs on the frame loop, with the ad manager of that moment.
template <class F>
BridgeInbox::Report ToAdMgr(F&& f) {
    // AdMgr::Ins() is asked inside the closure, not when it is built, so a manager replaced or
    // destroyed while the report waits is never reached through a stale pointer.
    return [f = std::forward<F>(f)] {
        if (AdMgr* ad = AdMgr::Ins())
            f(*ad);
        else
            eng::Log::errorOnce("AndroidProxies.noAdMgr", "an advert report arrived with no AdMgr to take it");
    };
}

eng::JavaObject LoadCallback(const BridgeInboxPtr& inbox, bool rewarded) {
    return eng::JavaProxy::create(AndroidProxies::kOnAdLoadCallback, [inbox, rewarded](const eng::JavaCall& c) {
        if (c.method != "onAdLoaded" && c.method != "onAdLoadFail") return;
        const bool ok = c.method == "onAdLoaded";
        // The report captures two bools and nothing of the JavaCall, so it can run after the Java
        // call has returned.
        inbox->Put(ToAdMgr([rewarded, ok](AdMgr& ad) { rewarded ? ad.Reback_Load_Rv(ok) : ad.Reback_Load_Iv(ok); }));
    });
}

}  // namespace

eng::JavaObject AndroidProxies::OnAdLoad_Rv(const BridgeInboxPtr& inbox) { return LoadCallback(inbox, true); }
eng::JavaObject AndroidProxies::OnAdLoad_Iv(const BridgeInboxPtr& inbox) { return LoadCallback(inbox, false); }

eng::JavaObject AndroidProxies::OnAdShow_Iv(const BridgeInboxPtr& inbox) {
    return eng::JavaProxy::create(kOnAdShowCallback, [inbox](const eng::JavaCall& c) {
        IvStatus status;
        if (c.method == "onAdShow")
            status = IvStatus::show;
        else if (c.method == "onAdShowFail")
            status = IvStatus::fail;
        else if (c.method == "onAdClosed")
            status = IvStatus::close;
        else
            return;  // onAdClicked
        inbox->Put(ToAdMgr([status](AdMgr& ad) { ad.Reback_Show_Iv(status); }));
    });
}

eng::JavaObject AndroidProxies::OnAdShow_Rv(const BridgeInboxPtr& inbox) {
    return eng::JavaProxy::create(kOnAdShowRewardCallback, [inbox](const eng::JavaCall& c) {
        if (c.method == "onAdShow") {
            inbox->Put(ToAdMgr([](AdMgr& ad) { ad.Reback_Show_Rv(RvStatus::show); }));
        } else if (c.method == "onAdShowFail") {
            inbox->Put(ToAdMgr([](AdMgr& ad) { ad.Reback_Show_Rv(RvStatus::fail); }));
        } else if (c.method == "onAdClosed") {
            // The reward is granted here and only here.
            const bool isReward = !c.args.empty() && eng::javaBool(c.args[0]);
            // Both statuses travel in one report, so no other report can run between them.
            // onAdClosed(true) gives close, then reward; onAdClosed(false), or a call without
            // arguments, gives close, then fail.
            inbox->Put(ToAdMgr([isReward](AdMgr& ad) {
                ad.Reback_Show_Rv(RvStatus::close);
                ad.Reback_Show_Rv(isReward ? RvStatus::reward : RvStatus::fail);
            }));
        }
        // onReward, onAdClicked: nothing.
    });
}

eng::JavaObject AndroidProxies::OnAdjustCallback(const BridgeInboxPtr& inbox) {
    return eng::JavaProxy::create(kTransmissionEventCallBack, [inbox](const eng::JavaCall& c) {
        if (c.method == "onAttributeEvent" && c.args.size() == 1) {
            auto* s = std::get_if<std::string>(&c.args[0]);
            if (!s) return;  // null: not a record
            // The text is copied into the report because the report runs later, on the frame loop.
            inbox->Put([str = *s] {
                if (MixpanelMgr* m = MixpanelMgr::Ins()) m->OnAdjustCallBack(str);
            });
        } else if (c.method == "onEvent" && c.args.size() == 2) {
            auto* name = std::get_if<std::string>(&c.args[0]);
            auto* json = std::get_if<std::string>(&c.args[1]);
            if (!name || !json) return;
            // PostForwarded is static, so unlike the attribution record this needs no MixpanelMgr
            // instance when the report runs.
            inbox->Put([name = *name, json = *json] { MixpanelMgr::PostForwarded(name, json); });
        }
    });
}
