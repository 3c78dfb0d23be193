/*
 * Gathers the touching sensor contacts into a list sorted by key, merges it with the list of the
 * previous step, and calls the trigger hooks on both objects of each pair. The new set is swapped
 * in before the first hook runs, so when a hook makes a collider leave, colliderLeaving() edits
 * the same set that the remaining enters and stays are looked up in. Exits concern pairs already
 * out of the set and rely on life tokens instead.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

// The fixture's user data must hold a Collider pointer or 0; afterStep() skips fixtures where it
// is null.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

template <class Hook>
void guardedCall(Component& c, const char* name, Hook&& hook) {
    // An exception from a hook ends here, so the other components and the remaining reports still
    // get their turn.
    try {
        hook();
    } catch (const std::exception& e) {
        Log::error(c.typeName() + "." + name + " on '" + c.object().name() + "' threw: " + e.what());
    } catch (...) {
        Log::error(c.typeName() + "." + name + " on '" + c.object().name() + "' threw");
    }
}

// Calls the hook on every enabled component of self's object, passing
// `other`, for as long as alive() says both colliders are still there.
template <class Alive>
void deliverSide(int kind, Collider& self, Collider& other, Alive&& alive) {
    // Goes by index and reads the size again each round, because a hook may add or remove
    // components. alive() runs before self is touched, as the previous hook may have destroyed it.
    for (size_t i = 0; alive(); ++i) {
        SceneObject& o = self.object();
        // An object being deactivated has not switched all its components off yet.
        if (!o.activeInHierarchy() || i >= o.components().size()) return;
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled() || c->isDestroying()) continue;
        switch (kind) {
            case 0:
                guardedCall(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
                break;
            case 1:
                guardedCall(*c, "onTriggerStay", [&] { c->onTriggerStay(other); });
                break;
            default:
                guardedCall(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
                break;
        }
    }
}

}  // namespace

uint64_t TriggerTracker::keyOf(const Collider& a, const Collider& b) {
    // Same key for either argument order: ids 7 and 3 give lo 3 and hi 7, so the key is 3 * 2^32 +
    // 7 = 12884901895.
    auto lo = static_cast<uint32_t>(std::min(a.instanceId(), b.instanceId()));
    auto hi = static_cast<uint32_t>(std::max(a.instanceId(), b.instanceId()));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

const TriggerTracker::Pair* TriggerTracker::find(uint64_t key) const {
    // Needs current_ sorted by key: afterStep() sorts each new set, and the removal in
    // colliderLeaving() keeps the order.
    auto it =
        std::lower_bound(current_.begin(), current_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != current_.end() && it->key == key ? &*it : nullptr;
}

TriggerTracker::Pair* TriggerTracker::find(uint64_t key) {
    return const_cast<Pair*>(static_cast<const TriggerTracker*>(this)->find(key));
}

bool TriggerTracker::touching(const Collider& a, const Collider& b) const { return find(keyOf(a, b)) != nullptr; }

void TriggerTracker::afterStep(b2World& world) {
    fresh_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose bounding boxes merely overlap, hence the touching test.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b || a == b) continue;
        if (a->instanceId() > b->instanceId()) std::swap(a, b);
        fresh_.push_back({keyOf(*a, *b), a, b});
    }
    std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Colliders made of several fixtures touch through several contacts.
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 fresh_.end());

    reports_.clear();
    // Merges two sorted lists. With old keys 2, 5 and new keys 5, 9, pair 2 exits, 5 stays, and 9
    // gets an enter followed by a stay in the same step.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < fresh_.size()) {
        if (j == fresh_.size() || (i < current_.size() && current_[i].key < fresh_[j].key)) {
            const Pair& gone = current_[i++];
            if (gone.entered) reports_.push_back({gone.key, Kind::Exit, gone.a, gone.b});
        } else if (i == current_.size() || fresh_[j].key < current_[i].key) {
            reports_.push_back({fresh_[j].key, Kind::Enter});
            reports_.push_back({fresh_[j++].key, Kind::Stay});
        } else {
            // Carries over whether enter was delivered; a pair still waiting for it gets its enter
            // now.
            fresh_[j].entered = current_[i++].entered;
            reports_.push_back({fresh_[j].key, fresh_[j].entered ? Kind::Stay : Kind::Enter});
            if (!fresh_[j].entered) reports_.push_back({fresh_[j].key, Kind::Stay});
            ++j;
        }
    }
    current_.swap(fresh_);

    // Exits first, so that leaving one area and entering the next in the same
    // step reads as leave-then-enter.
    for (Report& r : reports_) {
        if (r.kind != Kind::Exit || !r.pending) continue;
        // Cleared before the hooks run, so a colliderLeaving() call made by one of them does not
        // send this exit again.
        r.pending = false;
        deliverExit(*r.a, *r.b);
    }
    for (const Report& r : reports_) {
        if (r.kind != Kind::Exit) deliverPair(r.key, r.kind);
    }
    reports_.clear();
}

void TriggerTracker::deliverPair(uint64_t key, Kind kind) {
    Pair* p = find(key);
    if (!p) return;
    // Set before the hooks: if the first side's hook removes a collider, colliderLeaving() already
    // sees that an exit is owed.
    if (kind == Kind::Enter) p->entered = true;
    // Copied out because a hook can shrink current_, after which p may point at another pair or
    // past the end.
    Collider* a = p->a;
    Collider* b = p->b;
    // While the pair is in the set, both colliders are in the world, so alive.
    // The set only shrinks through colliderLeaving, so look again only after one.
    uint32_t seen = removals_;
    bool there = true;
    auto still = [&] {
        if (there && seen != removals_) {
            seen = removals_;
            there = find(key) != nullptr;
        }
        return there;
    };
    int k = kind == Kind::Enter ? 0 : 1;
    deliverSide(k, *a, *b, still);
    deliverSide(k, *b, *a, still);
}

void TriggerTracker::deliverExit(Collider& a, Collider& b) {
    // The pair is out of the set already, so only the life tokens can tell.
    Ref<Collider> ra = refTo(&a), rb = refTo(&b);
    auto alive = [&] { return ra.alive() && rb.alive(); };
    deliverSide(2, a, b, alive);
    deliverSide(2, b, a, alive);
}

void TriggerTracker::colliderLeaving(Collider& c) {
    // Local list: exit callbacks may make further colliders leave.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ends;
    // Takes over exits that afterStep() has not reached yet, while their pointers still hold; its
    // loop then finds them no longer pending.
    for (Report& r : reports_) {
        if (r.kind == Kind::Exit && r.pending && (r.a == &c || r.b == &c)) {
            r.pending = false;
            ends.emplace_back(refTo(r.a), refTo(r.b));
        }
    }
    // All pairs of c leave the set before the first exit is delivered, so a nested call from a
    // hook does not find them again.
    auto it = std::remove_if(current_.begin(), current_.end(), [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        if (p.entered) ends.emplace_back(refTo(p.a), refTo(p.b));
        return true;
    });
    // One bump covers several pairs, as deliverPair() only checks whether the number differs.
    if (it != current_.end()) ++removals_;
    current_.erase(it, current_.end());
    for (auto& [a, b] : ends) {
        // An earlier exit hook may have destroyed either collider; the pair is then skipped for
        // both sides.
        if (a && b) deliverExit(*a, *b);
    }
}

}  // namespace eng
