#pragma once
// The named sorting layers, back to front. A layer's value is its position
// relative to "Default", which is always 0: layers listed before it are
// negative, after it positive. Renderers sort by value first.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
public:
    // Back to front; "Default" is added at the front when missing.
    static void set(std::vector<std::string> names);
    static const std::vector<std::string>& names();
    // The value of a named layer; false when there is no such layer.
    static bool find(std::string_view name, int& value);
    // The name of a value, or "" when no layer has it.
    static std::string nameOf(int value);
    // Bumped by set(), so holders of resolved values can resolve again.
    static unsigned version();
};

}  // namespace eng
