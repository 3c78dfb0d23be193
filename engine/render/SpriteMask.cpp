/*
 * Keeps the enabled masks in a shared live list, joined on enable and left on disable or
 * destruction, and reads the sprite and cutoff from fields.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(SpriteMask);

SpriteMask::~SpriteMask() { live().remove(slot_); }

LiveList<SpriteMask>& SpriteMask::live() {
    static LiveList<SpriteMask> l;
    return l;
}

void SpriteMask::onEnable() { live().add(this, slot_); }
void SpriteMask::onDisable() { live().remove(slot_); }

void SpriteMask::read(FieldReader& f) {
    f.readAsset("sprite", sprite_);
    // Clamped here because the field is read straight into cutoff_, bypassing setAlphaCutoff.
    if (f.read("alphaCutoff", cutoff_)) cutoff_ = clamp01(cutoff_);
}

}  // namespace eng
