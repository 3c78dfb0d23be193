#include "game/data/JsonHelper.h"

#include <cmath>
#include <limits>

#include "game/util/StringExtensions.h"

const nlohmann::json* JsonHelper::Fields::find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void JsonHelper::Fields::fail(const char* key, const char* expected) const {
    throw Error("row " + std::to_string(row_) + ", field \"" + key + "\": expected " + expected);
}

void JsonHelper::Fields::Int(const char* key, int32_t& field) const {
    const nlohmann::json* v = find(key);
    if (!v) return;
    if (!v->is_number_integer()) fail(key, "an integer");
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) fail(key, "a 32-bit integer");
        field = int32_t(u);
        return;
    }
    auto s = v->get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max())
        fail(key, "a 32-bit integer");
    field = int32_t(s);
}

void JsonHelper::Fields::Float(const char* key, float& field) const {
    const nlohmann::json* v = find(key);
    if (!v) return;
    if (!v->is_number()) fail(key, "a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(key, "a number in float range");
    field = float(d);
}

void JsonHelper::Fields::Require(bool ok, const char* key, const char* expected) const {
    if (!ok) fail(key, expected);
}

void JsonHelper::Fields::Bool(const char* key, bool& field) const {
    const nlohmann::json* v = find(key);
    if (!v) return;
    if (!v->is_boolean()) fail(key, "true or false");
    field = v->get<bool>();
}

void JsonHelper::Fields::Text(const char* key, std::string& field) const {
    const nlohmann::json* v = find(key);
    if (!v) return;
    if (v->is_null()) return;
    if (!v->is_string()) fail(key, "a text");
    field = v->get<std::string>();
}

void JsonHelper::Fields::IdList(const char* key, std::string& text, std::vector<int32_t>& ids) const {
    Text(key, text);
    ids.clear();
    if (text.find_first_not_of(" \t") == std::string::npos) return;
    try {
        auto list = StringExtensions::ToIntList(text);
        ids.assign(list.begin(), list.end());
    } catch (const std::exception&) {
        fail(key, "comma-separated ids");
    }
}
