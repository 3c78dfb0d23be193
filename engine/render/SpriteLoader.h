#pragma once
// Sprites from files, behind Resources::load<Sprite>("Sprites/girl"): tries
// "<path>.svg", then "<path>.png".
//
// SVG is how the art is authored: a document's user units are pixels at
// 100 pixels per unit (so a 100×100 document is one unit square) unless the
// root says otherwise. The rasteriser draws it at svgScale() times that size
// and the sprite's pixels-per-unit grows by the same factor, so a higher scale
// gives sharper pixels and the same size in the world. Optional attributes on
// the root element (ignored by the rasteriser):
//   data-ppu="100"        user units per local unit
//   data-pivot="0.5 0"    pivot, normalised, (0,0) = bottom-left
// A PNG is a sprite at 100 pixels per unit, pivot at its centre.
//
// A missing file, or one that does not decode, gives one logged warning and a
// placeholder sprite (Sprite::isPlaceholder()), never nullptr. So does a
// document whose raster would exceed kMaxRasterSide on a side (a few bytes
// can declare a 20000×20000 image), one that declares no size at all, and an
// SVG file above kMaxSvgFileBytes: nothing is rasterised for them.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace eng {

class SpriteLoader {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    static constexpr int kMaxRasterSide = 4096;
    static constexpr size_t kMaxSvgFileBytes = size_t(8) << 20;

    // The raster scale for SVG sprites loaded from now on (default 1); values
    // <= 0 are ignored. Cached sprites keep their scale.
    static void setSvgScale(float scale);
    static float svgScale();
    // The same, and art already loaded from files is redrawn at `scale` when
    // next drawn (read from the raster cache when drawn there before); its
    // size in the world stays. How many textures will be redrawn.
    static int rescaleArt(float scale);

    static std::shared_ptr<Sprite> load(std::string_view path);
    // An SVG document given as text; nullptr when it does not decode.
    static std::shared_ptr<Sprite> fromSvgText(std::string_view svg, std::string name, float scale);
    // Textures by the same paths (UI images that only need pixels); nullptr when missing.
    static std::shared_ptr<Texture> loadTexture(std::string_view path);
};

}  // namespace eng
