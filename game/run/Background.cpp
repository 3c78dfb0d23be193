/*
 * Scrolls three layers of looping tiles at different rates and tints two sprites. Move shifts each
 * layer's children left by its share of the speed, and a tile at or past the wrap point rejoins on
 * the right; a missing parent or sprite is skipped.
 */
#include "game/run/Background.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/LevelBgColorMgr.h"

ENGINE_REGISTER_COMPONENT(Background);

namespace {
// The layer factors: front 1, middle 0.35, back 0.35² in single precision.
constexpr float kSpeedScaleFront = 1.0f;
constexpr float kSpeedScaleMiddle = 0.35f;
constexpr float kSpeedScaleBack = 0.122499995f;
}  // namespace

void Background::read(eng::FieldReader& f) {
    f.readRef("parentFront", parentFront);
    f.readRef("parentMiddle", parentMiddle);
    f.readRef("parentBack", parentBack);
    f.readRef("spriteBg", spriteBg);
    f.readRef("spriteOther", spriteOther);
}

void Background::MoveLayer(eng::SceneObject* parent, float distance) {
    if (!parent) return;
    for (const auto& tile : parent->children()) {
        eng::Vec3 p = tile->position();
        // The wrap adds whole loop lengths, so the overshoot is kept and the tiles stay evenly
        // spaced: from -7.9, a distance of 0.2 gives -8.1 and then 15.9.
        p.x -= distance;
        while (p.x <= kWrapX) p.x += kLoopLength;
        tile->setPosition(p);
    }
}

void Background::Move(float speed) {
    MoveLayer(parentFront.get(), speed * kSpeedScaleFront);
    MoveLayer(parentMiddle.get(), speed * kSpeedScaleMiddle);
    MoveLayer(parentBack.get(), speed * kSpeedScaleBack);
}

void Background::SetInitColor() { ApplyColor(LevelBgColorMgr::GetColor_Level_Prefs()); }

void Background::ApplyColor(const ColorList& colorList) {
    // Stored even when neither sprite is there to take it.
    color = colorList;
    if (auto* s = spriteBg.get()) s->setColor(color.bg);
    if (auto* s = spriteOther.get()) s->setColor(color.other);
}
