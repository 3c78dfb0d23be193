/*
 * Forwards a trigger contact to a SensorFallShelter found from the parent upwards.
 */
#include "game/run/ShelterSensor.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/run/SensorFallShelter.h"

ENGINE_REGISTER_COMPONENT(ShelterSensor);

void ShelterSensor::onTriggerStay(eng::Collider& other) {
    // The shelter on this object gets the report itself.
    if (getComponent<SensorFallShelter>()) return;
    if (eng::SceneObject* p = object().parent()) {
        // The collider is passed on unchecked, because the shelter itself tests whether it is the
        // girl's.
        if (auto* s = p->getComponentInParent<SensorFallShelter>()) s->onTriggerStay(other);
    }
}
