#pragma once
// Click feedback for a button: the click sound and a vibration of the chosen
// pattern (vibrationType: 0 none, 1 once, 2 once strong, 3 once weak,
// 4 double strong, 5 double weak, 6 triple).
#include "engine/core/Component.h"

class OnClick_Btn : public eng::Component {
public:
    int vibrationType = 0;

    // The sound and vibration of one click.
    static void Feedback(int vibrationType);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
