/*
 * Counts a wait down in scaled game time and restarts the object's particle system when it runs
 * out. Button clicks call the same restart but leave the countdown alone.
 */
#include "samples/BurstTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(BurstTrigger);

void BurstTrigger::read(eng::FieldReader& f) {
    f.read("delay", delay_);
    f.read("interval", interval_);
    f.readRef("button", button_);
}

void BurstTrigger::onStart() {
    wait_ = delay_;
    if (eng::Button* b = button_.get()) b->onClick.addListener(this, [this] { fire(); });
}

void BurstTrigger::onUpdate() {
    if (!armed_) return;
    wait_ -= world().time().scaledDeltaTime;
    if (wait_ > 0) return;
    fire();
    if (interval_ > 0) {
        // Adding keeps the overshoot, so the rhythm does not drift: -0.02 with an interval of 2
        // becomes 1.98.
        wait_ += interval_;
    } else {
        // Only the timer ends here; clicks still fire.
        armed_ = false;
    }
}

void BurstTrigger::fire() {
    auto* ps = getComponent<eng::ParticleSystem>();
    if (!ps) {
        eng::Log::warnOnce("burst:" + object().name(),
                           "BurstTrigger on '" + object().name() + "' has no particle system");
        // Leaves before the count, so fired_ covers actual restarts only.
        return;
    }
    // Stopping only ends emission; play then starts a new cycle whose bursts fire again.
    ps->stop(true, eng::ParticleSystem::StopBehavior::StopEmitting);
    ps->play();
    ++fired_;
}
