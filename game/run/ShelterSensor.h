#pragma once
// Hands the girl's contacts with a child trigger area to the sensor fall
// shelter above it (trigger reports reach only the collider's own object).
#include "engine/core/Component.h"

class ShelterSensor : public eng::Component {
public:
    void onTriggerStay(eng::Collider& other) override;
};
