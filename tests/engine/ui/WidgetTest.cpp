// Toggles and dropdowns through the pointer.
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

using eng::Vec2;

// The toggle starts on, so the first tap reports false. Turning it back on without notifying adds
// no entry, and the second tap reports false again, which is why the list holds two falses. The
// last tap, on a disabled toggle, adds nothing.
TEST_F(UiTest, ATogglesClickFlipsItAndShowsItsMark) {
    auto* bg =
        image(*canvasObj, "toggle", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}}, eng::Color::white());
    auto* mark = image(bg->object(), "mark", {}, eng::Color::black());
    // The mark has the same 100×100 size and centre as the background and lies on top of it, so it
    // must not catch the pointer itself.
    mark->setRaycastTarget(false);
    auto* toggle = bg->object().addComponent<eng::Toggle>();
    toggle->setGraphic(mark);
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(mark->enabled());
    tap({375, 667});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->enabled());
    tap({375, 667});
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    toggle->setInteractable(false);
    tap({375, 667});
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiTest, ADropdownOpensItsListAndTakesTheChosenOption) {
    auto* bg =
        image(*canvasObj, "dropdown", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 300}, {300, 60}}, eng::Color::white());
    auto* caption =
        element(bg->object(), "caption", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}).addComponent<eng::Text>();
    caption->setRaycastTarget(false);
    auto* dd = bg->object().addComponent<eng::Dropdown>();
    dd->setCaptionText(caption);
    dd->setOptions({"English", "Русский", "ไทย", "العربية"});
    std::vector<int> chosen;
    dd->onValueChanged.addListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption->text(), "English");

    // The dropdown spans y 337..397 in view pixels; items hang below it, 60 each.
    tap({375, 367});
    ASSERT_TRUE(dd->isExpanded());
    // The list needs a frame to be laid out before its items can be hit.
    frame();
    // The third item spans y 517..577, and 397 + 120 + 30 = 547 is its middle; its index is 2.
    tap({375, 397 + 60 * 2 + 30});  // the third option
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(caption->text(), "ไทย");
    EXPECT_FALSE(dd->isExpanded());
    frame();

    // A tap beside the open list closes it without a choice.
    tap({375, 367});
    frame();
    tap({20, 1300});
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(chosen.size(), 1u);
    // Four options end at index 3, so 7 is clamped to 3.
    dd->setValue(7);
    EXPECT_EQ(dd->value(), 3);
}

}  // namespace
}  // namespace ui_test
