#pragma once
// The speed-up purchase popup's three outcomes, handed over in one piece.
#include <functional>

struct PopupBuyPropArgs {
    static constexpr const char* CacheTag = "PopupBuyProp_Args";

    std::function<void()> close;
    std::function<void()> buyCoin;
    std::function<void()> buyAd;
};
