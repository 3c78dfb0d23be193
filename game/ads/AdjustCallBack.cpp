/*
 * Turns the attribution JSON into a record without throwing: text that does not parse or is not an
 * object gives nullopt, and after that each known key is copied by itself, so an absent one does
 * not disturb the rest.
 */
#include "game/ads/AdjustCallBack.h"

#include <nlohmann/json.hpp>

std::optional<AdjustCallBack> AdjustCallBack::FromJson(std::string_view json) {
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // A null leaves its field empty; a number such as 1.5 arrives as "1.5".
    auto take = [&j](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        out = it->is_string() ? it->get<std::string>() : it->dump();
    };
    AdjustCallBack r;
    take("adjust_network", r.adjust_network);
    take("adjust_creative", r.adjust_creative);
    take("adjust_adgroup", r.adjust_adgroup);
    take("adjust_adid", r.adjust_adid);
    take("adjust_clickLabel", r.adjust_clickLabel);
    take("adjust_trackerName", r.adjust_trackerName);
    take("adjust_trackerToken", r.adjust_trackerToken);
    take("adjust_campaign", r.adjust_campaign);
    take("adjust_costType", r.adjust_costType);
    take("adjust_costAmount", r.adjust_costAmount);
    take("adjust_costCurrency", r.adjust_costCurrency);
    return r;
}
