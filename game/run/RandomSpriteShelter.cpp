/*
 * Picks a random sprite from the list once, at creation, and puts it on the set renderer or else
 * on this object's own.
 */
#include "game/run/RandomSpriteShelter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/Random.h"

ENGINE_REGISTER_COMPONENT(RandomSpriteShelter);

void RandomSpriteShelter::read(eng::FieldReader& f) {
    f.readAssets("spriteArray", spriteArray);
    f.readRef("spriteRenderer", spriteRenderer);
}

void RandomSpriteShelter::onCreate() {
    eng::SpriteRenderer* r = spriteRenderer ? spriteRenderer.get() : getComponent<eng::SpriteRenderer>();
    // With no renderer or no sprites the object keeps its present look.
    if (!r || spriteArray.empty()) return;
    Random rng;
    r->setSprite(spriteArray[static_cast<size_t>(rng.Next(static_cast<int>(spriteArray.size())))]);
}
