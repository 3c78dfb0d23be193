#include "game/economy/Wipes_PanelBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/ui/Canvas.h"
#include "game/timing/TimedCallbacks.h"

ENGINE_REGISTER_COMPONENT(Wipes_PanelBox);

void Wipes_PanelBox::read(eng::FieldReader& f) {
    f.readRef("lightRect", lightRect);
    f.read("fromValue", fromValue);
}

float Wipes_PanelBox::ScreenHeight() const {
    if (eng::Canvas* c = eng::Canvas::of(object())) return c->referenceResolution().y;
    return eng::Canvas::kReferenceResolution.y;
}

void Wipes_PanelBox::onStart() {
    TimedCallbacks::CallWaitForSeconds(*this, 3.0f, [this] { StartSweep(); });
}

void Wipes_PanelBox::StartSweep() {
    eng::RectTransform* light = lightRect.get();
    if (!light) return;
    const float x = light->anchoredPosition().x;
    light->setAnchoredPosition({x, fromValue});
    sequence = eng::Sequence::create();
    sequence.append(eng::anchorPosTo(*light, {x, -ScreenHeight()}, 0.6f).setEase(eng::Ease::Linear));
    sequence.append(eng::anchorPosTo(*light, {x, fromValue}, 0.35f).setEase(eng::Ease::Linear));
    sequence.appendInterval(5.0f);
    sequence.setLoops(-1).setTarget(light->ref<eng::RectTransform>());
}

void Wipes_PanelBox::onDestroy() { sequence.kill(); }
