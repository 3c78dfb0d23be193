#pragma once
// A picker: shows the chosen option in its caption; a click opens the list of
// options below it (over everything else on its canvas), a click on an
// option chooses it and closes the list, a click beside the list closes it.
// onValueChanged tells the new index when the choice changes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Font;
class Text;

class Dropdown : public Selectable {
public:
    UiEvent<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOptions(const std::vector<std::string>& options);
    void clearOptions();

    int value() const { return value_; }
    // Clamped to the options; tells the listeners when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);

    Text* captionText() const { return caption_.get(); }
    void setCaptionText(Text* t);
    // Shows the chosen option's text in the caption.
    void refreshShownValue();

    // The list's look; the item height defaults to the dropdown's own.
    void setListStyle(Color list, Color item, Color chosen, float itemHeight = 0);

    bool isExpanded() const { return list_.alive(); }
    void show();
    void hide();
    // The list's option entries while open (tests, tutorials that point at them).
    SceneObject* listObject() const { return list_.get(); }

    void onPointerClick(const PointerEvent&) override;
    void read(FieldReader& fields) override;
    void onStart() override { refreshShownValue(); }
    void onDisable() override;

private:
    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Ref<SceneObject> list_;
    Color listColor_ = Color::rgba8(255, 255, 255);
    Color itemColor_ = Color::rgba8(245, 245, 245);
    Color chosenColor_ = Color::rgba8(200, 220, 255);
    Color textColor_ = Color::rgba8(40, 40, 40);
    float itemHeight_ = 0;
};

}  // namespace eng
