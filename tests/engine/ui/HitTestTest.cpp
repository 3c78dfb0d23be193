// The UI hit test through canvas groups, masks and canvases, and how the
// pointer turns into clicks.
#include "tests/engine/ui/UiFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycaster.h"

namespace ui_test {
namespace {

using eng::Vec2;

// Builds the scene for the tests below: a background over the whole canvas, a 400 by 400 panel at
// its centre, and on the panel a 200 by 100 button whose clicks are counted. The base set-up has
// to run first, since canvasObj is used straight away.
class HitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        background = image(*canvasObj, "background", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, eng::Color::black());
        // An element spec lists lower anchor, upper anchor, pivot, anchored position and size.
        panel = &element("panel", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 400}});
        panelImage = panel->addComponent<eng::Image>();
        buttonImage =
            image(*panel, "button", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, eng::Color::white());
        button = buttonImage->object().addComponent<eng::Button>();
        button->onClick.addListener([this] { ++clicks; });
        label = image(buttonImage->object(), "label", {}, eng::Color::white());
        // Left as a target, the label could be hit in place of the button it belongs to.
        label->setRaycastTarget(false);
        frame();
    }
    // Keeps the order of raycastAll, so the expected lists check the order of the hits as well.
    std::vector<std::string> namesAt(Vec2 p) {
        std::vector<std::string> out;
        for (const auto& h : eng::UiRaycaster::raycastAll(p)) out.push_back(h.graphic->object().name());
        return out;
    }
    using Names = std::vector<std::string>;
    static constexpr Vec2 kCentre{375, 667};
    // 150 from the centre is inside the panel, which reaches 200, and off the button, which
    // reaches 50 up and down.
    static constexpr Vec2 kOnPanelOnly{375, 667 - 150};
    static constexpr Vec2 kOutside{50, 50};

    eng::Image* background = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::Image* panelImage = nullptr;
    eng::Image* buttonImage = nullptr;
    eng::Button* button = nullptr;
    eng::Image* label = nullptr;
    int clicks = 0;
};

TEST_F(HitTest, ReturnsEveryTargetUnderThePointTopmostFirst) {
    EXPECT_EQ(namesAt(kCentre), (Names{"button", "panel", "background"}));
    EXPECT_EQ(namesAt(kOnPanelOnly), (Names{"panel", "background"}));
    EXPECT_EQ(namesAt(kOutside), (Names{"background"}));
    background->setRaycastTarget(false);
    EXPECT_TRUE(namesAt(kOutside).empty());
    EXPECT_FALSE(eng::UiSystem::isPointerOverUi(kOutside));
    EXPECT_TRUE(eng::UiSystem::isPointerOverUi(kCentre));
}

TEST_F(HitTest, HiddenOrDisabledGraphicsAreNotHit) {
    // Disabling the panel's image takes out that graphic alone; the button below it in the tree is
    // still hit.
    panelImage->setEnabled(false);
    EXPECT_EQ(namesAt(kCentre), (Names{"button", "background"}));
    buttonImage->object().setActive(false);
    EXPECT_EQ(namesAt(kCentre), (Names{"background"}));
}

struct GroupCase {
    const char* what;
    bool interactable, blocksRaycasts;
    std::vector<std::string> hits;
    int clicks;
};

TEST_F(HitTest, CanvasGroupsDecideHitsAndClicksForTheirWholeBranch) {
    const GroupCase cases[] = {
        {"plain group", true, true, {"button", "panel", "background"}, 1},
        // Not interactable: still hit, so a tap on it is no tap on the stage, but no click.
        {"not interactable", false, true, {"button", "panel", "background"}, 0},
        // Not blocking: the branch is invisible to the pointer; the tap goes through.
        {"not blocking raycasts", true, false, {"background"}, 0},
    };
    auto* group = panel->addComponent<eng::CanvasGroup>();
    for (const auto& c : cases) {
        group->setInteractable(c.interactable);
        group->setBlocksRaycasts(c.blocksRaycasts);
        // The counter belongs to the fixture and would run on from case to case without the reset.
        clicks = 0;
        EXPECT_EQ(namesAt(kCentre), c.hits) << c.what;
        tap(kCentre);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The button's state follows the interactable flag alone: in the last case it is
        // interactable, yet the tap does not reach it.
        EXPECT_EQ(button->isInteractable(), c.interactable) << c.what;
    }
}

