/*
 * Holds what is needed to place and order a sprite, and keeps the enabled renderers in a shared
 * live list that they leave on disable or destruction. A layer given by name is cached as a number
 * and looked up again when the SortingLayers version moves on. Fields are read through the same
 * layer setters that code uses, so both routes follow the same rules.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

namespace {
// Shared by all renderers, so a later construction gets a higher number and ties in draw order
// resolve the same way each frame.
unsigned gNextSeq = 1;
}

SpriteRenderer::SpriteRenderer() : seq_(gNextSeq++) {}

SpriteRenderer::~SpriteRenderer() { live().remove(slot_); }

LiveList<SpriteRenderer>& SpriteRenderer::live() {
    static LiveList<SpriteRenderer> l;
    return l;
}

void SpriteRenderer::onEnable() { live().add(this, slot_); }
void SpriteRenderer::onDisable() { live().remove(slot_); }

int SpriteRenderer::sortingLayer() const {
    // A layer set by number has an empty name and skips this, so table changes never alter it.
    if (!layerName_.empty() && layerVersion_ != SortingLayers::version()) {
        // The table changed since the name was resolved (layers set after loading).
        layerVersion_ = SortingLayers::version();
        // The name is kept even when it is not found, so a later table that contains it can still
        // resolve it.
        if (!SortingLayers::find(layerName_, layerValue_)) layerValue_ = 0;
    }
    return layerValue_;
}

std::string SpriteRenderer::sortingLayerName() const { return SortingLayers::nameOf(sortingLayer()); }

void SpriteRenderer::setSortingLayer(std::string_view name) {
    layerName_ = std::string(name);
    layerVersion_ = SortingLayers::version();
    if (!SortingLayers::find(name, layerValue_)) {
        layerValue_ = 0;
        Log::warnOnce("sorting-layer:" + layerName_, "unknown sorting layer '" + layerName_ + "'; using Default");
    }
}

void SpriteRenderer::setSortingLayerValue(int value) {
    // Clearing the name stops sortingLayer from overwriting this value on the next table change.
    layerName_.clear();
    layerValue_ = value;
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite_) return {};
    Rect b = sprite_->bounds();
    float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    // Mirroring about the pivot negates both edges and swaps them, keeping x0 <= x1: -1 and 3
    // become -3 and 1.
    if (flipX_) x0 = -std::exchange(x1, -x0);
    if (flipY_) y0 = -std::exchange(y1, -y0);
    const Affine2& m = object().localToWorld();
    // All four corners are needed, because under rotation any of them can be the extreme: a 2×2
    // square turned by 45 degrees needs a box about 2.83 wide.
    Vec2 c[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::read(FieldReader& f) {
    f.readAsset("sprite", sprite_);
    f.read("color", color_);
    f.read("flipX", flipX_);
    f.read("flipY", flipY_);
    f.read("sortingOrder", order_);
    nlohmann::json layer;
    // A value of another kind, such as 1.5, is reported and leaves the current layer as it was.
    if (f.readJson("sortingLayer", layer)) {
        if (layer.is_string())
            setSortingLayer(layer.get<std::string>());
        else if (layer.is_number_integer())
            setSortingLayerValue(layer.get<int>());
        else
            f.error("field 'sortingLayer': expected a layer name or value");
    }
    std::string mask;
    // Unrecognised text is reported and leaves mask_ unchanged.
    if (f.read("maskInteraction", mask)) {
        if (mask == "none")
            mask_ = MaskInteraction::None;
        else if (mask == "visibleInside")
            mask_ = MaskInteraction::VisibleInsideMask;
        else if (mask == "visibleOutside")
            mask_ = MaskInteraction::VisibleOutsideMask;
        else
            f.error("field 'maskInteraction': expected \"none\", \"visibleInside\" or \"visibleOutside\"");
    }
}

}  // namespace eng
