// The speed-up purchase popup over a frozen game.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Text.h"
#include "game/base/DevConfig.h"
#include "game/economy/PopupBuyProp.h"
#include "game/economy/PropBtn_Fast.h"

namespace dialog_test {
namespace {

// Opens the speed-up purchase popup with the time scale at zero and checks which of its three
// callbacks runs. open() sets the coin balance, freezes the game, shows the dialog and fetches the
// popup, while each callback appends its own name to chosen. The tests compare that list after a
// few frames, so a missing, doubled or wrong callback shows up as a different list. The popup
// pointer is only good until that popup closes, and each round calls open() again.
class BuyProp : public DialogTest {
protected:
    void TearDown() override {
        // Undoes the setting of the test without reward, since the configuration object is shared
        // by the whole process.
        DevConfig::Ins().isRvNotReward = false;
        DialogTest::TearDown();
    }
    void open(int coins) {
        // The balance is set before the dialog opens, so the popup already sees it when it decides
        // whether the coin button is enabled.
        DataMgr::Data().coin = coins;
        SceneMgr::SetTimeScale(0);
        PopupBuyProp::ShowDialog([this] { chosen.push_back("close"); }, [this] { chosen.push_back("coin"); },
                                 [this] { chosen.push_back("ad"); });
        frames(2);
        popup = find<PopupBuyProp>();
        ASSERT_NE(popup, nullptr);
    }
    PopupBuyProp* popup = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(BuyProp, TheCoinOptionNeedsThePriceInCoins) {
    // 299 and 300 sit on either side of the price, which shows that having exactly the price is
    // enough.
    const std::pair<int, bool> cases[] = {{0, false}, {299, false}, {300, true}, {1000, true}};
    for (auto [coins, interactable] : cases) {
        open(coins);
        EXPECT_EQ(popup->btnBuy_Coin->isInteractable(), interactable) << coins << " coins";
        EXPECT_EQ(popup->textNeedCoin->text(), std::to_string(PropBtn_Fast::cost));
        chosen.clear();
        popup->btnBuy_Coin->click();  // a tap on a greyed button buys nothing
        frames(3);
        // A refused tap leaves the popup open, so it is closed here before the next round opens
        // another one.
        if (!interactable) {
            EXPECT_TRUE(chosen.empty()) << coins << " coins";
            EXPECT_TRUE(loaded("PopupBuyProp"));
            popup->btnClose->click();
            frames(3);
        }
        EXPECT_EQ(chosen, (std::vector<std::string>{interactable ? "coin" : "close"})) << coins << " coins";
        EXPECT_FALSE(loaded("PopupBuyProp"));
    }
    EXPECT_EQ(events("popupitem_show", "speedup"), 4);
}

TEST_F(BuyProp, ExactlyOneActionRunsAfterTheClose) {
    struct Case {
        const char* what;
        // Receives the popup opened in the same round, because the table is built before any popup
        // exists.
        std::function<void(PopupBuyProp&)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"close button", [](PopupBuyProp& p) { p.btnClose->click(); }, "close"},
        {"back key", [](PopupBuyProp&) { BtnBackMgr::Ins()->OnBackKey(); }, "close"},
        {"coins", [](PopupBuyProp& p) { p.btnBuy_Coin->click(); }, "coin"},
        {"a video that pays", [](PopupBuyProp& p) { p.btnBuy_Ad->click(); }, "ad"},
    };
    for (const auto& c : cases) {
        chosen.clear();
        // 500 coins keep the coin option affordable, so all four actions can be run from the same
        // starting state.
        open(500);
        c.act(*popup);
        EXPECT_TRUE(chosen.empty()) << c.what;  // only after the hide
        frames(6);
        EXPECT_EQ(chosen, (std::vector<std::string>{c.expected})) << c.what;
        EXPECT_FALSE(loaded("PopupBuyProp")) << c.what;
        EXPECT_FALSE(DialogManager::isShowing) << c.what;
    }
    EXPECT_EQ(events("popupBuyProp", "close"), 1);  // the back key sends none
}

TEST_F(BuyProp, AVideoWithoutRewardLeavesThePopupOpen) {
    DevConfig::Ins().isRvNotReward = true;
    // With no coins the video is the only way to buy, and it still starts.
    open(0);
    popup->btnBuy_Ad->click();
    frames(8);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(loaded("PopupBuyProp"));
    EXPECT_FALSE(popup->isHiding);
    EXPECT_EQ(adRequests("rvBuyProp_Fast"), 1);
    // After the failed video the popup must still react, and closing it reports only the close,
    // not a late purchase.
    popup->btnClose->click();
    frames(3);
    EXPECT_EQ(chosen, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace dialog_test
