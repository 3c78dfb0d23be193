// Headless pictures of the dialogs as a player sees them (software renderer,
// 750×1334), written to <test tmp>/dialog_screens/ for a look by eye. Each
// checks what a player would: the card sits whole and centred on the screen,
// the screen behind is dimmed, and the card, its ribbon and its buttons show
// their colours where they stand.
#include "tests/game/ui/DialogFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/app/DialogPreview.h"
#include "game/economy/PanelBox.h"
#include "game/economy/PanelReward.h"
#include "game/economy/PopupRevival.h"

namespace dialog_test {
namespace {

class Screens : public DialogTest {
protected:
    std::filesystem::path shoot(const char* name) {
        auto file = screenshotDir() / name;
        EXPECT_TRUE(boot->screenshot(file));
        EXPECT_TRUE(std::filesystem::exists(file));
        return file;
    }
    eng::Color32 pixel(int x, int y) { return boot->render()->readPixel(x, y); }

    // The element's rectangle in view pixels (top-left origin).
    eng::Rect onScreen(const char* path) { return onScreen(world->findObject(path), path); }
    eng::Rect onScreen(eng::SceneObject* o, const char* path) {
        if (!o) {
            ADD_FAILURE() << "no " << path;
            return {};
        }
        auto* rt = eng::RectTransform::of(*o);
        auto* canvas = eng::Canvas::of(*o);
        if (!rt || !canvas) {
            ADD_FAILURE() << path << " is no UI element";
            return {};
        }
        auto c = rt->worldCorners();
        eng::Vec2 a = canvas->worldToView(c[1]), b = canvas->worldToView(c[3]);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    eng::Color32 middleOf(const eng::Rect& r) {
        return pixel(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    }
    // Whole on the screen and centred across it, within a few pixels.
    void expectCentredCard(const char* path) {
        SCOPED_TRACE(path);
        eng::Rect r = onScreen(path);
        const auto view = boot->render()->viewSize();
        EXPECT_GT(r.w, view.w * 0.5f);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, view.w);
        EXPECT_LE(r.y + r.h, view.h);
        EXPECT_NEAR(r.x + r.w / 2, view.w / 2.0f, 4);
    }
    // The dim layer darkens the stage behind: a corner far from the card is dark.
    void expectDimmedCorner() {
        const auto view = boot->render()->viewSize();
        eng::Color32 c = pixel(8, view.h / 2);
        EXPECT_LT(c.r + c.g + c.b, 3 * 140) << "left edge " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    static bool cream(eng::Color32 c) { return c.r > 220 && c.g > 200 && c.b > 160 && c.r >= c.b; }
    static bool green(eng::Color32 c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }
    static bool pink(eng::Color32 c) { return c.r > 200 && c.g < 170 && c.b > 100 && c.r > c.b; }
    // Some pixel of the rectangle's middle row has the colour: labels and icons
    // cover a button's centre, never its whole width.
    template <class F>
    bool rowHas(const eng::Rect& r, F&& match) {
        const int y = static_cast<int>(r.y + r.h / 2);
        for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.w) - 2; ++x)
            if (match(pixel(x, y))) return true;
        return false;
    }
    void expectColours(const char* path, bool (*match)(eng::Color32)) {
        eng::Rect r = onScreen(path);
        EXPECT_TRUE(rowHas(r, match)) << path << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
};

TEST_F(Screens, RevivalPopupMidCountdown) {
    SceneMgr::SetTimeScale(0);
    PopupRevival::ShowDialog([] {}, [] {});
    seconds(2.1);  // the third digit has just popped; the close button is there
    shoot("revival.png");
    expectCentredCard("Panel");
    expectDimmedCorner();
    expectColours("Panel", cream);
    expectColours("Ribbon", pink);
    expectColours("BtnAd", green);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, RewardPanelMidCount) {
    DataMgr::Data().stage = 4;  // three levels cleared: the bar has something to show
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelReward"));
    seconds(1.5);  // the multiplier has reached x5; the amount is counting
    PanelReward* panel = DialogPreview::Ins()->Reward();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->value_AdValue, 20);
    EXPECT_LT(panel->value_AdValue, 100);
    shoot("reward.png");
    expectCentredCard("Panel");
    expectDimmedCorner();
    expectColours("Panel", cream);
    expectColours("Ribbon", pink);
    expectColours("BtnAdCollect", green);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, SkinBoxWithItsButtons) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBox"));
    seconds(2.6);  // the decline button is back
    shoot("skinbox.png");
    expectDimmedCorner();
    expectColours("BtnYes", green);
    EXPECT_NEAR(onScreen("BtnYes").x + onScreen("BtnYes").w / 2, 375, 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, SkinBoxOpening) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PanelBoxReveal"));
    seconds(1.3);  // the box has burst, the skin's bubble is out
    shoot("skinbox_open.png");
    expectDimmedCorner();
    // The box has burst: the skin's blue-rimmed bubble stands where the box was.
    auto* panel = world->findFirst<PanelBox>();
    ASSERT_NE(panel, nullptr);
    eng::Rect box = onScreen(panel->object().find("Content/Box"), "Content/Box");
    EXPECT_TRUE(
        rowHas({box.x - 160, box.y - 10, 320, 20}, [](eng::Color32 c) { return c.b > 220 && c.r < 170 && c.g > 170; }))
        << "no bubble rim around " << box.x << "," << box.y;
    EXPECT_GT(middleOf({box.x - 10, box.y - 10, 20, 20}).r, 230) << "the white inside of the bubble";
    EXPECT_NEAR(box.x, 375, 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Screens, PropPurchaseWithoutEnoughCoins) {
    ASSERT_TRUE(DialogPreview::Ins()->Open("PopupBuyProp"));
    seconds(0.5);
    shoot("buyprop.png");
    expectCentredCard("Panel");
    expectDimmedCorner();
    expectColours("Panel", cream);
    expectColours("BtnBuy_Ad", green);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace dialog_test
