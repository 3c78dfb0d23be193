#pragma once
// Bool helpers.

class BoolExtensions {
public:
    // 1 for true, 0 for false.
    static constexpr int ToInt(bool b) { return b ? 1 : 0; }
    // +1 for true, −1 for false.
    static constexpr int ToIntPlusMinus(bool b) { return b ? 1 : -1; }
};
