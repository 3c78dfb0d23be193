#pragma once
// The mode-specific block inside the reward panel (level progress towards the
// next reward skin, or the survival score). The base shows nothing.
#include "engine/core/Component.h"

class PanelRewardDetial_Base : public eng::Component {
public:
    virtual void Show() {}
    virtual void UpdateValue() {}
};
