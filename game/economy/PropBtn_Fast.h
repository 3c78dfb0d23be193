#pragma once
// The speed-up prop button of a run screen: uses one from stock, or, with the
// stock empty, opens the purchase popup (coins or a rewarded video). The
// girl then runs speedMulti times as fast and cannot be found for
// duration − 1 … duration + 1 seconds. While it cannot be used (see
// IsCanNotClick) its buttons are not interactable and the colour effects on
// its pictures are switched on: the scene gives them the greyed look.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/GameScenes.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class PropBtn_Fast : public eng::Component {
public:
    EuGameMode gameMode = EuGameMode::level;
    eng::Ref<eng::Button> btnUse;
    eng::Ref<eng::Button> btnBuy;
    eng::Ref<eng::Text> textCount;
    // The run screen's menu; the button reaches the run itself through RunSession.
    eng::Ref<eng::Component> menuLevel;
    eng::Ref<eng::Component> menuSurvival;
    float speedMulti = 2;
    float duration = 5;
    static inline int cost = 300;

    int GetCount() const;
    // In survival, or in level mode from stage 4 on.
    bool IsShow() const;
    // While the girl dashes, slides or already runs under the prop.
    bool IsCanNotClick() const;
    void BtnUse();
    void BtnBuy_ShowPopup_BuyProp();
    void RunFast();
    void UpdateState();
    // The buttons' interactable state and the greyed look follow IsCanNotClick.
    void RefreshUsable();

    // Fields: gameMode, btnUse, btnBuy, textCount, menuLevel, menuSurvival,
    // speedMulti, duration.
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override { RefreshUsable(); }

private:
    std::optional<bool> shownUsable_;  // the state last shown; none before the first
    void OpenBuyPopup(std::function<void()> close, std::function<void()> buyCoin, std::function<void()> buyAd);
};
