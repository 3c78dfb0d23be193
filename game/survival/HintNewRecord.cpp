/*
 * Plays the new-record banner across the screen and switches its object off when it has left. Show
 * can be called again at any moment and restarts the pass from the left.
 */
#include "game/survival/HintNewRecord.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/survival/RectTweens.h"

ENGINE_REGISTER_COMPONENT(HintNewRecord);

void HintNewRecord::read(eng::FieldReader& f) { f.readRef("rectTitle", rectTitle); }

// Both tests are needed: without a title the object is active but nothing plays.
bool HintNewRecord::IsShowing() const { return object().activeSelf() && seq_.isActive(); }

void HintNewRecord::Show() {
    // Killing the earlier pass also drops its final callback, which would otherwise hide the new
    // banner midway.
    seq_.kill();
    object().setActive(true);
    eng::RectTransform* title = rectTitle.get();
    if (!title) return;
    title->setAnchoredPosition({-1000, title->anchoredPosition().y});
    auto self = object().ref();
    seq_ = eng::Sequence::create();
    seq_.append(RectTweens::AnchorX(title, 0, 0.5f).setEase(eng::Ease::OutBack))
        .appendInterval(2)
        .append(RectTweens::AnchorX(title, 1000, 0.3f))
        .appendCallback([self] {
            if (eng::SceneObject* o = self.get()) o->setActive(false);
        });
    seq_.setTarget(self);
}
