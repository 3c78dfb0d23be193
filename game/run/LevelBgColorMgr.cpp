#include "game/run/LevelBgColorMgr.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "game/data/PrefsMgr.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(LevelBgColorMgr);

namespace {
bool parseColor(const nlohmann::json& v, eng::Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        unsigned long n = std::stoul(s.substr(1), nullptr, 16);
        if (s.size() == 7) n = (n << 8) | 0xff;
        auto byte = [n](int shift) { return static_cast<uint8_t>(n >> shift & 0xff); };
        out = eng::Color::rgba8(byte(24), byte(16), byte(8), byte(0));
        return true;
    }
    if (v.is_array() && v.size() == 4) {
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        return true;
    }
    return false;
}

void readColors(eng::FieldReader& f, const char* name, std::vector<ColorList>& out) {
    nlohmann::json list;
    if (!f.readJson(name, list)) return;
    if (!list.is_array()) {
        f.error(std::string("field '") + name + "': expected an array of {bg, other}");
        return;
    }
    out.clear();
    for (const auto& e : list) {
        ColorList c;
        if (!e.is_object() || !e.contains("bg") || !e.contains("other") || !parseColor(e["bg"], c.bg) ||
            !parseColor(e["other"], c.other)) {
            f.error(std::string("field '") + name + "': each entry needs the colours bg and other");
            return;
        }
        out.push_back(c);
    }
}
}  // namespace

void LevelBgColorMgr::read(eng::FieldReader& f) {
    readColors(f, "levelColorS", levelColorS);
    readColors(f, "survivalColors", survivalColors);
}

ColorList LevelBgColorMgr::GetColor_Survival(int index) {
    LevelBgColorMgr* mgr = Ins();
    if (!mgr || mgr->survivalColors.empty()) return {};
    const int count = static_cast<int>(mgr->survivalColors.size());
    return mgr->survivalColors[static_cast<size_t>(((index % count) + count) % count)];
}

ColorList LevelBgColorMgr::GetColor_Level_Prefs() {
    LevelBgColorMgr* mgr = Ins();
    if (!mgr || mgr->levelColorS.empty()) return {};
    const int count = static_cast<int>(mgr->levelColorS.size());
    int index = PrefsMgr::levelBgColorId();
    if (index >= count) index = count - 1;
    if (index < 1) index = 0;
    PrefsMgr::SetlevelBgColorId(index);
    return mgr->levelColorS[static_cast<size_t>(index)];
}

void LevelBgColorMgr::SetNextLevelBgColor() {
    LevelBgColorMgr* mgr = Ins();
    const int count = mgr ? static_cast<int>(mgr->levelColorS.size()) : 0;
    Random rng;
    PrefsMgr::SetlevelBgColorId(count > 0 ? rng.Next(count) : 0);
}
