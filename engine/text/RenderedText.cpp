/*
 * Holds a single picture, reused while text, style and fallback version all match; asking one
 * object for two texts in turn renders each time, so each label needs its own.
 */
#include "engine/text/RenderedText.h"

#include "engine/text/FontLibrary.h"

namespace eng {

const TextImage& RenderedText::get(std::string_view text, const TextStyle& style) {
    const uint32_t fallbacks = FontLibrary::fallbackVersion();
    if (valid_ && text == text_ && style == style_ && fallbackVersion_ == fallbacks) return image_;
    fallbackVersion_ = fallbacks;
    text_.assign(text);
    style_ = style;
    image_ = TextRenderer::render(text_, style_);
    valid_ = true;
    ++version_;
    ++renders_;
    return image_;
}

void RenderedText::clear() {
    valid_ = false;
    image_ = {};
}

}  // namespace eng
