#pragma once
// A one-shot effect object that removes itself once every particle of it
// (its own system and those below it, sub-emitters and trails included) has
// had time to die out, and then runs its callback.
#include <functional>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "game/timing/ActionExtensions.h"

class ParticleDestroyer : public eng::Component {
public:
    std::function<void()> callback = ActionExtensions::EmptyAction();

    void SetCallback(std::function<void()> action) { callback = std::move(action); }
    // How long the system's particles can live: start lifetime (its largest),
    // trails, duration, then death sub-emitters add and birth ones overlap.
    static float GetLifeTime(const eng::ParticleSystem* ps);
    // The longest of this object's systems.
    float LifeTime() const;

    void onStart() override;
};
