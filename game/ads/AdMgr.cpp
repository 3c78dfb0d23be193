/*
 * Runs rewarded videos and interstitials between game code, the platform layer and analytics. A
 * Show call stores a handler holding the caller's callbacks and asks the platform for the ad; the
 * platform's answers arrive through the Reback methods, which pass them to that handler a frame
 * later. Per-status flags, set again for each shown ad, let a status act only once. Audio is
 * paused while an ad shows, and the ShowIv gates decide whether an interstitial is due at all.
 */
#include "game/ads/AdMgr.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/ads/MixpanelMgr.h"
#include "game/ads/PanelAdFailed.h"
#include "game/ads/PlatformMgr.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(AdMgr);

void AdMgr::read(eng::FieldReader& fields) { fields.readRef("platform", platform); }

void AdMgr::onCreate() {
    // The stage counter is told once the start object is complete.
    TimedCallbacks::CallWaitForOneFrame(*this, [this] {
        if (PlatformMgr* p = Platform()) p->EnterGame(DataMgr::Data().stage);
    });
}

// The result can be null, so callers test it before use.
PlatformMgr* AdMgr::Platform() { return PlatformMgr::Resolve(platform); }

// With no probe installed the device counts as online.
bool AdMgr::IsInternetReachable() { return !reachability_ || reachability_(); }
void AdMgr::SetInternetReachable(std::function<bool()> probe) { reachability_ = std::move(probe); }

// ---------------------------------------------------------------- requests

bool AdMgr::IsReady_RV() {
    PlatformMgr* p = Platform();
    return p && p->IsReady_RV();
}

bool AdMgr::IsReady_IV() {
    PlatformMgr* p = Platform();
    return p && p->IsReady_IV();
}

void AdMgr::Load_RV(ActionBool callback) {
    if (!IsInternetReachable()) return;
    // There is one slot per ad kind, so a new load replaces a callback still waiting. Offline the
    // method has already returned, leaving the earlier one in place.
    onLoad_Rv = std::move(callback);
    if (PlatformMgr* p = Platform()) p->Load_RV();
}

void AdMgr::Load_IV(ActionBool callback) {
    if (!IsInternetReachable()) return;
    onLoad_Iv = std::move(callback);
    if (PlatformMgr* p = Platform()) p->Load_IV();
}

void AdMgr::Show_RV(EuRvType rvType, Action onClose, Action reward, Action noReward, bool showPop) {
    // The request is reported before readiness is known, so requests that find no ad are counted
    // too.
    MixpanelMgr::Point_VestaAdRequest_Rv(rvType);
    const std::string name = ToString(rvType);
    PointMgr::AdEvent(name, "", name + PointConst::Reward, PointConst::Reward);
    // Every status may act once more for this request; HandleRv clears the flags as reports come
    // in.
    rvCallbackFlg.fill(1);
    if (IsReady_RV()) {
        RvRequest request{rvType, std::move(onClose), std::move(reward), std::move(noReward), showPop};
        // The request is captured by value because the reports arrive after this call has
        // returned.
        onShow_Rv = [this, request](RvStatus status) { HandleRv(request, status); };
        if (PlatformMgr* p = Platform()) p->Show_RV(name);
        return;
    }
    // The status tells the panel why there is no video: noReady when online, noNet when offline. A
    // load then follows so that a later request may find one.
    OnNoReward(std::move(noReward), IsInternetReachable() ? RvStatus::noReady : RvStatus::noNet, showPop);
    Load_RV(nullptr);
}

void AdMgr::Show_IV(EuIvType ivType, Action onCloseOrShowFailed) {
    MixpanelMgr::Point_VestaAdRequest_Scene_Iv(ivType);
    const std::string name = ToString(ivType);
    if (IsReady_IV()) {
        // Set only when an ad will be shown; the other path never reaches HandleIv.
        ivCallbackFlg.fill(1);
        IvRequest request{ivType, std::move(onCloseOrShowFailed)};
        onShow_Iv = [this, request](IvStatus status) { HandleIv(request, status); };
        if (PlatformMgr* p = Platform()) p->Show_IV(name);
        return;
    }
    // With no ad ready, a load is started and the caller goes on at once, within this call,
    // whereas a missing rewarded video answers a frame later.
    Load_IV(nullptr);
    if (onCloseOrShowFailed) onCloseOrShowFailed();
}

// ---------------------------------------------------------------- handlers

void AdMgr::HandleRv(const RvRequest& request, RvStatus status) {
    const int slot = static_cast<int>(status);
    // The status is used as an array index, so values outside the flags are dropped first.
    if (slot < 0 || slot >= kRvStatusCount) return;
    // A repeated report of the same status is ignored, so a reward reported twice pays once.
    if (rvCallbackFlg[static_cast<size_t>(slot)] == 0) return;
    rvCallbackFlg[static_cast<size_t>(slot)] = 0;
    // Reward and cancel exclude each other: the first to arrive clears both flags, so a cancel
    // after a reward does nothing.
    auto spendRewardAndCancel = [this] {
        rvCallbackFlg[static_cast<size_t>(RvStatus::reward)] = 0;
        rvCallbackFlg[static_cast<size_t>(RvStatus::cancel)] = 0;
    };
    switch (status) {
        case RvStatus::show: {
            SetAudioPausedNextFrame(true);
            MixpanelMgr::Point_VestaAdShow_Rv(request.rvType);
            PointMgr::ShowRvEvent();
            const std::string name = ToString(request.rvType);
            if (const AdjustInfo* info = PointConst::Find(name.c_str())) PointMgr::Post(*info);
            break;
        }
        // Close leaves the reward flag alone, so a reward reported after the close is still paid.
        case RvStatus::close:
            SetAudioPausedNextFrame(false);
            if (request.onClose) request.onClose();
            break;
        case RvStatus::reward:
            spendRewardAndCancel();
            // Earning a reward restarts the count that ShowIv_NoThanks raises.
            PrefsMgr::SetCountNoThanks(0);
            if (request.reward) request.reward();
            break;
        // Shares the failure path below; the status is passed on, so the panel can still tell a
        // cancel from a failure.
        case RvStatus::cancel:
            spendRewardAndCancel();
            [[fallthrough]];
        case RvStatus::fail:
            MixpanelMgr::Point_VestaAdShow_Fail_Rv(request.rvType);
            SetAudioPausedNextFrame(false);
            OnNoReward(request.noReward, status, request.showPop);
            break;
        default:  // noNet, noReady: the request already took the no-reward path
            break;
    }
}

