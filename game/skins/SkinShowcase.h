#pragma once
// What the skin menu asks of the screen behind it: wear a skin on the
// characters there, and bring the girl or the cat into view. The home screen
// fills it in; the menu keeps no pointer to the screen itself.
#include <functional>

struct SkinData;

struct SkinShowcase {
    std::function<void(const SkinData& skin, bool isGacha)> changeAvatar;
    std::function<void()> showAvatar;  // the girl
    std::function<void()> showCat;
};
