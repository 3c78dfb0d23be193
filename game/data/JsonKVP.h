#pragma once
// One property of a JSON object as a pair of texts.
#include <string>

struct JsonKVP {
    std::string key;
    std::string value;

    bool operator==(const JsonKVP&) const = default;
};
