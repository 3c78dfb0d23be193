#pragma once
// The result panel after a won level or a survival run: it counts the
// multiplier up ("x{0}"), then the offered amount from the base to base ×
// multiplier ("+{0}"), then shows the plain continue button. The video button
// is live from the start and pays the multiplied amount; continue pays the
// base (every third decline since the last paid video shows an interstitial
// first). The coins fly to the counter, are added and saved, and one second
// after the last coin lands the caller closes the panel.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/PanelRewardDetial_Base.h"
#include "game/timing/SequenceHandle.h"

class FlyCoinMgr;

class PanelReward : public eng::Component {
public:
    using Action = std::function<void()>;
    using ResultAction = std::function<void(bool)>;
    // The caller shows its video and answers whether it paid out.
    using ShowAdCallback = std::function<void(ResultAction)>;

    // ---- scene settings
    // The level screen's menu (a menu above the panel counts when unset): level mode.
    eng::Ref<eng::Component> mainUI_Level;  // the level screen's menu, when a file names it
    eng::Ref<eng::Component> mainUI_Survival;
    bool isLevelMode = false;  // level mode without a level screen (previews)
    eng::Ref<PanelRewardDetial_Base> detial;
    std::vector<eng::Ref<eng::SceneObject>> closeOnCollect;
    eng::Ref<eng::Button> btnAdCollect;
    eng::Ref<eng::SceneObject> transAd;
    eng::Ref<eng::Button> btnCollect;
    eng::Ref<eng::Text> textCollect;
    eng::Ref<eng::Text> titleMultiplier;
    eng::Ref<eng::Text> textMultipiler;
    eng::Ref<eng::Text> valueMultiplier;
    eng::Ref<FlyCoinMgr> flyCoinMgr;
    float showDelay = 3;
    float countUpTime = 1;

    // ---- state
    int32_t multi = 0;
    int32_t freeCoinCount = 0;
    int32_t adCoinCount = 0;
    int32_t value_Multipier = 0;
    int32_t value_AdValue = 0;

    void Show(bool isLevelSuccess, int freeCount, int multi, ShowAdCallback showAdCallback, Action noCallback,
              Action actionClosePanel);
    void ResultReward(bool isShowAd, Action closePanel);
    void UpdateValue();
    bool IsInLevelMode() const;
    bool IsCounting() const { return countUp_.running(); }
    bool IsPaidOut() const { return paid_; }

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;

private:
    void CountMultiplier();
    void CountAmount();
    void Pay(bool isShowAd, int amount, Action closePanel);

    ShowAdCallback showAd_;
    Action no_;
    Action close_;
    SequenceHandle countUp_;
    int adListener_ = 0, collectListener_ = 0;
    bool pressed_ = false;
    bool paid_ = false;
};
