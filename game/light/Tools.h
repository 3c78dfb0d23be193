#pragma once
// Small helpers shared by the light code.
#include "engine/core/Math.h"

namespace Light2D {

class Tools {
public:
    // The one factor that stands for a 2D scale: the smaller of x and y when
    // either is negative (a mirrored parent), otherwise the larger. z is ignored.
    static float GetScaleBase(eng::Vec3 lossyScale);
};

}  // namespace Light2D
