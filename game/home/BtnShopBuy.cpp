/*
 * Serves both ways to buy through one Buy method, and paints the button to match what the player
 * can afford. Buy only checks and reports, leaving the purchase itself to MenuShop. UpdateState
 * has to be called again after the coins or the remaining skins change, as nothing here watches
 * them.
 */
#include "game/home/BtnShopBuy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MixpanelMgr.h"
#include "game/economy/CoinManager.h"
#include "game/home/MenuShop.h"
#include "game/home/ShopMgr.h"
#include "game/ui/AniTool.h"
#include "game/ui/CptToast.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(BtnShopBuy);

namespace {
// Scales 0 to 255 channels to 0 to 1, fully opaque: 128 becomes about 0.502.
eng::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

void BtnShopBuy::read(eng::FieldReader& f) {
    f.readRef("btn", btn);
    f.readRef("btnBubble", btnBubble);
    f.readRef("menuShop", menuShop);
    f.readRef("textPrice", textPrice);
    f.readRef("toast", toast);
    f.readRef("outline", outline);
    f.readRef("imgBuy", imgBuy);
    f.readAsset("spriteBuy", spriteBuy);
    f.readAsset("spriteBuy_Dark", spriteBuy_Dark);
    f.readAsset("spriteBuy_ru", spriteBuy_ru);
    f.readAsset("spriteBuy_Dark_ru", spriteBuy_Dark_ru);
    f.readRef("goRedPoint", goRedPoint);
    f.readRef("imgCoin", imgCoin);
}

void BtnShopBuy::onStart() {
    if (!btn) btn = eng::refTo(getComponent<eng::Button>());
    if (btn) btn->onClick.addListener(this, [this] { Buy(false); });
    if (btnBubble) btnBubble->onClick.addListener(this, [this] { Buy(true); });
}

void BtnShopBuy::Buy(bool fromBubble) {
    MenuShop* shop = menuShop.get();
    // Taps are dropped while a box opens, so a second purchase cannot start during the first.
    if (shop && shop->IsOpeningBox()) return;
    if (ShopMgr::IsCoinEnough()) {
        if (shop) shop->BtnBuy();
        MixpanelMgr::Point_popupShop(fromBubble ? "bubbleBuy" : "btnBuy");
        return;
    }
    MixpanelMgr::Point_popupShop(fromBubble ? "bubbleBuy_noCoin" : "btnBuy_noCoin");
    // A toast already on screen is left to run and is not activated again.
    if (CptToast* t = toast.get(); t && !t->object().activeSelf()) t->SetActive(true);
}

void BtnShopBuy::UpdateState() {
    if (!ShopMgr::IsHaveRemainingItem()) {
        // Hides the button with nothing left to sell; this method does not turn it on again.
        object().setActive(false);
        return;
    }
    if (textPrice) textPrice->setText(std::to_string(CoinManager::GetShopCost()));
    const bool russian = LanguageMgr::CurrentLanguage() == LanguageType::Russian;
    const bool enough = ShopMgr::IsCoinEnough();
    if (enough) {
        AniTool::SetAdBtnAni(object(), 1, 2.5f);
        if (imgBuy) {
            // The Russian picture is optional and falls back to the common one; if that is missing
            // too, the image keeps its present sprite.
            auto s = russian && spriteBuy_ru ? spriteBuy_ru : spriteBuy;
            if (s) imgBuy->setSprite(s);
        }
        if (outline) outline->setColor(rgb(114, 123, 245));
        if (goRedPoint) goRedPoint->setActive(true);
        if (textPrice) textPrice->setColor(eng::Color::white());
        if (imgCoin) imgCoin->setColor({1, 1, 1, 1});
    } else {
        // The same objects serve both looks, so each branch sets every part the other one changes,
        // including stopping the animation.
        if (goRedPoint) goRedPoint->setActive(false);
        AniTool::CancelAdBtnAni(object());
        if (imgBuy) {
            auto s = russian && spriteBuy_Dark_ru ? spriteBuy_Dark_ru : spriteBuy_Dark;
            if (s) imgBuy->setSprite(s);
        }
        if (outline) outline->setColor(rgb(128, 128, 128));
        if (textPrice) textPrice->setColor(rgb(166, 166, 166));
        // The coin is faded to 70 percent opacity instead of being recoloured.
        if (imgCoin) imgCoin->setColor({1, 1, 1, 0.7f});
    }
}
