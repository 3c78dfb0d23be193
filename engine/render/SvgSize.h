#pragma once
// The pixel size the rasteriser gives an SVG document's root, read the way
// it reads it: width and height in user units ("40", "40px"), else the
// viewBox's size and aspect. Shared by the texture's rasterising and the
// sprite loader's deferred art, which must agree to the pixel.
#include <pugixml.hpp>

namespace eng::svg_size {

enum class Kind { Sized, Unsized };

// Sized: w and h (user units) are set. Unsized: other units or no size at all.
Kind of(const pugi::xml_node& root, float& w, float& h);

// Whole pixels at `scale`, at least 1 on a side: the size asked of the rasteriser.
int pixels(float userUnits, float scale);

// The raster the rasteriser returns when asked for pw×ph of a w×h document:
// it keeps the aspect with the smaller of the two scales and rounds up.
void rasterOf(float w, float h, int pw, int ph, int& outW, int& outH);

}  // namespace eng::svg_size
