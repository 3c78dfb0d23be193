#pragma once
// Translation of term keys for the data layer's display texts (skin and
// activity names, obtain conditions). The localization service installs its
// lookup here; until then a key translates to itself.
#include <functional>
#include <string>
#include <string_view>

class DataTerms {
public:
    using Translator = std::function<std::string(std::string_view key)>;

    static std::string Translate(std::string_view key);
    // An empty translator restores the identity.
    static void SetTranslator(Translator translator);
    // Replaces every "{0}" in `format` by `arg`.
    static std::string Format(std::string_view format, std::string_view arg);
};
