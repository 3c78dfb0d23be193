#pragma once
// Lays out one generated level from its number: a difficulty that rises over
// the levels (with an easier start to every ten), a seed of its own, and a
// chain of encounters (a cat appearance with somewhere to hide from it)
// joined by running stretches with floors, coins, the dog and the present.
//
// Every appearance that searches is made survivable by construction: a spot
// where the sitting girl lies wholly inside a shelter's outline is reachable
// at run speed before the light settles, with a reaction margin, and nothing
// under or before it can carry her out (no belt under it, no dash pad before
// it). A sweeping search ends at a wide cancel area inside a row of tall
// furniture that hides her standing.
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/LevelRandom.h"
#include "content/levels/LevelWriter.h"

class LevelDesigner {
public:
    static constexpr float kRunSpeed = 5;      // GameConfig's girl speed
    static constexpr float kReaction = 1.3f;   // seconds kept free for seeing the cat and sitting
    // The girl's boxes (Templates/Girl): sitting 0.8 wide centred 0.2 ahead
    // of her feet, standing 0.62 wide centred 0.02 ahead.
    static constexpr float kSitBack = 0.2f, kSitFront = 0.6f;
    static constexpr float kStandBack = 0.29f, kStandFront = 0.33f;

    // 0 … 1 for level n (11 … 100).
    static float Difficulty(int n);
    static std::uint64_t Seed(int n) { return static_cast<std::uint64_t>(n) * 7919u + 17u; }

    explicit LevelDesigner(int n);
    nlohmann::ordered_json Build();

private:
    struct Cat {
        std::string type;
        nlohmann::ordered_json fields;
        float warning = 0; // seconds from the touch to the search
    };
    Cat ChooseCat(bool sweep);
    // Each places its objects from the trigger at x and returns where the
    // running stretch after it may begin.
    float StaticShelter(float x, const Cat& cat);
    float MovingShelter(float x, const Cat& cat);
    float FallingShelter(float x, const Cat& cat);
    float FallSwitch(float x, const Cat& cat);
    float Sweep(float x);
    float Feint(float x);
    // Floors, coins, the dog, decorations and maybe the present between a and b;
    // returns the first x where the next trigger may stand.
    float Stretch(float a, float b, bool presentHere);
    void Coins(float x, int count, float y = 0.8f);

    int n_;
    float d_;
    LevelRandom rnd_;
    LevelWriter out_;
};
