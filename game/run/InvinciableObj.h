#pragma once
// A mark of the speed-up prop's invincibility on one pose of the girl's
// avatar: shown while she is invincible.
#include "engine/core/Component.h"

class InvinciableObj : public eng::Component {
public:
    void Show();
    void Hide();
};
