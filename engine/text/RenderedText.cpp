#include "engine/text/RenderedText.h"

namespace eng {

const TextImage& RenderedText::get(std::string_view text, const TextStyle& style) {
    if (valid_ && text == text_ && style == style_) return image_;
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

} // namespace eng
