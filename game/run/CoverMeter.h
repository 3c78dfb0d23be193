#pragma once
// Whether the sitting girl is shadowed from the cat's lamp, and over how long
// a stretch of the floor that holds: the measure the level bot plays by and
// the level checks hold every search to.
//
// Rays go from the lamp to points a little outside her outline; a shelter's
// solid collider stops them (a trigger or a sparrow, which takes off when the
// cat looks, does not). "Cover width" is the length of the stretch of her
// foot positions in which she stays hidden, turned into time at the speed she
// runs there: the window a player has for putting the finger down.
#include "engine/core/Math.h"

namespace eng {
class PhysicsWorld;
}

class CoverMeter {
public:
    // The least cover width a person can use: about a reaction time.
    static constexpr float kMinCoverSeconds = 0.25f;
    // The girl's sitting outline relative to her feet (Templates/Girl).
    static constexpr eng::Vec2 kSitSize{0.75f, 1.05f}, kSitOffset{0.12f, 0.52f};
    // The lamp's searching place relative to her feet: straight above her
    // (the cat's pivot is the girl's x, 4.5 above her feet; body at 1.7, lamp 0.58 over it).
    static constexpr eng::Vec2 kLampAtSearch{0.0f, 6.78f};

    struct Stretch {
        float from = 0, to = 0;  // foot positions, relative to where it was measured
        float Length() const { return to > from ? to - from : 0.0f; }
    };

    CoverMeter(eng::PhysicsWorld& physics, eng::Vec2 sitSize = kSitSize, eng::Vec2 sitOffset = kSitOffset)
        : physics_(physics), sitSize_(sitSize), sitOffset_(sitOffset) {}

    // She sits with her feet at `feet`, the lamp at `lamp` (world places);
    // `radius` is how far the lamp reaches (points beyond it are dark).
    bool Hidden(eng::Vec2 feet, eng::Vec2 lamp, float radius = 1e9f) const;
    // The stretch of foot positions around `feet` (the lamp moving along with
    // her, as it does over the scrolling stage) in which she is hidden, found
    // in `step` units within `span` either side; empty when she is not hidden there.
    Stretch HiddenStretch(eng::Vec2 feet, eng::Vec2 lamp, float span = 3.0f, float step = 0.02f,
                          float radius = 1e9f) const;

private:
    eng::PhysicsWorld& physics_;
    eng::Vec2 sitSize_, sitOffset_;
};
