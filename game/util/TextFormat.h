#pragma once
// Invariant-culture integer formatting shared by the text helpers
// (platform-notes §3): "{0:D<n>}" zero-pads the magnitude to at least n
// digits with the minus sign in front; "{0:#,0}" puts ',' between groups of
// three digits. Never depends on the C or C++ locale.
#include <cstdint>
#include <string>

class TextFormat {
public:
    // "{0:D<width>}": D(5, 2) = "05", D(-5, 2) = "-05", D(123, 2) = "123".
    static std::string D(std::int64_t value, int width);
    // "{0:#,0}": 1234567 → "1,234,567", -1234 → "-1,234".
    static std::string GroupedDigits(std::int64_t value);
};
