#pragma once
// The revival popup's two outcomes, handed over in one piece.
#include <functional>

struct PopupRevivalArgs {
    static constexpr const char* CacheTag = "PopupRevival_Args";

    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};
