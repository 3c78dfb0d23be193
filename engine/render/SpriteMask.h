#pragma once
// A shape that reveals sprites: renderers whose mask interaction is "visible
// inside" show only where some mask seen by the same camera covers them, "visible
// outside" only where none does. The shape is the mask sprite's geometry
// where its texture's alpha is above the cutoff (so a reshaped copy, like a
// light's, masks with its triangles). A mask itself is never drawn.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteMask : public Component {
public:
    ~SpriteMask() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // Texture alpha (0..1) above which a pixel belongs to the shape.
    float alphaCutoff() const { return cutoff_; }
    void setAlphaCutoff(float c) { cutoff_ = clamp01(c); }

    static const std::vector<SpriteMask*>& all() { return live().items(); }

    // Fields: sprite, alphaCutoff.
    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    static LiveList<SpriteMask>& live();

    std::shared_ptr<Sprite> sprite_;
    float cutoff_ = 0.2f;
    int slot_ = -1;
};

}  // namespace eng
