#pragma once
// The shop screen: a surprise box of one unowned shop skin for coins, at a
// price that grows with each purchase, a bubble previewing the skin the next
// purchase gives, and a brand saying what to do next (buy, watch a video for
// coins, wait for the video, or nothing left). Its own scene "MenuShop".
//
// The brands are objects of the shop's 2D world; their texts are UI labels
// laid over them (the label fields), shown and hidden with their brand.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/SkinData.h"
#include "game/home/EuShopBrandType.h"
#include "game/skins/PanelSkinConditions.h"

namespace eng {
class Animator;
class Button;
class Image;
class Text;
class SceneObject;
}  // namespace eng
class CoinManager;
class BtnShopBuy;
class BrandCoinEnough;
class BrandAddCoin_Ad;
class BrandAddCoinCountDown;
class BrandSoldOut;

class MenuShop : public eng::Component {
public:
    using SkinPtr = std::shared_ptr<const SkinData>;

    // A skin handed over by the skin conditions panel, offered by the next
    // purchase. The panel sits below the shop, so the slot is the panel's.
    static inline SkinPtr& handedOverSkin = PanelSkinConditions::shopHandOver;

    eng::Ref<CoinManager> coinMgr;  // found in the scene when unset
    eng::Ref<eng::Button> btnClose;
    eng::Ref<BtnShopBuy> btnBuy;
    eng::Ref<BrandCoinEnough> brandCoinEnough;
    eng::Ref<BrandAddCoin_Ad> brandAddCoin_Ad;
    eng::Ref<BrandAddCoinCountDown> brandAddCoinCountDown;
    eng::Ref<BrandSoldOut> brandSoldOut;
    eng::Ref<eng::SceneObject> labelCoinEnough, labelAddCoin_Ad, labelCountDown, labelSoldOut;
    EuShopBrandType brandType = EuShopBrandType::coinEnough;
    SkinPtr addSkinData;
    eng::Ref<eng::SceneObject> bubble;
    eng::Ref<eng::Image> skinIcon;
    eng::Ref<eng::Text> textSkinName;
    // the box-opening scene
    eng::Ref<eng::SceneObject> goGift;
    eng::Ref<eng::Animator> atrBox;  // state "box"; events "OnOpenedBox", "OnCloseBox"
    eng::Ref<eng::SceneObject> goGuangYun;
    eng::Ref<eng::Image> spriteSkin;
    eng::Ref<eng::Image> spriteLight;
    eng::Ref<eng::SceneObject> goGiftTitle;
    eng::Ref<eng::Text> textTitle;
    float closeBoxDelay = 3;

    int CurrentCost() const;
    void UpdateState();
    void UpdateGift();
    void SetBrand(EuShopBrandType type);
    void OnTimeOut();
    void BtnBuy();
    void OnOpenedBox();
    void OnCloseBox();
    void OnTransitionMain();
    void TransitionToMain();
    bool IsOpeningBox() const { return openingBox_; }

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;

private:
    CoinManager* Coins();
    SkinPtr openedSkin_;
    bool openingBox_ = false;
};
