#pragma once
// The one door for rewarded videos (RV) and interstitials (IV). A caller names
// the reason and hands over its callbacks; AdMgr asks the bridge whether an
// advert is ready, starts it, takes the bridge's reports, silences the audio
// while the advert shows, sends the analytics and attribution events of each
// step, and turns a missing advert (or one left before its reward) into the
// ad-failed popup or a plain callback.
//
// Every bridge report is acted upon one frame after it arrives, by the
// handler installed at that moment. Each status has an armed slot per request:
// a report whose slot is spent is ignored, so duplicates do nothing. A `fail`
// spends only its own slot (a later `reward` still pays); `reward` and
// `cancel` spend each other. For an interstitial, `fail` and `close` spend
// each other, so its callback runs once.
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "game/ads/EuIvType.h"
#include "game/ads/EuRvType.h"
#include "game/ads/IvStatus.h"
#include "game/ads/RvStatus.h"
#include "game/base/SceneSingleton.h"

class PlatformMgr;

class AdMgr : public SceneSingleton<AdMgr> {
public:
    using Action = std::function<void()>;
    using ActionBool = std::function<void(bool)>;

    // The start object's platform manager (scene setting; found by type when unset).
    eng::Ref<PlatformMgr> platform;
    ActionBool onLoad_Rv;
    ActionBool onLoad_Iv;
    std::function<void(RvStatus)> onShow_Rv;  // handler of the latest RV request
    std::function<void(IvStatus)> onShow_Iv;  // handler of the latest IV request
    // 1 = the report of that status is still awaited, 0 = spent.
    std::array<int, kRvStatusCount> rvCallbackFlg{};
    std::array<int, kIvStatusCount> ivCallbackFlg{};

    // ---- requests
    bool IsReady_RV();
    bool IsReady_IV();
    // Skipped entirely without internet reachability (the callback is not kept).
    void Load_RV(ActionBool callback = nullptr);
    void Load_IV(ActionBool callback = nullptr);
    // Any callback may be empty. Without a ready advert the no-reward sequence
    // runs (popup when showPop) and a load is requested.
    void Show_RV(EuRvType rvType, Action onClose, Action reward, Action noReward, bool showPop);
    // Without a ready advert the callback runs at once, in this call.
    void Show_IV(EuIvType ivType, Action onCloseOrShowFailed);

    // ---- bridge reports (the only way back); each is handled one frame later
    void Reback_Load_Rv(bool success);
    void Reback_Load_Iv(bool success);
    void Reback_Show_Rv(RvStatus status);
    void Reback_Show_Iv(IvStatus status);

    // One frame later: the ad-failed popup with `failed` as its OK action when
    // showPop, otherwise `failed` itself.
    void OnNoReward(Action failed, RvStatus type, bool showPop);
    // Audio pause / resume, each one frame after the call.
    void CommonStopGame();
    void CommonContinueGame();

    // ---- interstitial gates of the callers
    // Declining the revival offer (and the prop popup's interstitial step):
    // shows `ivFailed` only when the offer was declined before and the run was
    // not revived by video; the first decline ever shows none. True when asked for.
    bool ShowIv_Failed(bool revivedByRv, Action onCloseOrShowFailed = nullptr);
    // A plain collect (`ivCoin`) or a box refusal (`ivBox`): counts the decline
    // and asks for the interstitial on every third one since the last paid
    // video. `beforeShow` runs just before the request (attribution origin).
    bool ShowIv_NoThanks(EuIvType ivType, Action beforeShow = nullptr, Action onCloseOrShowFailed = nullptr);

    // Internet reachability of the device; reachable unless a test or a
    // platform layer says otherwise.
    static bool IsInternetReachable();
    static void SetInternetReachable(std::function<bool()> probe);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    struct RvRequest {
        EuRvType rvType;
        Action onClose, reward, noReward;
        bool showPop;
    };
    struct IvRequest {
        EuIvType ivType;
        Action onCloseOrShowFailed;
    };

    PlatformMgr* Platform();
    void HandleRv(const RvRequest& request, RvStatus status);
    void HandleIv(const IvRequest& request, IvStatus status);
    void SetAudioPausedNextFrame(bool paused);

    static inline std::function<bool()> reachability_;
};
