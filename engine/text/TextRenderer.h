#pragma once
// Turns a UTF-8 string into a picture: shaping with SDL_ttf and HarfBuzz (the
// script and direction set per run), bidirectional ordering by fribidi for
// Arabic mixed with Latin and digits, font fallback by script for characters
// the chosen font lacks, and line breaking at spaces, between ideographs and
// between Thai words (libthai). Glyphs are white on transparent so that colour is a
// tint at draw time and never costs a new rendering.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Font;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextStyle {
    std::shared_ptr<Font> font;  // null: the default font
    int pixelSize = 24;
    int maxWidth = 0;  // wrap width in pixels; 0 keeps each paragraph on one line
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool operator==(const TextStyle&) const = default;
};

struct TextImage {
    SurfacePtr surface;  // RGBA32; null for an empty text
    int width = 0, height = 0;
    int lineCount = 0;
    bool rtl = false;          // the first paragraph reads right to left
    bool placeholder = false;  // no font could draw it: an outlined box stands in
};

class TextRenderer {
public:
    static TextImage render(std::string_view text, const TextStyle& style);
    // The lines `text` breaks into under `style`, in reading order.
    static std::vector<std::string> wrapLines(std::string_view text, const TextStyle& style);
    // Renderings done since start-up (tests check that caches hold).
    static uint64_t renderCount();
};

}  // namespace eng
