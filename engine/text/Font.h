#pragma once
// A font face, opened at as many pixel sizes as the texts ask for. Loaded and
// cached by resource path "Fonts/<name>" (Resources::load<Font>): a font file
// bundled in the content wins, otherwise FontLibrary finds an installed one.
// A missing font answers nullptr with one logged warning; texts then fall back
// to the default font.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// SDL_ttf stays inside the engine.
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font {
public:
    Font(std::string name, std::filesystem::path file, long faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    long faceIndex() const { return faceIndex_; }
    // A "-Bold" family (the naming FontLibrary uses for weights).
    bool isBold() const { return name_.ends_with("-Bold"); }

    // The face at `pixels` height (clamped to 1..512); nullptr when the file
    // does not open. Owned by the Font.
    TTF_Font* atSize(int pixels);
    bool hasGlyph(char32_t cp);

    // By family name ("NotoSans") or resource path ("Fonts/NotoSans").
    static std::shared_ptr<Font> load(std::string_view nameOrPath);
    // Forgets which names were missing (after the search folders change).
    static void forgetMissing();

private:
    struct Sized {
        int pixels;
        TTF_Font* font;
        uint64_t lastUse;
    };
    std::string name_;
    std::filesystem::path file_;
    long faceIndex_;
    std::vector<Sized> sizes_;  // a few sizes; the least recently used is closed first
    uint64_t useClock_ = 0;
    bool broken_ = false;  // the file did not open; do not retry every frame
};

}  // namespace eng
