#pragma once
// Taps on the shop's world-space brand: when the pointer goes down, the
// collider under it is looked up through 2D physics; a free-coin brand on it
// (or on a parent of it) takes the tap.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

class ClickDetect_Shop : public eng::Component {
public:
    eng::Ref<eng::Camera> m_cam;  // the main camera when unset

    // What a tap at that view position hits; true when a brand took it.
    bool TapAt(eng::Vec2 screen);

    void read(eng::FieldReader& fields) override;
    void onUpdate() override;
};
