/*
 * Picks one signed factor from a scale: (-1, 2) gives -1, (1, 2) gives 2.
 */
#include "game/light/Tools.h"

#include <algorithm>

namespace Light2D {

float Tools::GetScaleBase(eng::Vec3 s) {
    if (s.x < 0 || s.y < 0) return std::min(s.x, s.y);
    return std::max(s.x, s.y);
}

}  // namespace Light2D
