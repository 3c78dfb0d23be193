#pragma once
// The shop's buy button and its preview bubble (a second way to buy): the
// price, bright with a red dot when the coins reach it, dark otherwise; a tap
// without enough coins says so in a toast.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Sprite;
class Text;
class SceneObject;
}  // namespace eng
class MenuShop;
class CptToast;

class BtnShopBuy : public eng::Component {
public:
    eng::Ref<eng::Button> btn;  // the object's own when unset
    eng::Ref<eng::Button> btnBubble;
    eng::Ref<MenuShop> menuShop;
    eng::Ref<eng::Text> textPrice;
    eng::Ref<CptToast> toast;
    eng::Ref<eng::Image> outline;  // its colour tells bright from dark
    eng::Ref<eng::Image> imgBuy;
    std::shared_ptr<eng::Sprite> spriteBuy, spriteBuy_Dark, spriteBuy_ru, spriteBuy_Dark_ru;
    eng::Ref<eng::SceneObject> goRedPoint;
    eng::Ref<eng::Image> imgCoin;

    void UpdateState();
    void Buy(bool fromBubble);

    void read(eng::FieldReader& fields) override;
    void onStart() override;
};
