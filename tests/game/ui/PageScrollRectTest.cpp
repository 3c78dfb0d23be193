// The paging scroll view on a real canvas, driven by pointer samples.
#include "tests/engine/ui/UiFixture.h"

#include <map>
#include <string>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "game/ui/PageScrollRect.h"

namespace {

using ui_test::ElementSpec;

// Builds a three-page view with its two buttons and records each reported page in pages, so the
// tests can check both where the content stands and which events arrived, in order.
class Paging : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 600×400 view in the middle of the screen with three pages of its size, 20 apart.
        eng::SceneObject& view = element("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
        // The view stays inactive until the scroll view has its content, axes, buttons and
        // listener; the frame after activation then lays out the grid, which the page width and
        // count depend on.
        view.setActive(false);
        view.addComponent<eng::RectMask>();
        image(view, "Back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, eng::Color::white());
        // The width is 3 × 600 + 2 × 20 = 1840. With anchor and pivot on the left edge, the
        // content's x is 0 on the first page and falls by 620 for each page after it.
        eng::SceneObject& content = element(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1840, 0}});
        auto* grid = content.addComponent<eng::GridLayoutGroup>();
        grid->setCellSize({600, 400});
        grid->setSpacing({20, 0});
        grid->setConstraint(eng::GridLayoutGroup::Constraint::FixedRowCount, 1);
        for (const char* p : {"Page0", "Page1", "Page2"}) image(content, p, {}, eng::Color{0.2f, 0.6f, 1, 1});
        for (const char* b : {"Previous", "Next"}) {
            // Both buttons sit 300 below the middle, outside the 400-high view, so a press in the
            // view's middle can't land on them.
            auto& o = element(*canvasObj, b, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {80, 80}});
            image(o, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, eng::Color::white());
            buttons[b] = o.addComponent<eng::Button>();
        }
        scroll = view.addComponent<PageScrollRect>();
        scroll->setContent(eng::RectTransform::of(content));
        scroll->setAxes(true, false);
        scroll->btnPrevious = buttons["Previous"]->ref<eng::Button>();
        scroll->btnNext = buttons["Next"]->ref<eng::Button>();
        scroll->onPageChanged.addListener([this](int p) { pages.push_back(p); });
        view.setActive(true);
        frame();
    }
    float x() const { return scroll->content()->anchoredPosition().x; }
    bool visible(const char* name) { return buttons[name]->object().activeSelf(); }
    // A drag from the middle of the view by dx in `steps` moves, then a last small move.
    void drag(float dx, int steps, float lastMove) {
        eng::Vec2 p{375, 667};
        press(p);
        // The moves are evenly spaced, so steps sets the speed: -400 in 10 steps is 40 per sample,
        // while lastMove decides how fast the pointer still is at release.
        for (int i = 1; i <= steps; ++i) move({p.x + dx * i / steps, p.y});
        release({p.x + dx + lastMove, p.y});
    }

    PageScrollRect* scroll = nullptr;
    std::map<std::string, eng::Button*> buttons;
    std::vector<int> pages;
};

// One page is 600 of cell plus 20 of spacing, hence 620. On the first page there is nothing to go
// back to, so only Next shows.
TEST_F(Paging, PagesAreOneCellAndSpacingWideAndTheButtonsShowWhereThereIsAPage) {
    EXPECT_FLOAT_EQ(scroll->pageWidth, 620);
    EXPECT_EQ(scroll->PageCount(), 3);
    EXPECT_FALSE(visible("Previous"));
    EXPECT_TRUE(visible("Next"));
}

TEST_F(Paging, ChangePageClampsGlidesOnRealTimeAndReportsOnArrival) {
    world->setTimeScale(0);  // frozen behind a popup: paging goes on
    // Page 5 is clamped to 2, the last of three. prevPageIndex takes the target at once, while
    // prevPageIndexLate and the event wait for the arrival.
    scroll->ChangePage(5);
    EXPECT_EQ(scroll->prevPageIndex, 2);
    EXPECT_EQ(scroll->prevPageIndexLate, 0);
    frame(12);  // 0.2 s: half way in time, a quarter of the way in distance
    EXPECT_TRUE(pages.empty());
    // A quarter of 1240 is 310; the tolerance of 40 allows for a frame more or less.
    EXPECT_NEAR(x(), -1240 * 0.25f, 40);
    frame(14);
    EXPECT_FLOAT_EQ(x(), -1240);
    EXPECT_EQ(pages, (std::vector<int>{2}));
    EXPECT_EQ(scroll->prevPageIndexLate, 2);
    EXPECT_TRUE(visible("Previous"));
    EXPECT_FALSE(visible("Next"));

    scroll->ChangePage(2);  // already there: no event
    frame(20);
    EXPECT_EQ(pages, (std::vector<int>{2}));

    buttons["Previous"]->click();
    frame(20);
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(x(), -620);
}

// The rows build on each other, each starting on the page where the one before ended: 0, 1, 0, 1,
// 1, and then the last page. Half a page is 310, so a drag of -402 turns and one of -202 springs
// back. A flick covers just 20 in all, so its speed and not its distance must turn the page.
TEST_F(Paging, DragsEndOnTheNearestPageAndShortFlicksTurnOnePage) {
    struct Case {
        const char* what;
        float dx;
        int steps;
        float lastMove;
        int page;
    };
    const Case cases[] = {
        {"a short flick to the left shows the next page", -12, 1, -8, 1},
        {"a short flick to the right goes back", 12, 1, 8, 0},
        {"a slow drag past half way", -400, 10, -2, 1},
        {"a slow drag short of half way springs back", -200, 10, -2, 1},
        {"a slow drag back past half way", 420, 10, 2, 0},
        {"a flick to the left from the last page stays there", -12, 1, -8, 2},
    };
    for (const auto& c : cases) {
        // The last row needs a start on page 2, which the rows before it never reach.
        if (c.page == 2) scroll->ImmediateChangePage(2);
        drag(c.dx, c.steps, c.lastMove);
        frame(40);
        EXPECT_EQ(scroll->prevPageIndex, c.page) << c.what;
        EXPECT_FLOAT_EQ(x(), -620.0f * c.page) << c.what;
    }
}

TEST_F(Paging, AnImmediateChangeHasNoEventAndAPressStopsAGlide) {
    scroll->ImmediateChangePage(2);
    EXPECT_FLOAT_EQ(x(), -1240);
    EXPECT_EQ(scroll->prevPageIndexLate, 2);
    EXPECT_FALSE(visible("Next"));
    // These frames give a late event time to show up; none may come.
    frame(5);
    EXPECT_TRUE(pages.empty());

    scroll->ChangePage(0);
    frame(6);
    EXPECT_TRUE(scroll->IsMoving());
    press({375, 667});
    EXPECT_FALSE(scroll->IsMoving());
    const float stoppedAt = x();
    // Long enough for the glide to have ended had it gone on. The content must rest where the
    // press caught it, and since it never arrived, no page is reported.
    frame(30);
    EXPECT_FLOAT_EQ(x(), stoppedAt);
    EXPECT_TRUE(pages.empty());
    release({375, 667});
}

}  // namespace
