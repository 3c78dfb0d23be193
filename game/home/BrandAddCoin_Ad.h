#pragma once
// The shop's free-coin brand, an object of the shop's 2D world tapped through
// ClickDetect_Shop: coins for a video, then the video's cool-down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng
class MenuShop;
class FlyCoinMgr;

class BrandAddCoin_Ad : public eng::Component {
public:
    eng::Ref<MenuShop> menuShop;
    eng::Ref<FlyCoinMgr> flyCoinMgr;  // found in the scene when unset
    eng::Ref<eng::Text> tmpAdAddCoinCount;
    eng::Ref<eng::SceneObject> transAd;

    void OnTap();

    void read(eng::FieldReader& fields) override;
    void onEnable() override;

private:
    void OnFlown();
};
