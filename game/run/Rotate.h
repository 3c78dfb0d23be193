#pragma once
// Turns its object clockwise by a fixed number of degrees every frame.
#include "engine/core/Component.h"

class Rotate : public eng::Component {
public:
    int speed = 2;

    void read(eng::FieldReader& fields) override;
    void onUpdate() override;
};
