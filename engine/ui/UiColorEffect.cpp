/*
 * Recolours a graphic by multiplying its draw colour or, for a textured graphic in Fill mode, by
 * blending the pixels themselves towards the colour. A textured fill leaves the draw colour alone,
 * so the effect is not applied twice. The filled texture is reused until the source, colour or
 * factor changes.
 */
#include "engine/ui/UiColorEffect.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Texture.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(UiColorEffect);

Color UiColorEffect::applyToColor(Color c, bool textured) const {
    if (mode_ == UiColorEffectMode::Fill && textured) return c;
    // factor_ fades the multiplier from 1 to the colour: a channel of 0.5 at factor 0.5 multiplies
    // by 0.75.
    auto mix = [this](float ch) { return 1 + (ch - 1) * factor_; };
    return {c.r * mix(color_.r), c.g * mix(color_.g), c.b * mix(color_.b), c.a};
}

std::shared_ptr<Texture> UiColorEffect::applyToTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture || mode_ != UiColorEffectMode::Fill || factor_ <= 0) return texture;
    if (filled_ && sourceId_ == texture->id() && sourceVersion_ == texture->version() && madeColor_ == color_ &&
        madeFactor_ == factor_)
        return filled_;
    // Read without holding the pixels, so art can still be redrawn at another density.
    SDL_Surface* src = texture->pixelsForUpload();
    if (!src) return texture;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted copy has its own pixels, so the source's can go before the blend.
    texture->releasePixels();
    if (!copy) return texture;
    const float f = factor_;
    const float target[3] = {color_.r * 255.0f, color_.g * 255.0f, color_.b * 255.0f};
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + x * 4;
            // The fourth byte, alpha, stays, which keeps the shape. A value of 100 with target 200
            // and factor 0.25 becomes 125.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(p[k] + (target[k] - p[k]) * f));
        }
    }
    SDL_UnlockSurface(copy);
    filled_ = Texture::fromRaster(copy, texture->width(), texture->height(), texture->name() + "#fill");
    if (!filled_) return texture;
    filled_->setFilter(texture->filter());
    // Recorded only after success, so a failed attempt is tried again on the next call.
    sourceId_ = texture->id();
    sourceVersion_ = texture->version();
    madeColor_ = color_;
    madeFactor_ = factor_;
    return filled_;
}

void UiColorEffect::read(FieldReader& f) {
    f.readEnum("mode", mode_);
    f.read("color", color_);
    if (f.read("factor", factor_)) factor_ = clamp01(factor_);
}

}  // namespace eng
