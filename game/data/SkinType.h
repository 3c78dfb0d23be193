#pragma once
// Category of a skin, from its id's thousands group.
#include <cstdint>

enum class SkinType : int {
    None = 0,  // never produced by the category rule
    Cat = 1,   // 1000-1999 and every id outside the three ranges below
    Face = 2,  // 2000-2999, cat face items
    Hat = 3,   // 3000-3999, cat hats
    Girl = 4,  // 4000-4999
};

inline SkinType CategoryOfId(int32_t id) {
    int32_t k = id / 1000;
    return (k == 2 || k == 3 || k == 4) ? static_cast<SkinType>(k) : SkinType::Cat;
}
