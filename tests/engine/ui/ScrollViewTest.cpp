// Dragging scroll views, paging, and buttons inside them.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

using eng::Vec2;

// A 600×400 viewport in the middle of the view (x 75..675, y 467..867)
// holding three pages of 600×400 side by side.
class PagedScroll : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& view = element("view", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {600, 400}});
        view.addComponent<eng::Image>()->setColor(eng::Color::black());
        view.addComponent<eng::RectMask>();
        scroll = view.addComponent<eng::ScrollRect>();
        auto& content = element(view, "content", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 400}});
        auto* grid = content.addComponent<eng::GridLayoutGroup>();
        grid->setCellSize({600, 400});
        grid->setConstraint(eng::GridLayoutGroup::Constraint::FixedRowCount, 1);
        grid->setFit(true, false);
        for (int i = 0; i < 3; ++i) {
            auto& page = element(content, "page", {});
            auto* b = page.addComponent<eng::Image>();
            b->setColor(eng::Color::white());
            page.addComponent<eng::Button>()->onClick.addListener([this, i] { clicked.push_back(i); });
        }
        scroll->setContent(eng::RectTransform::of(content));
        scroll->setAxes(true, false);
        scroll->setPaging(true);
        scroll->onPageChanged.addListener([this](int p) { pages.push_back(p); });
        contentRt = eng::RectTransform::of(content);
        frame();
    }
    // A drag from `from` by `dx` in steps, then release.
    void drag(Vec2 from, float dx, int steps = 6) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            move({from.x + dx * i / steps, from.y});
            frame();
        }
        release({from.x + dx, from.y});
    }

    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* contentRt = nullptr;
    std::vector<int> pages;
    std::vector<int> clicked;
};

TEST_F(PagedScroll, ADragPastHalfAPageSnapsToTheNextPage) {
    EXPECT_EQ(scroll->pageCount(), 3);
    EXPECT_EQ(scroll->currentPage(), 0);
    drag({600, 667}, -360);
    EXPECT_TRUE(clicked.empty());  // a drag is not a click
    frame(30);
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_NEAR(contentRt->anchoredPosition().x, -600, 0.01);
    EXPECT_EQ(pages, (std::vector<int>{1}));
}

TEST_F(PagedScroll, AShortDragSnapsBackUnlessItWasAFlick) {
    // Slow and short: back to page 0, no page event.
    press({400, 667});
    for (int i = 1; i <= 40; ++i) {
        move({400.0f - i * 3, 667});
        frame();
    }
    release({280, 667});
    frame(30);
    EXPECT_EQ(scroll->currentPage(), 0);
    EXPECT_NEAR(contentRt->anchoredPosition().x, 0, 0.01);
    EXPECT_TRUE(pages.empty());

    // Short but fast (its last movement at least 5 pixels): one page on.
    drag({400, 667}, -60, 2);
    frame(30);
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1}));
}

TEST_F(PagedScroll, SetPageClampsAndTheEdgeHoldsTheContent) {
    scroll->setPage(5, false);
    EXPECT_EQ(scroll->currentPage(), 2);
    EXPECT_NEAR(contentRt->anchoredPosition().x, -1200, 0.01);
    EXPECT_EQ(pages, (std::vector<int>{2}));
    scroll->setPage(-3, true);
    frame(30);
    EXPECT_EQ(scroll->currentPage(), 0);

    // Without paging an elastic edge lets the content go a little and brings it back.
    scroll->setPaging(false);
    drag({300, 667}, 200);
    float stretched = contentRt->anchoredPosition().x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200);
    frame(90);
    EXPECT_NEAR(contentRt->anchoredPosition().x, 0, 0.5);
}

TEST_F(PagedScroll, ATapOnAButtonInsideStillClicks) {
    tap({375, 667});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    scroll->setPage(1, false);
    frame();
    tap({375, 667});
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    // Pages outside the viewport are clipped away from the pointer too.
    EXPECT_EQ(scroll->normalizedPosition().x, 0.5f);
}

TEST_F(PagedScroll, ClampedMovementWithInertiaStopsAtTheEnd) {
    scroll->setPaging(false);
    scroll->setMovementType(eng::ScrollRect::MovementType::Clamped);
    drag({650, 667}, -500, 3);
    EXPECT_GT(std::abs(scroll->velocity().x), 100);
    frame(240);
    float x = contentRt->anchoredPosition().x;
    EXPECT_GE(x, -1200.01f);
    EXPECT_LT(x, -500);
    EXPECT_EQ(scroll->velocity().x, 0);
}

}  // namespace
}  // namespace ui_test
