/*
 * Answers advert requests without any native part by calling AdMgr directly. Load results and the
 * first show status arrive before the request returns; the closing statuses follow one frame later
 * through TimedCallbacks. Nothing passes through an inbox here, so callers must cope with a report
 * that comes inside their own call.
 */
#include "game/ads/InvokeEditor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/ads/AdMgr.h"
#include "game/ads/MixpanelMgr.h"
#include "game/base/DevConfig.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(InvokeEditor);

AdMgr* InvokeEditor::Target() {
    AdMgr* ad = AdMgr::Ins();
    if (!ad) eng::Log::errorOnce("InvokeEditor.noAdMgr", "InvokeEditor: no AdMgr to report the simulated advert to");
    return ad;
}

void InvokeEditor::Load_RV() {
    if (AdMgr* ad = Target()) ad->Reback_Load_Rv(IsReady_RV());
}

void InvokeEditor::Load_IV() {
    if (AdMgr* ad = Target()) ad->Reback_Load_Iv(IsReady_IV());
}

void InvokeEditor::Show_RV(const std::string&) {
    AdMgr* ad = Target();
    if (!ad) return;
    if (!IsReady_RV()) {
        // This is the sole report for such a show: no close follows it.
        ad->Reback_Show_Rv(RvStatus::noReady);
        return;
    }
    ad->Reback_Show_Rv(RvStatus::show);
    // The native part reports the reward after the close, never before it.
    TimedCallbacks::CallWaitForOneFrame(*this, [] {
        // The manager is looked up again because the one found a frame earlier may be gone by now.
        AdMgr* ad = Target();
        if (!ad) return;
        ad->Reback_Show_Rv(RvStatus::close);
        ad->Reback_Show_Rv(DevConfig::Ins().isRvNotReward ? RvStatus::fail : RvStatus::reward);
    });
}

void InvokeEditor::Show_IV(const std::string&) {
    AdMgr* ad = Target();
    if (!ad) return;
    ad->Reback_Show_Iv(IsReady_IV() ? IvStatus::show : IvStatus::fail);
    TimedCallbacks::CallWaitForOneFrame(*this, [] {
        if (AdMgr* ad = Target()) ad->Reback_Show_Iv(IvStatus::close);
    });
}

void InvokeEditor::PointAdjustValue() {
    // With the switch off the request gets no answer at all. With it on, the record goes straight
    // to SetPeopleAdjust, skipping the JSON parsing and the frame's wait of OnAdjustCallBack.
    if (!DevConfig::Ins().editorMixpanel) return;
    MixpanelMgr::SetPeopleAdjust(SampleAttribution());
}

AdjustCallBack InvokeEditor::SampleAttribution() {
    AdjustCallBack r;
    r.adjust_network = "testOrganic";
    r.adjust_trackerName = "Organic";
    r.adjust_costAmount = "NaN";
    r.adjust_adid = "5f0c3a9be2d14c7a8b61e09d4f27ac31";
    r.adjust_trackerToken = "q7mz2kd4";
    return r;
}
