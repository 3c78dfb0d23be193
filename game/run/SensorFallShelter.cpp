/*
 * Starts one fall, either from the girl's contact or from a revival, with isFall as the latch that
 * both ways share. The movement itself is left to ShelterFall, whose routines run on this
 * component.
 */
#include "game/run/SensorFallShelter.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/physics/Collider.h"
#include "game/run/ShelterFall.h"

ENGINE_REGISTER_COMPONENT(SensorFallShelter);

namespace {
// Each later find overwrites the earlier one, and `found` stays as passed in when there is no
// trigger.
void lastTrigger(const eng::SceneObject& o, eng::Collider*& found) {
    for (auto* c : o.getComponents<eng::Collider>()) {
        if (c->isTrigger()) found = c;
    }
    for (const auto& ch : o.children()) lastTrigger(*ch, found);
}
}  // namespace

void SensorFallShelter::read(eng::FieldReader& f) {
    f.read("fallTime", fallTime);
    f.read("fallDelay", fallDelay);
    f.readRefs("shelterArray", shelterArray);
    f.readRefs("shelterAnimatorArray", shelterAnimatorArray);
}

void SensorFallShelter::FallObject() {
    if (isFall) return;
    // Set before Start and kept even if Start refuses the list, so further contacts do not try
    // again.
    isFall = true;
    ShelterFall::Start(*this, shelterArray, shelterAnimatorArray, fallTime, fallDelay);
}

eng::Collider* SensorFallShelter::Sensor() const {
    eng::Collider* found = nullptr;
    lastTrigger(object(), found);
    return found;
}

void SensorFallShelter::Continue() {
    if (isFall) return;
    eng::Collider* sensor = Sensor();
    // The test uses the world position, since the girl stands at x 0 and smaller values are behind
    // her.
    if (sensor && sensor->object().position().x < 0) FallObject();
}

void SensorFallShelter::onTriggerStay(eng::Collider& other) {
    if (other.object().name().find("Girl") == std::string::npos) return;
    FallObject();
}

void SensorFallShelter::onStart() { ShelterFall::Check(*this, shelterArray); }
