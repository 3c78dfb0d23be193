#pragma once
// Shared do-nothing callbacks, passed wherever a caller wants no result.
// Each is built once, on first use, and the same object is handed out after.
#include <functional>

class ActionExtensions {
public:
    static const std::function<void()>& EmptyAction();
    static const std::function<void(float)>& EmptyActionFloat();
    static const std::function<void(bool)>& EmptyActionBool();
};
