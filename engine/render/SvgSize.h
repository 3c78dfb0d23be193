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

// Whole pixels at `scale`, at least 1 on a side.
int pixels(float userUnits, float scale);

}  // namespace eng::svg_size
