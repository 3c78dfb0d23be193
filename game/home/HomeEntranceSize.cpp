/*
 * Fits a column's height to its active children and switches off the column's image when there are
 * none. Nothing here watches the children, so UpdateSize has to be called again after an entrance
 * is shown or hidden.
 */
#include "game/home/HomeEntranceSize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

ENGINE_REGISTER_COMPONENT(HomeEntranceSize);

void HomeEntranceSize::read(eng::FieldReader& f) {
    f.readRef("rect", rect);
    f.readRef("verticalLayout", verticalLayout);
    f.read("gridSizeY", gridSizeY);
}

void HomeEntranceSize::onCreate() {
    if (!rect) rect = eng::refTo(eng::RectTransform::of(object()));
    if (!verticalLayout) verticalLayout = eng::refTo(object().getComponent<eng::VerticalLayoutGroup>());
}

float HomeEntranceSize::HeightFor(int n) const {
    float h = 0, spacing = 0;
    if (eng::VerticalLayoutGroup* v = verticalLayout.get()) {
        h = static_cast<float>(v->padding().top + v->padding().bottom);
        spacing = v->spacing();
    }
    // With gridSizeY 50, spacing 7.25 and no padding, one entrance gives 50, and three give
    // int(14.5) + 150 = 164.
    if (n == 1) h += static_cast<float>(gridSizeY);
    // Spacing truncates to whole units, as the layout's own rows do.
    if (n > 1) h += static_cast<float>(static_cast<int>(spacing * static_cast<float>(n - 1)) + n * gridSizeY);
    return h;
}

void HomeEntranceSize::UpdateSize() {
    // The fallback covers a call that comes before onCreate has filled rect.
    eng::RectTransform* r = rect ? rect.get() : eng::RectTransform::of(object());
    if (!r) return;
    int n = 0;
    for (const auto& child : r->object().children()) {
        if (child->activeSelf()) ++n;
    }
    r->setSizeDelta({r->sizeDelta().x, HeightFor(n)});
    // An empty column shows no background strip.
    if (auto* back = r->object().getComponent<eng::Image>()) back->setEnabled(n > 0);
}