void AdMgr::HandleIv(const IvRequest& request, IvStatus status) {
    const int slot = static_cast<int>(status);
    if (slot < 0 || slot >= kIvStatusCount) return;
    if (ivCallbackFlg[static_cast<size_t>(slot)] == 0) return;
    ivCallbackFlg[static_cast<size_t>(slot)] = 0;
    // The caller's callback is "close or show failed": once per interstitial,
    // so whichever of the two comes first spends the other.
    if (status == IvStatus::fail || status == IvStatus::close) {
        ivCallbackFlg[static_cast<size_t>(IvStatus::fail)] = 0;
        ivCallbackFlg[static_cast<size_t>(IvStatus::close)] = 0;
    }
    switch (status) {
        case IvStatus::show: {
            SetAudioPausedNextFrame(true);
            PointMgr::ShowIvEvent();
            MixpanelMgr::Point_VestaAdShow_Scene_Iv(request.ivType);
            const std::string name = ToString(request.ivType);
            if (const AdjustInfo* info = PointConst::Find(name.c_str())) PointMgr::Post(*info);
            break;
        }
        // A failure adds its analytics report and then ends like a close: audio resumes and the
        // caller's callback runs.
        case IvStatus::fail:
            MixpanelMgr::Point_VestaAdShow_Fail_Iv(request.ivType);
            [[fallthrough]];
        case IvStatus::close:
            SetAudioPausedNextFrame(false);
            if (request.onCloseOrShowFailed) request.onCloseOrShowFailed();
            break;
    }
}

// ---------------------------------------------------------------- reports

// Each report is handled next frame by whatever is installed then; a copy is
// called, since the handler may install a new request while it runs.
void AdMgr::Reback_Load_Rv(bool success) {
    TimedCallbacks::CallWaitForOneFrame(*this, [this, success] {
        if (ActionBool cb = onLoad_Rv) cb(success);
    });
}

void AdMgr::Reback_Load_Iv(bool success) {
    TimedCallbacks::CallWaitForOneFrame(*this, [this, success] {
        if (ActionBool cb = onLoad_Iv) cb(success);
    });
}

void AdMgr::Reback_Show_Rv(RvStatus status) {
    TimedCallbacks::CallWaitForOneFrame(*this, [this, status] {
        if (auto handler = onShow_Rv) handler(status);
    });
}

void AdMgr::Reback_Show_Iv(IvStatus status) {
    TimedCallbacks::CallWaitForOneFrame(*this, [this, status] {
        if (auto handler = onShow_Iv) handler(status);
    });
}

// ---------------------------------------------------------------- sequences

void AdMgr::OnNoReward(Action failed, RvStatus type, bool showPop) {
    // One frame later either the panel receives the callback or, with showPop false, the callback
    // runs directly.
    TimedCallbacks::CallWaitForOneFrame(*this, [failed = std::move(failed), type, showPop] {
        if (showPop)
            PanelAdFailed::Show(failed, type);
        else if (failed)
            failed();
    });
}

void AdMgr::CommonStopGame() { SetAudioPausedNextFrame(true); }
void AdMgr::CommonContinueGame() { SetAudioPausedNextFrame(false); }

// Only the audio: time scale and game state are the callers' business.
void AdMgr::SetAudioPausedNextFrame(bool paused) {
    TimedCallbacks::CallWaitForOneFrame(*this, [this, paused] {
        // The audio system is looked up when the frame comes, and a world without one is left
        // alone.
        if (auto* audio = world().system<eng::AudioSystem>()) audio->setPaused(paused);
    });
}

// ---------------------------------------------------------------- gates

bool AdMgr::ShowIv_Failed(bool revivedByRv, Action onCloseOrShowFailed) {
    // The flag is read before it is set below, so a failure that finds it false shows no ad but
    // arms the next one. False, then two failures without a revive: the first only calls back, the
    // second requests an interstitial.
    const bool show = PrefsMgr::Flag_Iv_Revive() && !revivedByRv;
    if (show) Show_IV(EuIvType::ivFailed, std::move(onCloseOrShowFailed));
    PrefsMgr::SetFlag_Iv_Revive(true);
    // The callback was moved away only if the ad was requested, so it runs here or through
    // Show_IV, not both.
    if (!show && onCloseOrShowFailed) onCloseOrShowFailed();
    return show;
}

bool AdMgr::ShowIv_NoThanks(EuIvType ivType, Action beforeShow, Action onCloseOrShowFailed) {
    // Counted before the check, so the current refusal already weighs in the decision.
    PrefsMgr::SetCountNoThanks(PrefsMgr::CountNoThanks() + 1);
    if (!PrefsMgr::IsNeedShowIv()) {
        if (onCloseOrShowFailed) onCloseOrShowFailed();
        return false;
    }
    // Runs only when an interstitial is due, ahead of the request. The result true means one was
    // requested, even if none was ready and the callback has already run.
    if (beforeShow) beforeShow();
    Show_IV(ivType, std::move(onCloseOrShowFailed));
    return true;
}
