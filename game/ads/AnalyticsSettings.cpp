/*
 * Reads the analytics settings from JSON and judges whether they suffice for sending. Load fetches
 * the text and passes it to Parse, which starts from the defaults and replaces only members that
 * are present and valid, with a warning for a wrong type or range. Problem is a separate question,
 * since well-formed settings can still lack an endpoint or token.
 */
#include "game/ads/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

bool IsWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

// Gives the first obstacle only; an empty result is what lets AnalyticsSender send.
std::string AnalyticsSettings::Problem() const {
    if (!enabled) return "analytics are turned off";
    if (endpoint.empty()) return "no endpoint";
    if (!IsWebAddress(endpoint)) return "the endpoint is not an http or https address";
    if (token.empty()) return "no project token";
    return {};
}

AnalyticsSettings AnalyticsSettings::Parse(std::string_view text, std::string* warnings) {
    AnalyticsSettings s;
#ifndef NDEBUG
    s.mirrorLog = true;  // developers see what would be sent
#endif
    auto warn = [&](const std::string& w) {
        if (warnings) *warnings += w + "\n";
    };
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warn("the analytics settings are not a JSON object");
        return s;
    }
    auto str = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_string())
                out = it->get<std::string>();
            else
                warn(std::string("'") + key + "' is not text");
        }
    };
    auto flag = [&](const char* key, bool& out) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_boolean())
                out = it->get<bool>();
            else
                warn(std::string("'") + key + "' is not true or false");
        }
    };
    // A bad value is not clamped: batchSize 51 keeps the default. The range is checked in 64 bits
    // before narrowing, since 4294967297 would typically become 1 as an int.
    auto number = [&](const char* key, int& out, int lo, int hi) {
        if (auto it = j.find(key); it != j.end()) {
            if (it->is_number_integer() && it->get<int64_t>() >= lo && it->get<int64_t>() <= hi)
                out = it->get<int>();
            else
                warn(std::string("'") + key + "' is not a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
        }
    };
    flag("enabled", s.enabled);
    str("endpoint", s.endpoint);
    str("token", s.token);
    // The lower bound matters: with 0, SendBatch would post empty batches and never shorten the
    // queue.
    number("batchSize", s.batchSize, 1, 50);
    number("maxQueued", s.maxQueued, 1, 100000);
    number("timeoutMs", s.timeoutMs, 1, 120000);
    number("retryBaseMs", s.retryBaseMs, 1, 3600000);
    number("retryMaxMs", s.retryMaxMs, 1, 86400000);
    number("lingerMs", s.lingerMs, 0, 60000);
    number("persistMs", s.persistMs, 0, 60000);
    number("exitBudgetMs", s.exitBudgetMs, 0, 10000);
    flag("mirrorLog", s.mirrorLog);
    while (!s.endpoint.empty() && s.endpoint.back() == '/') s.endpoint.pop_back();
    // The endpoint has lost its trailing slashes by now, as SendBatch appends "/track" or
    // "/engage".
    return s;
}

AnalyticsSettings AnalyticsSettings::Load() {
    std::string warnings;
    // A missing resource is read as "{}", which gives the defaults silently; empty text would
    // raise the warning about a non-object.
    const auto text = eng::Resources::loadText(kResource);
    AnalyticsSettings s = Parse(text ? *text : "{}", &warnings);
    if (!warnings.empty()) eng::Log::warn(std::string(kResource) + ": " + warnings.substr(0, warnings.size() - 1));
    return s;
}
