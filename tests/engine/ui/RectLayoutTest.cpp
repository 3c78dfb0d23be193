// Rectangles by anchors and pivot, canvas scaling, layout groups.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

using eng::Rect;
using eng::Vec2;

// One element spec and the rectangle it should cover. Anchors and positions count up from the
// bottom, while the expected rectangle counts down from the top-left corner of the view.
struct AnchorCase {
    const char* what;
    ElementSpec spec;
    Rect view;  // expected, view pixels
};

TEST_F(UiTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    // The parent is the canvas of 750 by 1334. The bottom-right case has its right edge at 750 -
    // 10 = 740 and its lower edge at 1334 - 30 = 1304, so a 200 by 100 element starts at (540,
    // 1204). Where the anchors are apart, the size is added to the anchored span: the top bar is
    // 750 - 100 = 650 wide.
    const AnchorCase cases[] = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {325, 642, 100, 50}},
        {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {10, 20, 100, 50}},
        {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 30}, {200, 100}}, {540, 1204, 200, 100}},
        {"stretched with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}}, {20, 50, 710, 1234}},
        {"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, -50}, {-100, 80}}, {50, 50, 650, 80}},
        {"pivot at lower-left", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}}, {375, 567, 100, 100}},
    };
    for (const auto& c : cases) {
        auto& o = element(c.what, c.spec);
        EXPECT_PRED2(near, viewRect(o), c.view) << c.what << ": " << viewRect(o);
    }
}

TEST_F(UiTest, ChildrenFollowTheirParentsRectangle) {
    auto& parent = element("parent", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}});
    auto& corner = element(parent, "corner", {{1, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {20, 20}});
    auto& fill = element(parent, "fill", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10}});
    // The parent covers x 10 to 110 and y 20 to 70. The corner child is centred on its lower right
    // point (110, 70), hence (100, 60); the fill child is 10 smaller in both directions, so 5 in
    // on each side.
    EXPECT_PRED2(near, viewRect(corner), (Rect{100, 60, 20, 20}));
    EXPECT_PRED2(near, viewRect(fill), (Rect{15, 25, 90, 40}));

    // Growing the parent carries stretched and anchored children with it;
    // moving it carries them without changing their own anchored positions.
    auto* prt = eng::RectTransform::of(parent);
    prt->setSizeDelta({200, 50});
    EXPECT_PRED2(near, viewRect(corner), (Rect{200, 60, 20, 20}));
    EXPECT_PRED2(near, viewRect(fill), (Rect{15, 25, 190, 40}));
    prt->setAnchoredPosition({110, -20});
    EXPECT_PRED2(near, viewRect(corner), (Rect{300, 60, 20, 20}));
    EXPECT_EQ(eng::RectTransform::of(corner)->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UiTest, MovingTheObjectMovesTheAnchoredPositionToo) {
    auto& o = element("moved", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}});
    auto* rt = eng::RectTransform::of(o);
    o.setLocalPosition(o.localPosition() + eng::Vec3{5, -5, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{15, -25}));
    frame();  // the layout pass keeps the move
    EXPECT_PRED2(near, viewRect(o), (Rect{15, 25, 100, 50}));
    rt->setOffsetMin({0, -100});
    EXPECT_EQ(rt->offsetMin(), (Vec2{0, -100}));
    // The upper right corner stays at its offset of (115, -25), so the size is 115 - 0 by -25 +
    // 100 = 75.
    EXPECT_EQ(rt->size(), (Vec2{115, 75}));
}

struct ScaleCase {
    eng::Size2i view;
    float scale;
};

TEST_F(UiTest, CanvasScalesTheReferenceAreaToFitTheView) {
    // The reference area is 750 by 1334 and the smaller of the two ratios is taken, so that all of
    // it fits. For 1080 by 2400 these are 1.44 and 1.799; for 1536 by 2048 they are 2.048 and
    // 1.5352.
    const ScaleCase cases[] = {
        {{750, 1334}, 1.0f},
        {{375, 667}, 0.5f},
        {{1080, 2400}, 1.44f},    // narrow phone: the width decides
        {{1536, 2048}, 1.5352f},  // tablet: the height decides
    };
    auto& topBar = element("top", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}});
    for (const auto& c : cases) {
        canvas->layout(c.view);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3) << c.view.w << "x" << c.view.h;
        Vec2 size = canvas->rectTransform()->size();
        EXPECT_NEAR(size.x * canvas->scaleFactor(), c.view.w, 0.01);
        EXPECT_NEAR(size.y * canvas->scaleFactor(), c.view.h, 0.01);
        // A bar at the top stays at the top edge and spans the width.
        auto corners = eng::RectTransform::of(topBar)->worldCorners();
        // Corner 1 is the upper left and corner 2 the upper right, with y counting up from the
        // bottom.
        EXPECT_NEAR(corners[1].y, c.view.h, 0.01);
        EXPECT_NEAR(corners[2].x - corners[1].x, c.view.w, 0.01);
    }
    // A match of 1 goes by the height alone: 2400 / 1334 = 1.799.
    EXPECT_NEAR(eng::Canvas::scaleFor({750, 1334}, {1080, 2400}, eng::ScreenMatchMode::MatchWidthOrHeight, 1), 1.799,
                1e-3);
}

