#include "game/data/U_Json.h"

#include <nlohmann/json.hpp>

std::optional<std::vector<JsonKVP>> U_Json::Convert2KeyValue(std::string_view json) {
    auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    std::vector<JsonKVP> out;
    out.reserve(doc.size());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        std::string text = v.is_string() ? v.get<std::string>()
                                         : v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out.push_back({it.key(), std::move(text)});
    }
    return out;
}
