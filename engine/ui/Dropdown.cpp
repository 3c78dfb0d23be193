/*
 * Keeps an index into the options, mirrors that option's text in the caption, and builds the open
 * list afresh each time it is shown. The list is created under the canvas's object, not under the
 * dropdown, and list_ is the only record that it is open: show() sets it, hide() clears it. A
 * click on an entry goes through setValue() and then hide().
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Keeps the old index where it still fits: 5 with three new options becomes 2. The inner max
    // gives an empty list the range 0 to 0. Listeners are not told, even if the index moves.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The index stays, but the caption may not: the first options added to an empty list give
    // index 0 a text.
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    int old = value_;
    setValueWithoutNotify(v);
    // Compared after clamping, so asking for 9 when the last of three options is already chosen
    // tells nobody.
    if (value_ != old) onValueChanged.invoke(value_);
}

void Dropdown::setCaptionText(Text* t) {
    caption_ = refTo(t);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    Text* t = caption_.get();
    if (!t) return;
    // An index without an option, as with an empty list, blanks the caption.
    t->setText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
}

void Dropdown::setListStyle(Color list, Color item, Color chosen, float itemHeight) {
    listColor_ = list;
    itemColor_ = item;
    chosenColor_ = chosen;
    itemHeight_ = itemHeight;
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::show() {
    if (isExpanded() || options_.empty()) return;
    Canvas* canvas = Canvas::of(object());
    auto* self = getComponent<RectTransform>();
    if (!canvas || !self) return;
    SceneObject& root = canvas->object();
    Rect rootRect = canvas->rectTransform()->rect();

    SceneObject& list = root.createChild("Dropdown List");
    list_ = list.ref();
    // A clear sheet over the whole canvas: a tap beside the list closes it.
    auto* sheetRt = list.addComponent<RectTransform>();
    sheetRt->setAnchors({0, 0}, {1, 1});
    sheetRt->setSizeDelta({0, 0});
    list.addComponent<Image>()->setColor(Color::clear());
    list.addComponent<Button>()->onClick.addListener(this, [this] { hide(); });

    const Vec2 size = self->size();
    // Without a set item height, each entry is as tall as the dropdown itself.
    const float itemH = itemHeight_ > 0 ? itemHeight_ : size.y;
    // The panel hangs from the dropdown's lower-left corner, in the canvas root's space.
    Vec2 corner = root.inverseTransformPoint(self->worldCorners()[0]);
    SceneObject& panel = list.createChild("Panel");
    auto* panelRt = panel.addComponent<RectTransform>();
    panelRt->setPivot({0, 1});
    float panelH = itemH * static_cast<float>(options_.size());
    // Keep it on the canvas: above the dropdown when there is no room below.
    float top = corner.y;
    // With y up, rootRect.y is the canvas's bottom edge. Say it is -400, the dropdown is 40 high
    // with its lower edge at -300, and three entries of 40 need 120: -420 is too low, so top
    // becomes -300 + 40 + 120 = -140 and the panel ends at the dropdown's upper edge, -260. The
    // min keeps the panel's top from passing the canvas's.
    if (top - panelH < rootRect.y) top = std::min(rootRect.y + rootRect.h, corner.y + size.y + panelH);
    panelRt->setSizeDelta({size.x, panelH});
    panelRt->setAnchoredPosition({corner.x, top});
    panel.addComponent<Image>()->setColor(listColor_);

    Text* cap = caption_.get();
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject& item = panel.createChild("Item " + std::to_string(i));
        auto* rt = item.addComponent<RectTransform>();
        rt->setAnchors({0, 1}, {1, 1});
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({-4, itemH - 2});
        // Leaves a gap of 1 above and below each entry: at height 40, entry 1 starts at -41 and is
        // 38 high, inside its slot from -40 to -80.
        rt->setAnchoredPosition({0, -itemH * static_cast<float>(i) - 1});
        item.addComponent<Image>()->setColor(static_cast<int>(i) == value_ ? chosenColor_ : itemColor_);
        int index = static_cast<int>(i);
        item.addComponent<Button>()->onClick.addListener(this, [this, index] {
            // Listeners of onValueChanged run while the list is still open. Choosing the current
            // option again just closes it.
            setValue(index);
            hide();
        });
        SceneObject& label = item.createChild("Label");
        auto* lrt = label.addComponent<RectTransform>();
        lrt->setAnchors({0, 0}, {1, 1});
        lrt->setSizeDelta({-16, 0});
        auto* text = label.addComponent<Text>();
        // Leaves the entry's image, not its label, as the target of a tap.
        text->setRaycastTarget(false);
        text->setText(options_[i]);
        // Entries copy the caption's look; the fallbacks serve a dropdown without a caption.
        text->setColor(cap ? cap->color() : textColor_);
        text->setFont(cap ? cap->font() : nullptr);
        text->setFontSize(cap ? cap->fontSize() : itemH * 0.5f);
        text->setAlignment(cap ? cap->alignment() : TextAnchor::MiddleLeft);
        text->setWrap(false);
    }
}

// Also called from the click listeners of buttons inside the list. The list is made inactive
// before it is destroyed, and clearing list_ lets a following show() build a new one. Does nothing
// harmful when no list is open.
void Dropdown::hide() {
    if (SceneObject* l = list_.get()) {
        l->setActive(false);
        if (World* w = l->world()) w->destroy(l);
    }
    list_.reset();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list is no child of the dropdown, so it would stay open without this.
    hide();
}

void Dropdown::read(FieldReader& f) {
    Selectable::read(f);
    f.read("options", options_);
    f.read("value", value_);
    f.readRef("captionText", caption_);
    f.read("listColor", listColor_);
    f.read("itemColor", itemColor_);
    f.read("chosenColor", chosenColor_);
    f.read("itemHeight", itemHeight_);
}

}  // namespace eng
