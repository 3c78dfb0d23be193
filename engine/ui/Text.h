#pragma once
// A UI label. The string is shaped and rendered by the text renderer at the
// canvas's pixel scale, once per change (text, font, size, rectangle width,
// canvas scale), and kept as a texture; colour, alpha, moves and scale tweens
// cost no new rendering.
//
// A text can follow a term key instead of a fixed string: it then shows the
// key's translation and changes with the language. Formats fill "{0}", "{1}".
// Without a font (or with a missing one) the default font draws.
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/RenderedText.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Font;

class Text : public Graphic {
public:
    const std::string& text() const;
    void setText(std::string_view s);
    template <class... A>
    void setFormat(std::string_view fmt, const A&... args) {
        setText(TextFormat::format(fmt, args...));
    }
    // "" for a plain string.
    const std::string& term() const { return term_; }
    void setTerm(std::string key);

    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    float fontSize() const { return fontSize_; }  // canvas units
    void setFontSize(float s) { fontSize_ = s > 1 ? s : 1; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    // Wrap at the rectangle's width (else each line runs on).
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Smaller sizes, down to minFontSize, until the text fits its rectangle.
    bool autoShrink() const { return autoShrink_; }
    void setAutoShrink(bool on, float minFontSize = 10) {
        autoShrink_ = on;
        minFontSize_ = minFontSize;
    }

    // The rendered picture for the current state (renders if needed).
    const TextImage& rendered();
    // Its size in canvas units.
    Vec2 renderedSize();
    // Renderings this text has made (a cache that holds makes one per change).
    int renderCount() const { return cache_.renderCount(); }

    void draw(UiDrawContext& ctx) override;
    void read(FieldReader& fields) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, width = 0, height = 0, scale = 0, lineSpacing = 0, minSize = 0;
        uint32_t fallbacks = 0;  // FontLibrary::fallbackVersion()
        bool wrap = false, shrink = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Key&) const = default;
    };
    float canvasScale() const;
    void refreshTerm() const;

    mutable std::string text_;
    std::string term_;
    mutable uint32_t termVersion_ = 0;
    std::shared_ptr<Font> font_;
    float fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool autoShrink_ = false;
    float minFontSize_ = 10;

    RenderedText cache_;
    Key key_;
    bool keyValid_ = false;
    std::shared_ptr<Texture> texture_;
    uint32_t textureVersion_ = 0;
};

}  // namespace eng
