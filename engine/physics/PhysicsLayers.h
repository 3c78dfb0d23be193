#pragma once
// Physics layers are the object's layer, 0..31. Queries take a 32-bit mask of
// layers (bit n = layer n); -1 means every layer. Box2D's own filter bits are
// only 16 wide, so layers are filtered by the engine, never by Box2D.
#include <cstdint>

namespace eng {

constexpr int kLayerCount = 32;
constexpr int32_t kAllLayers = -1;

// Layers outside 0..31 count as layer 0.
constexpr int clampLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }

constexpr bool inLayerMask(int layer, int32_t mask) {
    return ((static_cast<uint32_t>(mask) >> clampLayer(layer)) & 1u) != 0;
}

constexpr int32_t layerBit(int layer) { return static_cast<int32_t>(1u << clampLayer(layer)); }

}  // namespace eng
