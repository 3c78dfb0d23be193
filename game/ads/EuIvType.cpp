/*
 * Looks the name up by the enum's number, so 3 gives "ivBox" and 7 gives "7".
 */
#include "game/ads/EuIvType.h"

#include <array>

std::string ToString(EuIvType type) {
    static constexpr std::array<const char*, 4> kNames = {"ivTest", "ivFailed", "ivCoin", "ivBox"};
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= static_cast<int32_t>(kNames.size())) return std::to_string(i);
    return kNames[static_cast<size_t>(i)];
}
