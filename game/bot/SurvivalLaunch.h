#pragma once
// Starts a survival run straight from the command line, for demos and bug
// reports: once the home screen is up it opens the survival run as the home
// screen's survival button does.
#include "engine/core/Component.h"

class SurvivalLaunch : public eng::Component {
public:
    // Places the request on a persistent object of its own.
    static SurvivalLaunch* Request();

    void onUpdate() override;
};
