#pragma once
// The home menu's activity entrance: shown while an activity is current (and
// once three runs were started), with the time left until it ends; it opens
// the activity screen.
#include <string>

#include "game/home/BtnEntrance.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Text;
}

class BtnActivity : public BtnEntrance {
public:
    static constexpr const char* ActivityDataTag = "ActivityDataTag";

    eng::Ref<eng::Text> textTime;
    SequenceHandle ieActivityTimer;
    bool flagSwitchActivity = false;

    void CheckActiveState();
    void UpdateBadge() override;
    void UpdateTime(float seconds);
    void OnClick() override;
    // Only while an activity is current, whatever the reveal asks.
    bool IsAvailable() const override;
    // The countdown text for that many seconds left.
    static std::string TimeText(float seconds);

    void read(eng::FieldReader& fields) override;
    void onEnable() override;

private:
    void OpenActivity();
};
