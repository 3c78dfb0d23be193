#include "game/data/DataTerms.h"

namespace {
DataTerms::Translator& translator() {
    static DataTerms::Translator t;
    return t;
}
}  // namespace

std::string DataTerms::Translate(std::string_view key) {
    auto& t = translator();
    return t ? t(key) : std::string(key);
}

void DataTerms::SetTranslator(Translator t) { translator() = std::move(t); }

std::string DataTerms::Format(std::string_view format, std::string_view arg) {
    std::string out;
    out.reserve(format.size() + arg.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += arg;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}
