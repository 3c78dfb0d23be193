/*
 * Removes coins left of world x 0 on revival; one exactly at 0 stays.
 */
#include "game/run/Coin.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(Coin);

void Coin::Continue() {
    if (transform().position().x < 0) world().destroy(&object());
}
