#include "game/ui/LanguageFont.h"

std::string_view LanguageFont::DefaultFontName(LanguageType type) {
    switch (type) {
        case LanguageType::ChineseTraditional:
            return "NotoSansCJKtc";
        case LanguageType::Japanese:
            return "NotoSansCJKjp";
        case LanguageType::Korean:
            return "NotoSansCJKkr";
        case LanguageType::Thai:
            return "NotoSansThai";
        case LanguageType::Arabic:
            return "NotoSansArabic";
        default:
            return "NotoSans";
    }
}
