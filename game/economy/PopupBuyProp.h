#pragma once
// The speed-up prop purchase, offered when the stock is empty: pay with coins
// (only with at least PropBtn_Fast::cost of them), watch a video, or close.
// The run is frozen while it shows. Exactly one of the three actions runs
// once the popup has closed; the back key counts as close.
//
// Lives in the scene "PopupBuyProp"; open it only through ShowDialog, which
// leaves one PopupBuyPropArgs in LocalCacheMgr.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuBase.h"

enum class EuPopupProp_Click : int { close = 0, buyCoin = 1, buyAd = 2 };

class PopupBuyProp : public MenuBase {
public:
    using Action = std::function<void()>;

    static void ShowDialog(Action actionClose, Action actionBuyCoin, Action actionBuyAd);
    // The coin price (the prop button's).
    static int Cost();

    eng::Ref<eng::Button> btnBuy_Coin;
    eng::Ref<eng::Button> btnBuy_Ad;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Text> textNeedCoin;
    EuPopupProp_Click typeClick = EuPopupProp_Click::close;

    void BtnBuy_Coin();
    void BtnBuy_Ad();
    void BtnClose();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;

private:
    Action close_, buyCoin_, buyAd_;
    void ReleaseQueue();

    bool closing_ = false;
    bool broken_ = false;
    bool released_ = false;
};
