#pragma once
// The font a language's texts use. The language manager holds one entry per
// language; DefaultFontName says which installed family fits each script.
#include <memory>
#include <string_view>

#include "engine/text/Font.h"
#include "game/ui/LanguageType.h"

struct LanguageFont {
    LanguageType languageType = LanguageType::English;
    std::shared_ptr<eng::Font> font;

    // Latin, Cyrillic and Vietnamese share the Latin family; the CJK
    // languages take their region's face; Thai and Arabic their own.
    static std::string_view DefaultFontName(LanguageType type);
};
