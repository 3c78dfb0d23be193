#pragma once
// One analytics event property.
#include <string>

struct MixpanelKV {
    std::string key;
    std::string value;
};
