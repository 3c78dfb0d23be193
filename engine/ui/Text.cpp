/*
 * Renders a string, fixed or translated from a term, to an image at canvas pixel scale and draws
 * it as one textured quad. Each draw goes through rendered, which refreshes the translation and
 * then compares a key of the inputs that shape the picture, so an unchanged label reuses its
 * image. The texture follows the image by version number. Pixel sizes return to canvas units
 * through the scale stored in the key.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Text);

const std::string& Text::text() const {
    refreshTerm();
    return text_;
}

void Text::setText(std::string_view s) {
    // A fixed string ends the link to a term; otherwise the next language change would overwrite
    // it.
    term_.clear();
    text_.assign(s);
}

void Text::setTerm(std::string key) {
    term_ = std::move(key);
    termVersion_ = 0;
    refreshTerm();
}

void Text::refreshTerm() const {
    // text_ caches the translation, which is fetched again only when the localization version
    // differs.
    if (term_.empty() || termVersion_ == Localization::version()) return;
    text_ = Localization::translate(term_);
    termVersion_ = Localization::version();
}

float Text::canvasScale() const {
    Canvas* c = Canvas::of(object());
    return c ? c->rasterScale() : 1.0f;
}

const TextImage& Text::rendered() {
    refreshTerm();
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Only what changes the picture is part of the key: a rectangle growing in
    // a tween must not cost renderings unless the text wraps or shrinks in it.
    Key k{text_,         font_.get(),  fontSize_,    (wrap_ || autoShrink_) ? r.w : 0, autoShrink_ ? r.h : 0,
          canvasScale(), lineSpacing_, minFontSize_, FontLibrary::fallbackVersion(),   wrap_,
          autoShrink_,   alignment_};
    // The key describes the inputs before shrinking, so a hit skips the shrink loop as well.
    if (keyValid_ && k == key_) return cache_.image();
    key_ = k;
    keyValid_ = true;
    TextStyle style;
    style.font = font_;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * k.scale)));
    style.maxWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(r.w * k.scale))) : 0;
    Vec2 f = anchorFraction(alignment_);
    style.align = f.x < 0.25f ? TextAlign::Left : (f.x > 0.75f ? TextAlign::Right : TextAlign::Center);
    style.lineSpacing = lineSpacing_;
    const TextImage* img = &cache_.get(text_, style);
    if (autoShrink_) {
        const int minPx = std::max(1, static_cast<int>(std::lround(minFontSize_ * k.scale)));
        auto fits = [&](const TextImage& i) {
            return i.width <= r.w * k.scale + 0.5f && i.height <= r.h * k.scale + 0.5f;
        };
        while (!fits(*img) && style.pixelSize > minPx) {
            // Integer steps of about a tenth: 28 goes to 25, 22, 19, 17, 15, 13, 11 and stops at a
            // minimum of 10. minPx is at least 1, so the loop ends.
            style.pixelSize = std::max(minPx, style.pixelSize * 9 / 10);
            img = &cache_.get(text_, style);
        }
    }
    return *img;
}

Vec2 Text::renderedSize() {
    const TextImage& img = rendered();
    float s = key_.scale > 0 ? key_.scale : 1;
    return {img.width / s, img.height / s};
}

void Text::draw(UiDrawContext& ctx) {
    const TextImage& img = rendered();
    if (!img.surface) return;
    if (!texture_ || textureVersion_ != cache_.version()) {
        // The texture is made from a copy so that cache_ keeps its own surface.
        texture_ = Texture::fromSurface(SDL_DuplicateSurface(img.surface.get()), "text");
        textureVersion_ = cache_.version();
    }
    if (!texture_) return;
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float s = key_.scale > 0 ? key_.scale : 1;
    Vec2 size{img.width / s, img.height / s};
    Vec2 f = anchorFraction(alignment_);
    // Centred text 120 wide in a 200-wide rectangle starts 40 in; at 260 wide it starts 30 before
    // the rectangle and overhangs both sides equally.
    Rect box{r.x + (r.w - size.x) * f.x, r.y + (r.h - size.y) * f.y, size.x, size.y};
    auto tex = drawTexture(texture_);
    ctx.drawQuad(object(), box, tex, Rect{0, 0, 1, 1}, drawColor(ctx, true));
}

void Text::read(FieldReader& f) {
    Graphic::read(f);
    std::string s;
    if (f.read("text", s)) text_ = s;
    // Comes after text so that a non-empty term replaces the fixed string.
    if (f.read("term", s)) setTerm(s);
    if (f.read("font", s)) font_ = s.empty() ? nullptr : Font::load(s);
    if (f.read("fontSize", fontSize_) && fontSize_ < 1) fontSize_ = 1;
    f.readEnum("alignment", alignment_);
    f.read("wrap", wrap_);
    f.read("lineSpacing", lineSpacing_);
    f.read("autoShrink", autoShrink_);
    f.read("minFontSize", minFontSize_);
}

}  // namespace eng
