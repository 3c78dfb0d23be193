#pragma once
// Click feedback for a toggle, only when it turns on (see OnClick_Btn).
#include "engine/core/Component.h"

class OnClick_Toggle : public eng::Component {
public:
    int vibrationType = 0;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
