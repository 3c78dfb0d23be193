/*
 * Compares the objects lit in this update with those of the one before, using two vectors sorted
 * by address. Added objects are collected unsorted, then sorted and stripped of duplicates once
 * before the first comparison. Both message passes need both sets intact, so the swap that ends
 * the update has to come last.
 */
#include "game/light/Light2DEventManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/light/ILight2DReceiver.h"
#include "game/light/Light2DBase.h"

namespace Light2D {

Light2DEventManager::Light2DEventManager() {
    m_CurrentSet.reserve(16);
    m_PreviousSet.reserve(16);
}

void Light2DEventManager::Add(eng::SceneObject& go) {
    // Drops only repeats that arrive in a row, which keeps the vector short; A, A, B, A is stored
    // as A, B, A and Settle removes the last duplicate.
    if (!m_CurrentSet.empty() && m_CurrentSet.back().key == &go) return;
    m_CurrentSet.push_back({&go, go.ref()});
    m_Settled = false;
}

void Light2DEventManager::Settle() {
    if (m_Settled) return;
    std::sort(m_CurrentSet.begin(), m_CurrentSet.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    m_CurrentSet.erase(std::unique(m_CurrentSet.begin(), m_CurrentSet.end(),
                                   [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                       m_CurrentSet.end());
    m_Settled = true;
}

bool Light2DEventManager::Has(const std::vector<Entry>& set, const eng::SceneObject* key) {
    // The binary search relies on the set being sorted by key, so callers settle the current set
    // first.
    auto it = std::lower_bound(set.begin(), set.end(), key,
                               [](const Entry& e, const eng::SceneObject* k) { return e.key < k; });
    // A dead entry at the same address was another object.
    return it != set.end() && it->key == key && it->object.alive();
}

void Light2DEventManager::SendEnterMessage(Light2DBase& light) {
    Settle();
    for (size_t i = 0; i < m_CurrentSet.size(); ++i) {
        // The ref is asked anew at each step, because a receiver called earlier in the loop may
        // have destroyed this object.
        eng::SceneObject* o = m_CurrentSet[i].object.get();
        if (o && !Has(m_PreviousSet, m_CurrentSet[i].key)) Send(*o, light, true);
    }
}

void Light2DEventManager::SendExitMessage(Light2DBase& light) {
    Settle();
    for (size_t i = 0; i < m_PreviousSet.size(); ++i) {
        eng::SceneObject* o = m_PreviousSet[i].object.get();
        if (o && !Has(m_CurrentSet, m_PreviousSet[i].key)) Send(*o, light, false);
    }
}

void Light2DEventManager::Complete() {
    Settle();
    // The previous set is sorted because it was settled before the swap. Clearing keeps the
    // storage for the next update, and an empty set counts as settled.
    std::swap(m_CurrentSet, m_PreviousSet);
    m_CurrentSet.clear();
}

// Until Complete runs, this still answers for the update before, even from within a receiver.
bool Light2DEventManager::IsLit(const eng::SceneObject& go) const { return Has(m_PreviousSet, &go); }

int Light2DEventManager::litCount() const {
    int n = 0;
    for (const Entry& e : m_PreviousSet) n += e.object.alive();
    return n;
}

void Light2DEventManager::Send(eng::SceneObject& go, Light2DBase& light, bool enter) {
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < go.components().size(); ++i) {
        eng::Component* c = go.components()[i].get();
        auto* r = dynamic_cast<ILight2DReceiver*>(c);
        // A receiver under destruction is skipped before received is set, so an object with no
        // other one counts as having none.
        if (!r || c->isDestroying()) continue;
        received = true;
        if (enter)
            r->OnEnterLight2D(light);
        else
            r->OnExitLight2D(light);
    }
    if (!received) {
        // The key holds only the object's name, so objects with the same name share one report, as
        // do enter and exit.
        eng::Log::errorOnce("light2d.noreceiver:" + go.name(),
                            "object '" + go.name() + "' is touched by light '" + light.object().name() +
                                "' but has no " + (enter ? kEnterMessageName : kExitMessageName) + " receiver");
    }
}

}  // namespace Light2D
