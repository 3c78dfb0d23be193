#pragma once
// Shows another light's reshaped sprite with this object's own sprite
// renderer: after every frame's updates it makes sure the light has updated,
// then takes over its sprite when that changed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace Light2D {

class Light2DBase;

class SpriteOfLight2D : public eng::Component {
public:
    eng::Ref<Light2DBase> source;

    // The sprite renderer on this object, looked up once; nullptr without one.
    eng::SpriteRenderer* spriteRenderer() const;

    // Fields: source (path of an object with a light).
    void read(eng::FieldReader& fields) override;
    void onLateUpdate() override;

private:
    mutable eng::Ref<eng::SpriteRenderer> m_Renderer;
};

}  // namespace Light2D