TEST_F(UiTest, ANewViewReachesDeepAndHiddenElements) {
    // Each level fills its parent less 10 units a side; the third is hidden.
    const ElementSpec inset{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}};
    auto& one = element("one", inset);
    auto& two = element(one, "two", inset);
    auto& three = element(two, "three", inset);
    auto& four = element(three, "four", inset);
    three.setActive(false);
    // The larger view has scale 2, so the fourth level sits 10 * 4 * 2 = 80 pixels in; the second
    // view brings it back to 40. The hidden level and its child must follow as well, to be right
    // when shown.
    for (eng::Size2i view : {eng::Size2i{1500, 2668}, eng::Size2i{750, 1334}}) {
        canvas->layout(view);
        const float s = canvas->scaleFactor();
        for (auto [o, depth] : {std::pair{&two, 2}, std::pair{&three, 3}, std::pair{&four, 4}}) {
            auto c = eng::RectTransform::of(*o)->worldCorners();
            const float in = 10.0f * static_cast<float>(depth) * s;
            EXPECT_NEAR(c[0].x, in, 0.01) << o->name() << " at " << view.w;
            EXPECT_NEAR(c[0].y, in, 0.01) << o->name() << " at " << view.w;
            EXPECT_NEAR(c[2].x, view.w - in, 0.01) << o->name() << " at " << view.w;
            EXPECT_NEAR(c[2].y, view.h - in, 0.01) << o->name() << " at " << view.w;
        }
    }
}

TEST_F(UiTest, VerticalLayoutStacksChildrenWithPaddingAndSpacing) {
    auto& box = element("box", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 500}});
    auto* v = box.addComponent<eng::VerticalLayoutGroup>();
    v->setPadding({10, 10, 20, 20});
    v->setSpacing(5);
    v->setChildAlignment(eng::TextAnchor::UpperCenter);
    float heights[] = {50, 60, 70};
    std::vector<eng::SceneObject*> kids;
    for (float h : heights)
        kids.push_back(&element(box, "row", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, h}}));
    auto& hidden = element(box, "hidden", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}});
    hidden.setActive(false);
    frame();
    // The rows start at 20, then 20 + 50 + 5 = 75, then 75 + 60 + 5 = 140. Centred in the inner
    // width of 280, a row of 100 starts at 10 + 90 = 100.
    EXPECT_PRED2(near, viewRect(*kids[0]), (Rect{100, 20, 100, 50}));
    EXPECT_PRED2(near, viewRect(*kids[1]), (Rect{100, 75, 100, 60}));
    EXPECT_PRED2(near, viewRect(*kids[2]), (Rect{100, 140, 100, 70}));

    v->setChildControl(true, false);
    v->setChildForceExpand(true, false);
    // The box now takes its height from its content, 230 in place of 500, without the hidden row.
    // No spare height is left, so the first row stays at 20 even with lower alignment.
    v->setFit(false, true);
    v->setChildAlignment(eng::TextAnchor::LowerLeft);
    frame();
    EXPECT_PRED2(near, viewRect(*kids[0]), (Rect{10, 20, 280, 50}));
    EXPECT_NEAR(eng::RectTransform::of(box)->size().y, 20 + 50 + 5 + 60 + 5 + 70 + 20, 0.01);
}

struct GridCase {
    const char* what;
    eng::GridLayoutGroup::Corner corner;
    eng::GridLayoutGroup::Axis axis;
    eng::GridLayoutGroup::Constraint constraint;
    int count;
    std::vector<Vec2> topLeft;  // of each cell, from the group's top-left
};

TEST_F(UiTest, GridPlacesCellsByCornerAxisAndConstraint) {
    using G = eng::GridLayoutGroup;
    // In a width of 400 three cells fit, 3 * 100 + 2 * 10 = 320; a fourth would need 430. From the
    // right, the first cell lies at 220, the right end of that 320 block and not of the box.
    const GridCase cases[] = {
        {"rows that fit the width",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         1,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"two columns",
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         G::Constraint::FixedColumnCount,
         2,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"from the right",
         G::Corner::UpperRight,
         G::Axis::Horizontal,
         G::Constraint::Flexible,
         1,
         {{220, 0}, {110, 0}, {0, 0}, {220, 110}, {110, 110}}},
        {"column by column, two rows",
         G::Corner::UpperLeft,
         G::Axis::Vertical,
         G::Constraint::FixedRowCount,
         2,
         {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}},
    };
    for (const auto& c : cases) {
        // The box sits at the view's top-left corner, so view positions and positions in the group
        // are the same.
        auto& box = element(c.what, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 400}});
        auto* g = box.addComponent<G>();
        g->setCellSize({100, 100});
        g->setSpacing({10, 10});
        g->setStartCorner(c.corner);
        g->setStartAxis(c.axis);
        g->setConstraint(c.constraint, c.count);
        std::vector<eng::SceneObject*> kids;
        for (int i = 0; i < 5; ++i) kids.push_back(&element(box, "cell", {}));
        g->rebuild();
        for (size_t i = 0; i < kids.size(); ++i) {
            Rect r = viewRect(*kids[i]);
            EXPECT_NEAR(r.x, c.topLeft[i].x, 0.01) << c.what << " cell " << i;
            EXPECT_NEAR(r.y, c.topLeft[i].y, 0.01) << c.what << " cell " << i;
            EXPECT_NEAR(r.w, 100, 0.01);
        }
        box.setActive(false);
    }
}

TEST_F(UiTest, GridThatFitsItsContentGrowsWithItsCells) {
    auto& box = element("content", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 300}});
    auto* g = box.addComponent<eng::GridLayoutGroup>();
    g->setCellSize({600, 300});
    g->setConstraint(eng::GridLayoutGroup::Constraint::FixedRowCount, 1);
    g->setFit(true, false);
    for (int i = 0; i < 3; ++i) element(box, "page", {});
    frame();
    // Three cells of 600 in one row make 1800. The height is not fitted, and the one row needs
    // 300.
    EXPECT_NEAR(eng::RectTransform::of(box)->size().x, 1800, 0.01);
    EXPECT_NEAR(g->preferredSize().y, 300, 0.01);
}

}  // namespace
}  // namespace ui_test
