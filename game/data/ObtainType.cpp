#include "game/data/ObtainType.h"

std::string_view ObtainTypeExtensions::Name(ObtainType type) {
    switch (type) {
        case ObtainType::Default:
            return "Default";
        case ObtainType::Date:
            return "Date";
        case ObtainType::Level:
            return "Level";
        case ObtainType::HighScore_n:
            return "HighScore_n";
        case ObtainType::GiftBox:
            return "GiftBox";
        case ObtainType::Shop:
            return "Shop";
        case ObtainType::DailyGift:
            return "DailyGift";
        case ObtainType::ActivityLevel:
            return "ActivityLevel";
        case ObtainType::ActivityCoin:
            return "ActivityCoin";
        case ObtainType::ActivityRv:
            return "ActivityRv";
        case ObtainType::NotAvailable:
            return "NotAvailable";
    }
    return {};
}
