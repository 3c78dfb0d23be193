#pragma once
// Lays out one generated level from its number: a difficulty that rises over
// the levels (with an easier start to every ten), a seed of its own, and a
// chain of encounters (a cat appearance with somewhere to hide from it)
// joined by running stretches with floors, coins, the dog and the present.
//
// The difficulty drives more than the length: the spare time (how long she
// sits in cover before the search begins) shrinks, cover narrows from pairs
// of furniture to single pieces, the number of gimmicks grows steadily (a
// budget spread over the level rather than independent rolls), and every
// gimmick's own setting moves along with it (dash strength, belt speed,
// honey, cart speed, sway, fall timing).
//
// Every appearance that searches is made survivable by construction: a spot
// where the sitting girl is shadowed is reachable at run speed with at least
// kMinSpare seconds left, its hidden stretch lasts at least kMinCoverSeconds
// at the speed she runs there for all its motion during the search, and
// nothing under or before it can carry her out (no belt under it, no dash pad
// before it). A sweeping search ends at a wide cancel area inside a row of
// tall furniture that hides her standing.
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/LevelParts.h"
#include "content/levels/LevelRandom.h"
#include "content/levels/LevelWriter.h"

class LevelDesigner {
public:
    static constexpr float kRunSpeed = 5;             // GameConfig's girl speed
    static constexpr float kMinSpare = 1.15f;         // seconds kept free for seeing the cat and sitting
    static constexpr float kMinCoverSeconds = 0.25f;  // as CoverMeter: about a reaction time

    // 0 … 1 for level n (11 … 100).
    static float Difficulty(int n);
    // The ramps along the curve, for difficulty d.
    static float SpareTarget(float d) { return 2.3f - 1.05f * d; }
    static int GimmickTarget(float d);
    static std::uint64_t Seed(int n) { return static_cast<std::uint64_t>(n) * 7919u + 17u; }

    explicit LevelDesigner(int n);
    nlohmann::ordered_json Build();

private:
    using Json = nlohmann::ordered_json;
    struct Cat {
        std::string type;
        Json fields;
        float warning = 0;  // seconds from the touch to the search
        float search = 0;   // seconds the search lasts
    };
    enum class Kind { Plain, Moving, Falling, FallSwitch, SwitchCart, Sweep, Feint, Sparrow, Honey, Slip };

    Cat ChooseCat(bool sweep);
    // The spare time this encounter aims at, and the distance from the
    // trigger to the first hidden foot position that gives it.
    float Spare();
    float Approach(const Cat& cat, float spare) const { return kRunSpeed * (cat.warning - spare); }
    // Each places its objects from the trigger at x and returns where the
    // running stretch after it may begin.
    float StaticShelter(float x, const Cat& cat, Kind extra);
    float MovingShelter(float x, const Cat& cat);
    float FallingShelter(float x, const Cat& cat);
    float FallSwitch(float x, const Cat& cat);
    float SwitchCart(float x, const Cat& cat);
    float Sweep(float x);
    float Feint(float x);
    float Encounter(float x, Kind kind);
    Kind ChooseEncounter(bool first, bool lastWasSweep);
    // Floors, coins, the dog, decorations and maybe the present between a and b;
    // returns the first x where the next trigger may stand.
    float Stretch(float a, float b, bool presentHere);
    void Coins(float x, int count, float y = 0.8f);
    // One gimmick from the budget, spread evenly over the slots still to come.
    bool TakeGimmick();

    int n_;
    float d_;
    LevelRandom rnd_;
    LevelWriter out_;
    int gimmicksLeft_ = 0;
    int slotsLeft_ = 0;
    Kind lastKind_ = Kind::Plain;
    int lastStretchKind_ = -1;
};
