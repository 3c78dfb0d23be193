#pragma once
// Which trigger pairs touch, and the enter / stay / exit reports that follow
// from it. After each Box2D step the touching sensor contacts are collected
// into a sorted set of collider pairs and compared with the previous step's
// set; the differences and the stays are delivered once Box2D is unlocked.
//
// Callbacks may do anything: move, disable, destroy (deferred or at once),
// create colliders. Every report is checked against the current set just
// before it is delivered, and a collider that leaves ends its pairs at once
// (colliderLeaving), so a pair never gets stay after exit or exit twice.
#include <cstdint>
#include <vector>

class b2World;

namespace eng {

class Collider;

class TriggerTracker {
public:
    // Collects the touching pairs of `world` and delivers the reports.
    void afterStep(b2World& world);
    // `c` leaves the physics world: its pairs end now, with exits to both sides.
    void colliderLeaving(Collider& c);

    int pairCount() const { return static_cast<int>(current_.size()); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint64_t key;  // lower instance id in the high half
        Collider* a;   // lower instance id
        Collider* b;
        bool entered = false;  // enter was delivered, so exit is owed
    };
    struct Report {
        uint64_t key;
        Kind kind;
        Collider* a = nullptr;  // exits only: the pair is no longer in the set
        Collider* b = nullptr;
        bool pending = true;  // exits only: not yet delivered
    };

    static uint64_t keyOf(const Collider& a, const Collider& b);
    const Pair* find(uint64_t key) const;
    Pair* find(uint64_t key);
    void deliverPair(uint64_t key, Kind kind);
    void deliverExit(Collider& a, Collider& b);

    std::vector<Pair> current_;  // sorted by key
    std::vector<Pair> fresh_;    // scratch for the next set
    std::vector<Report> reports_;
    uint32_t removals_ = 0;  // bumped whenever pairs leave the set outside a step's compare
};

}  // namespace eng
