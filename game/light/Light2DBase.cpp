/*
 * Runs a light's update: put a private sprite copy on the renderer if needed, fit the object's
 * scale to the radius, let the sprite updater reshape the copy, then send messages about the
 * objects it found lit. The order matters, since the scale is set before the reshaping reads the
 * transform, and the messages use the results of that reshaping.
 */
#include "game/light/Light2DBase.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/light/Tools.h"

namespace Light2D {

Light2DBase::Light2DBase()
    : m_LightUpdater(std::make_unique<Light2DSpriteUpdater>()),
      m_EventManager(std::make_unique<Light2DEventManager>()) {}

Light2DBase::~Light2DBase() = default;

void Light2DBase::UpdateGeometry() {
    if (m_Updating) return;
    eng::World* w = object().world();
    int frame = w ? w->time().frameCount : 0;
    // Starting at -1 lets frame 0 through. The frame is recorded only after the messages are sent,
    // so until then m_Updating alone turns away a nested call.
    if (m_LastUpdateFrame >= frame) return;
    m_Updating = true;
    if (m_IsEnabled) {
        // Disabling put the source itself back on the renderer, so a fresh copy is needed before
        // reshaping. Without a source, the sprite the renderer already shows is adopted as one.
        SetSprite(m_SourceSprite ? m_SourceSprite : GetRendererSprite());
        m_IsEnabled = false;
    }
    // Catches a source replaced through setSprite since the last update; after the branch above
    // both pointers are equal, so no second copy is made.
    if (m_SourceSprite != m_AppliedSprite) SetSprite(m_SourceSprite);
    if (std::shared_ptr<eng::Sprite> s = GetRendererSprite()) {
        UpdateLightScale(*s);
        m_LightUpdater->UpdateLightSprite(transform(), *s, m_Properties);
    }
    if (sendEventMessage) SendEvetMessage();
    m_LastUpdateFrame = frame;
    m_Updating = false;
}

void Light2DBase::SetSprite(std::shared_ptr<eng::Sprite> sourceSprite) {
    m_SourceSprite = sourceSprite;
    SetRendererSprite(sourceSprite ? sourceSprite->copy() : nullptr);
    m_AppliedSprite = std::move(sourceSprite);
}

void Light2DBase::UpdateLightScale(const eng::Sprite& sprite) {
    eng::Rect b = sprite.bounds();
    float h = 0.5f * std::min(b.w, b.h);
    // A sprite without size cannot be fitted; the scale stays.
    if (!(h > 0)) return;
    // A radius of 10 and a half size of 2.5 give a scale of 4. If the parent's scale is (2, 1, 1)
    // and base is 1, the result becomes (2, 4, 4).
    float k = m_Properties.m_Radius / h;
    eng::Vec3 scale{k, k, k};
    if (const eng::SceneObject* parent = transform().parent()) {
        eng::Vec3 p = parent->lossyScale();
        float base = Tools::GetScaleBase(p);
        eng::Vec3 d = base != 0 && std::isfinite(base) ? eng::Vec3{p.x / base, p.y / base, p.z / base} : eng::Vec3{};
        // A parent axis scaled to 0 cannot be undone by division, so the light collapses to zero
        // scale.
        if (d.x == 0 || d.y == 0 || d.z == 0)
            scale = {0, 0, 0};
        else
            scale = {scale.x / d.x, scale.y / d.y, scale.z / d.z};
    }
    // A broken radius or parent scale would poison the whole subtree.
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) return;
    if (!(transform().localScale() == scale)) transform().setLocalScale(scale);
}

void Light2DBase::SendEvetMessage() {
    for (const auto& lit : m_LightUpdater->litObjects()) {
        if (eng::SceneObject* o = lit.get()) m_EventManager->Add(*o);
    }
    m_EventManager->SendEnterMessage(*this);
    m_EventManager->SendExitMessage(*this);
    m_EventManager->Complete();
}

void Light2DBase::read(eng::FieldReader& fields) {
    Component::read(fields);
    nlohmann::json props;
    if (fields.readJson("m_Properties", props)) {
        std::string error;
        // Settings stored before the bad one was met stay in place, and the remaining fields are
        // still read.
        if (!m_Properties.Read(props, error)) fields.error("field 'm_Properties': " + error);
    }
    fields.readAsset("m_SourceSprite", m_SourceSprite);
    fields.read("autoUpdate", autoUpdate);
    fields.read("sendEventMessage", sendEventMessage);
}

void Light2DBase::onEnable() { m_IsEnabled = true; }

void Light2DBase::onDisable() {
    // Give the renderer its picture back; before any update there is nothing to give.
    if (m_SourceSprite) SetRendererSprite(m_SourceSprite);
}

void Light2DBase::onLateUpdate() {
    if (autoUpdate) UpdateGeometry();
}

}  // namespace Light2D
