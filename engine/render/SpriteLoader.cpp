#include "engine/render/SpriteLoader.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

float gSvgScale = 1.0f;

bool readFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Reads up to `n` numbers separated by spaces or commas; how many were read.
int readNumbers(std::string_view s, float* out, int n) {
    int count = 0;
    const char* p = s.data();
    const char* e = s.data() + s.size();
    while (p < e && count < n) {
        while (p < e && (*p == ' ' || *p == ',')) ++p;
        auto [next, ec] = std::from_chars(p, e, out[count]);
        if (ec != std::errc{}) break;
        p = next;
        ++count;
    }
    return count;
}

struct SvgMeta {
    float ppu = SpriteLoader::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
};

SvgMeta readMeta(std::string_view svg, const std::string& name) {
    SvgMeta m;
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size())) return m;
    pugi::xml_node root = doc.child("svg");
    float v[2];
    if (auto a = root.attribute("data-ppu")) {
        if (readNumbers(a.value(), v, 1) == 1 && v[0] > 0) m.ppu = v[0];
        else Log::warnOnce("svg-ppu:" + name, "sprite '" + name + "': bad data-ppu '" + a.value() + "'");
    }
    if (auto a = root.attribute("data-pivot")) {
        if (readNumbers(a.value(), v, 2) == 2) m.pivot = {v[0], v[1]};
        else Log::warnOnce("svg-pivot:" + name, "sprite '" + name + "': bad data-pivot '" + a.value() + "'");
    }
    return m;
}

std::shared_ptr<Sprite> missing(std::string_view path, const char* why) {
    std::string p(path);
    Log::warnOnce("sprite:" + p, "sprite '" + p + "' " + why + "; showing a placeholder");
    return Sprite::placeholder(p);
}

const bool kRegistered [[maybe_unused]] = [] {
    Resources::registerLoader<Sprite>([](std::string_view p) { return SpriteLoader::load(p); });
    Resources::registerLoader<Texture>([](std::string_view p) { return SpriteLoader::loadTexture(p); });
    return true;
}();

} // namespace

void SpriteLoader::setSvgScale(float scale) {
    if (scale > 0) gSvgScale = scale;
}
float SpriteLoader::svgScale() { return gSvgScale; }

std::shared_ptr<Sprite> SpriteLoader::fromSvgText(std::string_view svg, std::string name, float scale) {
    auto tex = Texture::fromSvg(svg, scale, name);
    if (!tex) return nullptr;
    SvgMeta meta = readMeta(svg, name);
    auto s = Sprite::create(std::move(tex), meta.pivot, meta.ppu * scale);
    s->setName(std::move(name));
    return s;
}

std::shared_ptr<Sprite> SpriteLoader::load(std::string_view path) {
    auto file = Resources::resolve(path, {".svg", ".png"});
    if (file.empty()) return missing(path, "not found");
    if (file.extension() == ".svg") {
        std::string text;
        if (!readFile(file, text)) return missing(path, "cannot be read");
        auto s = fromSvgText(text, std::string(path), gSvgScale);
        return s ? s : missing(path, "does not decode");
    }
    auto tex = Texture::loadImage(file);
    if (!tex) return missing(path, "does not decode");
    auto s = Sprite::create(std::move(tex), {0.5f, 0.5f}, kDefaultPixelsPerUnit);
    s->setName(std::string(path));
    return s;
}

std::shared_ptr<Texture> SpriteLoader::loadTexture(std::string_view path) {
    auto file = Resources::resolve(path, {".svg", ".png"});
    if (file.empty()) return nullptr;
    if (file.extension() == ".svg") {
        std::string text;
        if (!readFile(file, text)) return nullptr;
        return Texture::fromSvg(text, gSvgScale, std::string(path));
    }
    return Texture::loadImage(file);
}

} // namespace eng
