#pragma once
// Makes the coin counter a shortcut to the shop, once the first level run has ended.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

class BtnCoin : public eng::Component {
public:
    eng::Ref<eng::Button> btn;  // scene setting; the object's own button when unset

    // What a tap does.
    void OnClick();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
