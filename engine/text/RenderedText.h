#pragma once
// Keeps the last rendering of a text and renders again only when the text or
// its style changed, so a label costs one rendering per change rather than one
// per frame (or when the fallback faces change). `version()` moves on each new rendering, so whoever turns the
// picture into a texture can follow it just as cheaply.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/TextRenderer.h"

namespace eng {

class RenderedText {
public:
    // The picture for text and style, rendered now only if either changed.
    const TextImage& get(std::string_view text, const TextStyle& style);
    const TextImage& image() const { return image_; }
    uint32_t version() const { return version_; }
    int renderCount() const { return renders_; }
    // Forgets the picture; the next get renders again.
    void clear();

private:
    std::string text_;
    TextStyle style_;
    TextImage image_;
    bool valid_ = false;
    uint32_t fallbackVersion_ = 0;  // FontLibrary's, when rendered
    uint32_t version_ = 0;
    int renders_ = 0;
};

}  // namespace eng
