#pragma once
// The attribution record the native part reports back; members missing from
// its JSON stay empty.
#include <optional>
#include <string>
#include <string_view>

struct AdjustCallBack {
    std::string adjust_network;
    std::string adjust_creative;
    std::string adjust_adgroup;
    std::string adjust_adid;
    std::string adjust_clickLabel;
    std::string adjust_trackerName;
    std::string adjust_trackerToken;
    std::string adjust_campaign;
    std::string adjust_costType;
    std::string adjust_costAmount;
    std::string adjust_costCurrency;

    // nullopt when the text is not a JSON object. Non-string members are taken as their JSON text.
    static std::optional<AdjustCallBack> FromJson(std::string_view json);
};
