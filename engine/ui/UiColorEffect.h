#pragma once
// Recolours the graphic on its object. Multiply tints by `color` (blended in
// by `factor`); Fill replaces the picture's colours by `color` (blended in by
// `factor`) while keeping its alpha, so factor 1 gives a flat silhouette. The
// graphic's own colour still multiplies the result.
//
// The filled picture is computed once per texture, colour and factor and
// kept, so a silhouette costs nothing per frame.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Texture;

enum class UiColorEffectMode { Multiply, Fill };

class UiColorEffect : public Component {
public:
    UiColorEffectMode mode() const { return mode_; }
    void setMode(UiColorEffectMode m) { mode_ = m; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float factor() const { return factor_; }
    void setFactor(float f) { factor_ = clamp01(f); }
    void set(UiColorEffectMode m, Color c, float f) {
        mode_ = m;
        color_ = c;
        factor_ = clamp01(f);
    }

    // The vertex colour under the effect. An untextured graphic counts as
    // white, so Fill then tints like Multiply.
    Color applyToColor(Color c, bool textured) const;
    std::shared_ptr<Texture> applyToTexture(const std::shared_ptr<Texture>& texture);

    void read(FieldReader& fields) override;

private:
    UiColorEffectMode mode_ = UiColorEffectMode::Multiply;
    Color color_ = Color::white();
    float factor_ = 1;
    // The last filled picture and what it was made from.
    std::shared_ptr<Texture> filled_;
    uint64_t sourceId_ = 0;
    uint32_t sourceVersion_ = 0;
    Color madeColor_{};
    float madeFactor_ = -1;
};

}  // namespace eng
