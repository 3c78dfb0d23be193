#pragma once
// How far a light reaches. Only the world radius steers the rays; the other
// two describe the sprite the light is drawn with.
namespace eng {
class SceneObject;
class Sprite;
}  // namespace eng

namespace Light2D {

class Light2DRadius {
public:
    // Ray length in world units.
    float m_WorldRadius = 0;
    // Smaller side of the sprite's rect, pixels.
    float m_LocalRadius = 0;
    // Half the smaller side of the sprite's bounds, local units.
    float m_SpriteRadius = 0;

    // `radius` is in the light's units: a parent's scale applies, the light's
    // own scale (which only fits the sprite to the radius) does not.
    void Init(const eng::SceneObject& lightTransform, const eng::Sprite& sprite, float radius);
    float GetWorldRadius() const { return m_WorldRadius; }
};

}  // namespace Light2D
