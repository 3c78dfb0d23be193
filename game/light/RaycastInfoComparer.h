#pragma once
// Orders ray results by angle. A not-a-number angle sorts before every number,
// so sorting never breaks on bad input.
#include <cmath>

#include "game/light/RaycastInfo.h"

namespace Light2D {

struct RaycastInfoComparer {
    // -1, 0 or 1 as a's angle is before, equal to or after b's.
    static int Compare(const RaycastInfo& a, const RaycastInfo& b) {
        bool na = std::isnan(a.localAngle), nb = std::isnan(b.localAngle);
        if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
        return a.localAngle < b.localAngle ? -1 : (a.localAngle > b.localAngle ? 1 : 0);
    }
    bool operator()(const RaycastInfo& a, const RaycastInfo& b) const { return Compare(a, b) < 0; }
};

}  // namespace Light2D
