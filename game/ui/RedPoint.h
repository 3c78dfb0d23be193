#pragma once
// A badge that bobs up and down to say "something new here": six quick hops,
// then a rest of 2.5 s, forever, from the place it had when first shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

class RedPoint : public eng::Component {
public:
    eng::Vec3 defaultPos{};
    eng::Sequence aniSeq;

    void onEnable() override;
    void onDisable() override;

private:
    bool hasDefault_ = false;
};
