#pragma once
// One attribution event: its name and the token the attribution service gave it
// (empty: the event is not sent).
#include <string>

struct AdjustInfo {
    std::string code;
    std::string token;
};
