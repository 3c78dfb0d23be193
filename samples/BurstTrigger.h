#pragma once
// Fires the bursts of the particle system on its object: once after `delay`,
// then every `interval` seconds (0: once only), and on each click of an
// optional button. A fire restarts the system's cycle without clearing the
// particles still flying, so bursts overlap instead of cutting off.
//
// Fields: delay, interval, button (object path of a Button).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class ParticleSystem;
}  // namespace eng

class BurstTrigger : public eng::Component {
public:
    // Bursts fired so far.
    int fired() const { return fired_; }
    void fire();

    void read(eng::FieldReader& fields) override;
    void onStart() override;
    void onUpdate() override;

private:
    float delay_ = 0.2f;
    float interval_ = 2.0f;
    eng::Ref<eng::Button> button_;
    float wait_ = 0;
    bool armed_ = true;
    int fired_ = 0;
};
