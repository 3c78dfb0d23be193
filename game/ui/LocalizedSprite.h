#pragma once
// A picture for one language, in the lists of LocalizedImage and
// LocalizedSpriteRenderer.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/ui/LanguageType.h"

namespace eng {
class FieldReader;
}

struct LocalizedSprite {
    LanguageType languageType = LanguageType::English;
    std::shared_ptr<eng::Sprite> sprite;

    // The entry of `language`, else the English one; nullptr when neither exists.
    static const LocalizedSprite* Pick(const std::vector<LocalizedSprite>& list, LanguageType language);
    // Reads [{"languageType": 4, "sprite": "UI/title_ja"}, ...] from `key`.
    static bool ReadList(eng::FieldReader& fields, const char* key, std::vector<LocalizedSprite>& out);
};
