#pragma once
// The three scrolling layers behind a stage, each made of tiles that together
// span 24 units and loop, and the two tinted sprites.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/run/ColorList.h"

namespace eng {
class SceneObject;
class SpriteRenderer;
}  // namespace eng

class Background : public eng::Component {
public:
    eng::Ref<eng::SceneObject> parentFront;
    eng::Ref<eng::SceneObject> parentMiddle;
    eng::Ref<eng::SceneObject> parentBack;
    eng::Ref<eng::SpriteRenderer> spriteBg;     // may be absent
    eng::Ref<eng::SpriteRenderer> spriteOther;  // may be absent
    ColorList color;

    // A tile that reaches this x jumps forward by the loop length.
    static constexpr float kWrapX = -8;
    static constexpr float kLoopLength = 24;

    // Front by speed, middle by 0.35 of it, back by 0.35².
    void Move(float speed);
    // The current level colour.
    void SetInitColor();
    // Tints both sprites at once.
    void ApplyColor(const ColorList& colorList);

    // Fields: parentFront, parentMiddle, parentBack, spriteBg, spriteOther (object paths).
    void read(eng::FieldReader& fields) override;

private:
    static void MoveLayer(eng::SceneObject* parent, float distance);
};
