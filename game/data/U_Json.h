#pragma once
// JSON helpers for analytics payloads.
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/JsonKVP.h"

class U_Json {
public:
    // The properties of a JSON object in document order: a string value
    // without quotes, a number or flag as its text, an object or array as its
    // compact JSON. nullopt when the text is not a JSON object.
    static std::optional<std::vector<JsonKVP>> Convert2KeyValue(std::string_view json);
};
