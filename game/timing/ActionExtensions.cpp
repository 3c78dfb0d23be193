/*
 * Hands out references to function-local statics that hold empty lambdas, so a returned callback
 * tests as set and calling it does nothing.
 */
#include "game/timing/ActionExtensions.h"

const std::function<void()>& ActionExtensions::EmptyAction() {
    static const std::function<void()> action = [] {};
    return action;
}

const std::function<void(float)>& ActionExtensions::EmptyActionFloat() {
    static const std::function<void(float)> action = [](float) {};
    return action;
}

const std::function<void(bool)>& ActionExtensions::EmptyActionBool() {
    static const std::function<void(bool)> action = [](bool) {};
    return action;
}
