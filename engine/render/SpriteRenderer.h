#pragma once
// Draws a sprite at its object's transform, tinted, optionally mirrored about
// its pivot. Draw order within a camera: sorting layer value, then order in
// layer, then depth (farther, larger z, first), then creation order.
//
// A sprite with custom geometry (Sprite::setGeometry) draws its triangles
// instead of the quad. Mask interaction decides how sprite masks affect it:
// visible only inside the masks' shapes, only outside them, or unaffected.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }

    // The layer's value (see SortingLayers); 0 is "Default".
    int sortingLayer() const;
    // The layer's name, or "" for a value that has none.
    std::string sortingLayerName() const;
    // An unknown name keeps "Default" and is reported once.
    void setSortingLayer(std::string_view name);
    void setSortingLayerValue(int value);
    int sortingOrder() const { return order_; }
    void setSortingOrder(int order) { order_ = order; }

    MaskInteraction maskInteraction() const { return mask_; }
    void setMaskInteraction(MaskInteraction m) { mask_ = m; }

    // The sprite's rect in world space, as an axis-aligned box; empty without a sprite.
    Rect worldBounds() const;
    // Stable tie-break of the draw order.
    unsigned sequence() const { return seq_; }

    // Every enabled renderer, in no particular order.
    static const std::vector<SpriteRenderer*>& all() { return live().items(); }

    // Fields: sprite, color, flipX, flipY, sortingLayer (name or value),
    // sortingOrder, maskInteraction ("none", "visibleInside", "visibleOutside").
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    static LiveList<SpriteRenderer>& live();

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    std::string layerName_;  // set when the layer was given by name
    mutable int layerValue_ = 0;
    mutable unsigned layerVersion_ = 0;  // SortingLayers version layerValue_ was resolved at
    int order_ = 0;
    MaskInteraction mask_ = MaskInteraction::None;
    int slot_ = -1;
    unsigned seq_;
};

}  // namespace eng
