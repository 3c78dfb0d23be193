#pragma once
// A 2D light: a component that shows a sprite (its picture) and, after every
// frame's updates, reshapes its own copy of that sprite to the area it
// actually lights, cut off by the colliders on its layers. A light that sends
// notifications also tells each touched object when it enters or leaves the
// lit area (see ILight2DReceiver).
//
// The two kinds differ only in what shows the sprite: Light2DSource draws it
// with a sprite renderer, Light2DMask uses it as a sprite mask.
//
// The light sets its own local scale so that the sprite's half size covers
// its radius (undoing a parent's non-uniform scale); place it on an object of
// its own.
#include <memory>

#include "engine/core/Component.h"
#include "game/light/Light2DEventManager.h"
#include "game/light/Light2DProperties.h"
#include "game/light/Light2DSpriteUpdater.h"

namespace eng {
class Sprite;
}

namespace Light2D {

class Light2DBase : public eng::Component {
public:
    Light2DBase();
    ~Light2DBase() override;

    // The sprite the light's renderer shows now (its reshaped copy once updated).
    virtual std::shared_ptr<eng::Sprite> GetRendererSprite() const = 0;
    virtual void SetRendererSprite(std::shared_ptr<eng::Sprite> sprite) = 0;

    Light2DProperties& properties() { return m_Properties; }
    const Light2DProperties& properties() const { return m_Properties; }
    // The sprite the light is made from. Setting it only records it; the next
    // update puts a fresh copy on the renderer.
    virtual std::shared_ptr<eng::Sprite> sprite() const { return m_SourceSprite; }
    virtual void setSprite(std::shared_ptr<eng::Sprite> s) { m_SourceSprite = std::move(s); }
    std::shared_ptr<eng::Sprite> rendererSprite() const { return GetRendererSprite(); }

    float radius() const { return m_Properties.radius(); }
    void setRadius(float v) { m_Properties.setRadius(v); }
    float angle() const { return m_Properties.angle(); }
    void setAngle(float v) { m_Properties.setAngle(v); }
    float rotation() const { return m_Properties.rotation(); }
    void setRotation(float v) { m_Properties.setRotation(v); }
    int resolution() const { return m_Properties.resolution(); }
    void setResolution(int v) { m_Properties.setResolution(v); }
    int32_t layerMask() const { return m_Properties.layerMask(); }
    void setLayerMask(int32_t v) { m_Properties.setLayerMask(v); }

    // Update by itself after every frame's updates.
    bool autoUpdate = true;
    // Send enter/exit notifications (the lights that detect).
    bool sendEventMessage = false;

    // The light's update; at most once per frame, later calls do nothing.
    void UpdateGeometry();
    // Makes the light from `sourceSprite`: the renderer gets a copy of it
    // (the light never reshapes a shared sprite), or nothing.
    void SetSprite(std::shared_ptr<eng::Sprite> sourceSprite);

    const Light2DSpriteUpdater& updater() const { return *m_LightUpdater; }
    Light2DSpriteUpdater& updater() { return *m_LightUpdater; }
    const Light2DEventManager& eventManager() const { return *m_EventManager; }
    int lastUpdateFrame() const { return m_LastUpdateFrame; }

    // Fields: m_Properties ({m_Radius, m_Angle, m_Rotation, m_Resolution,
    // m_LayerMask}), m_SourceSprite (sprite path), autoUpdate, sendEventMessage.
    void read(eng::FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

protected:
    // Scales the light so that the sprite's half size covers the radius.
    void UpdateLightScale(const eng::Sprite& sprite);
    // Enter/exit notifications from the last computed results.
    void SendEvetMessage();

    Light2DProperties m_Properties;
    std::shared_ptr<eng::Sprite> m_AppliedSprite;  // the source whose copy the renderer shows
    std::shared_ptr<eng::Sprite> m_SourceSprite;
    int m_LastUpdateFrame = -1;
    std::unique_ptr<Light2DSpriteUpdater> m_LightUpdater;
    std::unique_ptr<Light2DEventManager> m_EventManager;
    bool m_IsEnabled = false;  // enabled since the last update: re-apply the sprite
    bool m_Updating = false;   // a receiver that forces an update mid-update gets nothing
};

}  // namespace Light2D
