#pragma once
// A headless player for the level run and the survival run. Each frame it looks at what a player
// sees — the cat rising or sinking, the question mark, the beam, the
// furniture and floors of the stage, the tutorial hint — and decides whether
// the finger is on the screen, which it sets through the input system's
// scripted pointer, the same path a finger takes. It never reads the found
// test's inputs (the girl's light flag, the cat's state, invincibility).
//
// Policy: while the cat is up or rising it looks for the nearest place
// ahead where a sitting girl would be shadowed from the cat's lamp by a
// shelter (rays from the lamp's searching position to her sitting outline,
// as the eye judges them), runs there and sits; while the beam is on and
// she is hidden it stays down, unless the beam has swung well clear of her
// path, when it dashes on to the next hiding place. Otherwise it runs.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class InputSystem;
class World;
}  // namespace eng
class Cat;
class Girl;
class GamingRun;
class MoveShelter;
class PingPongMoveShelter;
class Shelter;
class SinMoveShelter;
class SwitchFloor;
namespace eng {
class Collider;
}

class LevelBot {
public:
    enum class Policy {
        Player,    // the planner above
        NeverSit,  // runs all the time (the player who never hides)
    };

    LevelBot(eng::InputSystem& input, Policy policy = Policy::Player);

    // Looks at the run and sets the finger for the next frame.
    void Step(eng::World& world);

    // ---- what the play looked like
    int searchesSurvived() const { return searchesSurvived_; }
    // Smallest distance (world units) between the girl and the beam's lit
    // area while the cat searched; a large number when it never searched.
    float closestCall() const { return closestCall_; }
    bool holding() const { return holding_; }
    // Each search: how long before it began she had reached a spot that
    // hides her (the spare time), and the cover width where she sat through
    // it (CoverMeter: the stretch of spots around hers that stayed shadowed
    // all through the search, in seconds at the speed she ran before
    // sitting). Negative when not measured (she was not sitting hidden, or
    // moved during the search).
    struct SearchFigures {
        float spareSeconds = -1;
        float coverSeconds = -1;
    };
    const std::vector<SearchFigures>& searchFigures() const { return figures_; }
    // Prints the bot's view every n frames (0: never), for tuning levels.
    static inline int traceEvery = 0;

private:
    struct Box {
        eng::Vec2 min, max;
        bool rolling = false;          // a cart that rolls off once touched
        float swayLo = 0, swayHi = 0;  // how far a rocking shelter will be from here, back and on
    };

    void Decide(GamingRun& game, Girl& girl, Cat& cat);
    void Measure(eng::World& world, const Girl& girl, const Cat& cat);
    void SetHolding(bool on);
    // The girl's sitting outline moved `ahead` units forward (the stage
    // carries furniture that much closer).
    Box SittingBox(const Girl& girl, float ahead) const;
    Box StandingBox(const Girl& girl, float ahead) const;
    // The cat's lamp where it shines from while searching.
    eng::Vec2 LampAtSearch(const Cat& cat) const;
    // A sitting girl `ahead` units on would be shadowed from the lamp.
    bool HiddenAt(eng::World& world, const Girl& girl, const Cat& cat, float ahead) const;
    // Hidden there whichever way the shelter `s` swings.
    bool HiddenBehind(eng::World& world, const Girl& girl, const Cat& cat, const Box& s, float ahead) const;
    // She stands on a switch that is not pressed yet.
    bool OnUnpressedSwitch(eng::World& world, const Girl& girl) const;
    // The nearest distance ahead (up to `reach`) where she would be hidden; < 0 when none.
    float NearestHiding(eng::World& world, const Girl& girl, const Cat& cat, float reach) const;
    // Distance from the box to the lit part of the visible beam; large when dark.
    float BeamClearance(const Cat& cat, const Box& box) const;
    void CollectShelters(eng::World& world);
    // The stage's furniture and switches, looked up now and then (they are
    // made with the stage; lookups walk the whole world).
    void FindStageParts(eng::World& world);

    eng::InputSystem& input_;
    Policy policy_;
    bool holding_ = false;
    float lastBodyY_ = 0;
    bool sinking_ = false;
    bool wasSearching_ = false;
    bool questionSeen_ = false;
    int searchesSurvived_ = 0;
    float closestCall_ = 1e9f;
    float lastClearance_ = 1e9f;
    int lastPlanFrame_ = -1000;
    int beamSince_ = -1;               // frame the beam came on
    int pressedFallSwitchAt_ = -1000;  // frame a fall switch was pressed
    float plannedStop_ = -1;           // distance still to run before sitting; < 0 when no plan
    float lastGoalX_ = 0;
    std::vector<Box> shelters_;  // world outlines of the shelters, this frame
    eng::Ref<GamingRun> game_;   // the level run or the survival run
    struct ShelterPart {
        eng::Ref<Shelter> shelter;
        std::vector<eng::Ref<eng::Collider>> colliders;  // its solid outlines
        eng::Ref<MoveShelter> rolling;
        eng::Ref<PingPongMoveShelter> pingPong;
        eng::Ref<SinMoveShelter> sin;
    };
    std::vector<ShelterPart> shelterParts_;
    std::vector<eng::Ref<SwitchFloor>> switchParts_;
    int partsFoundAt_ = -1000;
    int blocksSeen_ = 0;  // survival: blocks placed when the parts were last looked up
    // ---- the figures being measured
    std::vector<SearchFigures> figures_;
    double coverSince_ = -1;  // time she first reached a hiding spot while the cat came up; < 0 before
    float runSpeed_ = 0;      // her speed in the last running frame
    bool measuring_ = false;  // a search is on
    bool movedInSearch_ = false;
    float coverLo_ = 0, coverHi_ = -1;  // the stretch still shadowed, relative to her
    float coverSpeed_ = 0;
};