TEST_F(HitTest, NestedGroupsCombineUnlessOneIgnoresItsParents) {
    auto* outer = panel->addComponent<eng::CanvasGroup>();
    auto* inner = buttonImage->object().addComponent<eng::CanvasGroup>();
    outer->setBlocksRaycasts(false);
    outer->setInteractable(false);
    EXPECT_EQ(namesAt(kCentre), (Names{"background"}));
    // The button's own group now decides for its branch, while the panel stays under the outer
    // group and is not hit.
    inner->setIgnoreParentGroups(true);
    EXPECT_EQ(namesAt(kCentre), (Names{"button", "background"}));
    EXPECT_TRUE(button->isInteractable());
    outer->setAlpha(0.5f);
    inner->setIgnoreParentGroups(false);
    inner->setAlpha(0.5f);
    // With the parents counted again, the alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(eng::CanvasGroup::alphaOf(buttonImage->object()), 0.25f);
}

TEST_F(HitTest, ANonInteractableButtonCatchesTheTapButDoesNotClick) {
    button->setInteractable(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(namesAt(kCentre).front(), "button");
    button->setInteractable(true);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AButtonClicksOnReleaseOverItselfOnly) {
    press(kCentre);
    EXPECT_EQ(clicks, 0);  // not on the way down
    EXPECT_TRUE(button->isPressed());
    release(kCentre);
    EXPECT_EQ(clicks, 1);

    // Down on it, up elsewhere: no click.
    press(kCentre);
    move(kOnPanelOnly);
    // isPressed drops when the pointer leaves, but the press is remembered: coming back before
    // release still clicks, as the last part shows.
    EXPECT_FALSE(button->isPressed());
    release(kOnPanelOnly);
    EXPECT_EQ(clicks, 1);

    // Down elsewhere, up on it: no click either.
    press(kOnPanelOnly);
    move(kCentre);
    release(kCentre);
    EXPECT_EQ(clicks, 1);

    // Off and back on before release still clicks.
    press(kCentre);
    move(kOnPanelOnly);
    move(kCentre);
    release(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTest, TapsFromTheInputModuleReachTheButton) {
    auto* input = world->addSystem(std::make_unique<eng::InputSystem>());
    // The pointer goes through the engine's input system here instead of the fixture's tap and
    // press helpers.
    input->tap(kCentre);
    frame(3);
    EXPECT_EQ(clicks, 1);
    input->pressPointer(kOutside);
    frame();
    input->movePointer(kCentre);
    frame();
    EXPECT_TRUE(eng::UiSystem::isPointerOverUi());
    input->releasePointer();
    frame(2);
    EXPECT_EQ(clicks, 1);  // down on the background, up on the button: no click
}

TEST_F(HitTest, ListenersOfADestroyedOwnerAreDropped) {
    auto& owner = world->createObject("owner");
    auto* ownerComp = owner.addComponent<eng::RectTransform>();
    int owned = 0;
    button->onClick.addListener(ownerComp, [&] { ++owned; });
    tap(kCentre);
    world->destroy(&owner);
    // A frame runs so that the destruction takes effect before the second tap. One listener is
    // then left, the one added in SetUp.
    frame();
    tap(kCentre);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST_F(HitTest, MasksClipHitsAndHigherCanvasesComeFirst) {
    panel->addComponent<eng::RectMask>();
    // Sticks out of the panel's right edge (panel spans x 175..575).
    image(*panel, "overhang", {{1, .5f}, {1, .5f}, {0, .5f}, {-20, 0}, {100, 40}}, eng::Color::white());
    // The overhang starts 20 left of the panel's right edge and is 100 wide, so it spans x 555 to
    // 655. At 565 it is inside the mask; at 600 the mask cuts it off and the background is hit.
    EXPECT_EQ(namesAt({565, 667}), (Names{"overhang", "panel", "background"}));
    EXPECT_EQ(namesAt({600, 667}), (Names{"background"}));

    auto& popupRoot = world->createObject("Popup");
    auto* popup = popupRoot.addComponent<eng::Canvas>();
    popup->setSortingOrder(10);
    image(popupRoot, "dim", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, eng::Color::clear());
    frame();
    auto hits = eng::UiRaycaster::raycastAll(kCentre);
    // The sheet on the higher canvas comes before the button, panel and background, although it is
    // fully clear.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].graphic->object().name(), "dim");
    EXPECT_EQ(hits[0].canvas, popup);
    // The clear sheet over everything takes the tap: the button below does not click.
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    popup->setSortingOrder(-1);
    // The new order counts without another frame.
    EXPECT_EQ(namesAt(kCentre).front(), "button");
}

}  // namespace
}  // namespace ui_test
