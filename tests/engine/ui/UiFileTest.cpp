// A screen described in a template file: every widget reads its fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestSupport.h"

namespace ui_test {
namespace {

// Points the process-wide resource roots and log sink at this test for its duration: templates
// come from a fresh directory, and everything logged above Info level is collected in problems.
// Tests write their files first, then instantiate them under the fixture's canvas.
class UiFile : public UiTest {
protected:
    // The old roots are saved before they are replaced. Roots and sink are switched before the
    // base SetUp, so warnings raised while the world is being built are collected too.
    void SetUp() override {
        saved = eng::Resources::roots();
        content = testing_support::freshDir("content");
        eng::Resources::setRoots({content});
        // The sink captures this, so it must not outlive the fixture; TearDown puts the old one
        // back.
        oldSink = eng::Log::setSink([this](eng::LogLevel l, const std::string& m) {
            if (l != eng::LogLevel::Info) problems.push_back(m);
        });
        UiTest::SetUp();
    }
    // Undoes SetUp in reverse. The world goes first, while its sink and roots are still in place.
    // Localization is reloaded last because it must read from the restored roots; otherwise the
    // strings of this test would remain for the next one.
    void TearDown() override {
        UiTest::TearDown();
        eng::Log::setSink(oldSink);
        eng::Resources::setRoots(saved);
        eng::Localization::reload();
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before anything can load it. Clearing the cache afterwards keeps an earlier load of the
    // same path from hiding the new text.
    void write(const std::string& rel, const std::string& text) {
        auto p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        eng::Resources::clearCache();
    }
    std::filesystem::path content;
    std::vector<std::filesystem::path> saved;
    eng::Log::Sink oldSink;
    std::vector<std::string> problems;
};

// Each field is given a value whose effect can be checked on the built object, and several are
// checked through their result, such as a resolved string or a laid-out rectangle. A field that
// was ignored or misread then fails its own expectation.
TEST_F(UiFile, WidgetsReadTheirFieldsFromATemplate) {
    write("Localization/English.json", R"({"UI": {"shopTitle": "Shop"}})");
    write("Templates/Menu.json", R"({
      "name": "Menu",
      "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": true},
        {"type": "VerticalLayoutGroup", "padding": [10, 10, 20, 0], "spacing": 8, "childAlignment": 1}
      ],
      "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 60]},
          {"type": "Text", "term": "UI/shopTitle", "font": "NotoSans", "fontSize": 40, "alignment": 4,
           "color": "#ffcc00", "raycastTarget": false}]},
        {"name": "Buy", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]},
          {"type": "Image", "color": [1, 0, 0, 1], "imageType": 1, "fillMethod": 2, "fillOrigin": 2, "fillAmount": 0.25},
          {"type": "Button", "interactable": true, "pressedColor": "#808080"}]},
        {"name": "Sound", "components": [
          {"type": "RectTransform", "sizeDelta": [80, 80]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": false, "graphic": "Sound/Mark"}],
         "children": [{"name": "Mark", "components": [{"type": "Image", "raycastTarget": false}]}]},
        {"name": "Picker", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 50]},
          {"type": "Image"},
          {"type": "Dropdown", "options": ["A", "B", "C"], "value": 2, "captionText": "Picker/Caption"}],
         "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
        {"name": "List", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 200]},
          {"type": "RectMask"},
          {"type": "ScrollRect", "content": "List/Content", "horizontal": false, "movementType": 2,
           "paging": true, "pageSize": [0, 100]}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]}
      ]
    })");
    eng::SceneObject* menu = world->instantiate("Templates/Menu", canvasObj);
    ASSERT_NE(menu, nullptr) << (problems.empty() ? "" : problems[0]);
    // The layout group places the children during the frame, so rectangles can't be checked before
    // it.
    frame();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    auto* group = menu->getComponent<eng::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable());
    auto* layout = menu->getComponent<eng::VerticalLayoutGroup>();
    // Left and right padding are equal, so the 300 wide title starts at 10 + (730 - 300) / 2 =
    // 225. The third value, 20, is the top padding and gives the title's y below.
    EXPECT_EQ(layout->padding(), (eng::RectOffset{10, 10, 20, 0}));
    EXPECT_EQ(layout->childAlignment(), eng::TextAnchor::UpperCenter);
    // The layout put the title at the top, centred.
    EXPECT_PRED2(near, viewRect(*menu->find("Title")), (eng::Rect{225, 20, 300, 60}));

    auto* title = menu->find("Title")->getComponent<eng::Text>();
    // The term is a path into the nested JSON: the object UI, then its key shopTitle.
    EXPECT_EQ(title->text(), "Shop");
    ASSERT_TRUE(title->font());
    EXPECT_EQ(title->font()->name(), "NotoSans");
    EXPECT_FALSE(title->raycastTarget());

    auto* buy = menu->find("Buy")->getComponent<eng::Image>();
    // Enums are stored as numbers in the template: imageType 1 is Filled and fillMethod 2 is
    // Radial360. Reordering either enum would change what existing templates mean.
    EXPECT_EQ(buy->type(), eng::Image::Type::Filled);
    EXPECT_EQ(buy->fillMethod(), eng::Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(buy->fillAmount(), 0.25f);
    auto* button = menu->find("Buy")->getComponent<eng::Button>();
    EXPECT_FALSE(button->isInteractable());  // its group says no

    auto* toggle = menu->find("Sound")->getComponent<eng::Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // A toggle that is off disables the Image component of its graphic. The path "Sound/Mark"
    // starts at the template's root, not at the toggle's own object, just like the find call here.
    EXPECT_FALSE(menu->find("Sound/Mark")->getComponent<eng::Image>()->enabled());

    auto* dd = menu->find("Picker")->getComponent<eng::Dropdown>();
    // Values count from zero, so 2 picks the third option, "C", and the caption shows it without
    // any user input.
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(menu->find("Picker/Caption")->getComponent<eng::Text>()->text(), "C");

    auto* scroll = menu->find("List")->getComponent<eng::ScrollRect>();
    EXPECT_EQ(scroll->content(), eng::RectTransform::of(*menu->find("List/Content")));
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->movementType(), eng::ScrollRect::MovementType::Clamped);
    EXPECT_TRUE(scroll->paging());
    // A zero in pageSize stands for the viewport's own size on that axis: [0, 100] on a 300 wide
    // list reads back as 300 by 100.
    EXPECT_EQ(scroll->pageSize(), (eng::Vec2{300, 100}));
}

// Two labels share the same missing term and font and run for two frames, so a warning given per
// instance or per frame would be counted more than once.
TEST_F(UiFile, AMissingTermOrFontShowsAPlaceholderWithOneWarning) {
    write("Localization/English.json", R"({})");
    write("Templates/Label.json", R"({"name": "Label", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 60]},
        {"type": "Text", "term": "UI/notThere", "font": "Fonts/NotInstalled"}]})");
    eng::SceneObject* a = world->instantiate("Templates/Label", canvasObj);
    eng::SceneObject* b = world->instantiate("Templates/Label", canvasObj);
    ASSERT_TRUE(a && b);
    frame(2);
    auto* text = a->getComponent<eng::Text>();
    EXPECT_EQ(text->text(), "UI/notThere");
    EXPECT_GT(text->rendered().width, 0);  // drawn in the default font
    // Matches on a fragment of the message, so the wording around the name can change without
    // breaking the test.
    auto count = [&](const char* what) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& m) { return m.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("UI/notThere"), 1);
    EXPECT_EQ(count("NotInstalled"), 1);
}

}  // namespace
}  // namespace ui_test
