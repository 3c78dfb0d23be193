#include "game/ui/LocalizedSprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/resources/Resources.h"

const LocalizedSprite* LocalizedSprite::Pick(const std::vector<LocalizedSprite>& list, LanguageType language) {
    const LocalizedSprite* english = nullptr;
    for (const auto& e : list) {
        if (e.languageType == language) return &e;
        if (e.languageType == LanguageType::English && !english) english = &e;
    }
    return english;
}

bool LocalizedSprite::ReadList(eng::FieldReader& fields, const char* key, std::vector<LocalizedSprite>& out) {
    nlohmann::json list;
    if (!fields.readJson(key, list)) return false;
    if (!list.is_array()) {
        fields.error(std::string("field '") + key + "': expected a list of {languageType, sprite}");
        return false;
    }
    out.clear();
    for (const auto& e : list) {
        if (!e.is_object() || !e.value("languageType", nlohmann::json()).is_number_integer() ||
            !e.value("sprite", nlohmann::json()).is_string()) {
            fields.error(std::string("field '") + key + "': an entry needs languageType (int) and sprite (path)");
            return false;
        }
        LocalizedSprite s;
        s.languageType = static_cast<LanguageType>(e["languageType"].get<int>());
        // A missing picture loads as the visible placeholder sprite.
        s.sprite = eng::Resources::load<eng::Sprite>(e["sprite"].get<std::string>());
        out.push_back(std::move(s));
    }
    return true;
}
