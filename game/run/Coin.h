#pragma once
// A coin on the stage. The girl picks it up by touching an object named
// "coinGame" on or below it, and then destroys the coin's object.
#include "engine/core/Component.h"
#include "game/run/IContinueInitializer.h"

class Coin : public eng::Component, public IContinueInitializer {
public:
    // Revival hook: a coin the girl has already passed (world x below 0) goes.
    void Continue() override;
};
