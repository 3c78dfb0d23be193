#pragma once
// How FlyCoinMgr::Launch animates its coins.
#include <cstdint>

enum class EuFlyMoneyType : int32_t {
    none = 0,  // no coins; the end action runs at once
    linear = 1,
    linearRandom = 2,
    boom = 3,
    random = 4,
};
