#pragma once
// The scene layers of the run, in one place: physics contacts, the cat's
// event light and the cameras all filter by them.
#include <cstdint>

#include "engine/physics/PhysicsLayers.h"

struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int Girl = 8;
    static constexpr int Shelter = 9;
    static constexpr int Floor = 10;
    static constexpr int Trigger = 11;
    static constexpr int Coin = 12;
    static constexpr int LightBlocker = 13;
    static constexpr int Cat = 14;
    // Floor blocks, decorations and backgrounds: never on a light's layers.
    static constexpr int Stage = 15;

    // What the cat's event light casts against: the girl, everything that
    // hides her, the floors and the blockers that bound the beam.
    static constexpr int32_t EventLightMask =
        eng::layerBit(Girl) | eng::layerBit(Shelter) | eng::layerBit(Floor) | eng::layerBit(LightBlocker);
    // The visible beam is cut by the same outlines but not by the girl.
    static constexpr int32_t VisibleLightMask =
        eng::layerBit(Shelter) | eng::layerBit(Floor) | eng::layerBit(LightBlocker);
};
