#pragma once
// Reshapes its object's sprite into a pie: a fan of triangles from the rect's
// centre over the arc fromAngle..toAngle (degrees, counter-clockwise from +x).
// Works on a copy of the sprite, so other renderers of the asset keep the quad.
//
// Fields: fromAngle, toAngle, segments, radius (fraction of the half size).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class PieShape : public eng::Component {
public:
    float fromAngle() const { return from_; }
    float toAngle() const { return to_; }
    void setArc(float fromDegrees, float toDegrees);
    int segments() const { return segments_; }
    void setSegments(int n) { segments_ = n < 1 ? 1 : n; }

    // Builds the geometry on the renderer's sprite now.
    void reshape();

    void read(eng::FieldReader& fields) override;
    void onCreate() override { reshape(); }

private:
    float from_ = 30;
    float to_ = 330;
    int segments_ = 48;
    float radius_ = 1;
    std::shared_ptr<eng::Sprite> own_;  // the copy this component reshapes
};
