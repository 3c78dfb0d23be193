#include "game/ui/RedPoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(RedPoint);

void RedPoint::onEnable() {
    if (!hasDefault_) {
        defaultPos = object().localPosition();
        hasDefault_ = true;
    }
    if (aniSeq.isActive()) return;
    object().setLocalPosition(defaultPos);
    aniSeq = eng::Sequence::create();
    aniSeq.append(eng::localMoveTo(object(), eng::Vec3{0, 10, 0}, 0.3f)
                      .setRelative(true)
                      .setEase(eng::Ease::InOutQuad)
                      .setLoops(6, eng::LoopType::Yoyo));
    aniSeq.appendInterval(2.5f);
    aniSeq.setLoops(-1).setTarget(object().ref());
}

void RedPoint::onDisable() {
    aniSeq.kill(true);
    aniSeq = {};
}
