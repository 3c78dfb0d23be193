#pragma once
// Sizes the shop's camera so a tall phone shows the same width of the shop's
// world as the 1334:750 screen it was laid out on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

class ShopCameraPivot : public eng::Component {
public:
    static constexpr float NarrowAspect = 1.7888889f;  // long side over short side above which a screen is narrow
    static constexpr float LayoutAspect = 1.7786666f;  // 1334 / 750

    float size = 6.67f;
    eng::Ref<eng::Camera> targetCamera;  // the object's own camera when unset
    float sizeMagnification = 1;

    // The orthographic size on a view of that many pixels.
    static float SizeFor(float size, int width, int height);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onLateUpdate() override;

private:
    bool narrow_ = false;
};
