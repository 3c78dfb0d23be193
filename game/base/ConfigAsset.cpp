/*
 * Copies values from one JSON object into variables the caller has already filled with defaults.
 * The constructor loads and parses, the get() overloads go through getAs, and finish() compares
 * the asset's keys with those looked up. So finish() has to come after the last get(), or valid
 * keys are logged as unknown.
 */
#include "game/base/ConfigAsset.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

ConfigAsset::ConfigAsset(const std::string& resourcePath) : path_(resourcePath), json_(nlohmann::json::object()) {
    auto text = eng::Resources::loadText(resourcePath);
    if (!text) {
        eng::Log::error("configuration asset '" + resourcePath + "' is missing; using defaults");
        return;
    }
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // catches.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::error("configuration asset '" + resourcePath + "' is not a JSON object; using defaults");
        return;
    }
    json_ = std::move(j);
    found_ = true;
}

template <class T>
void ConfigAsset::getAs(const char* key, T& out, bool (nlohmann::json::*test)() const noexcept, const char* kind) {
    auto it = json_.find(key);
    if (it == json_.end()) return;
    // Marked before the kind test, so a value of the wrong kind is not logged a second time by
    // finish().
    seen_[key] = true;
    if (!((*it).*test)()) {
        eng::Log::error(path_ + ": '" + key + "' must be " + kind);
        return;
    }
    out = it->get<T>();
}

void ConfigAsset::get(const char* key, bool& out) { getAs(key, out, &nlohmann::json::is_boolean, "a bool"); }
void ConfigAsset::get(const char* key, int& out) { getAs(key, out, &nlohmann::json::is_number_integer, "an integer"); }
// Takes integers too: 5 in the asset gives 5.0f, while the int overload refuses 5.0.
void ConfigAsset::get(const char* key, float& out) { getAs(key, out, &nlohmann::json::is_number, "a number"); }
void ConfigAsset::get(const char* key, std::string& out) { getAs(key, out, &nlohmann::json::is_string, "a string"); }

void ConfigAsset::finish() {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (!seen_.contains(it.key())) eng::Log::error(path_ + ": unknown field '" + it.key() + "'");
    }
}
