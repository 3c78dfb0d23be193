#pragma once
// The ad-failed popup: a title, a message that says why the video gave
// nothing, and one OK button. At most one exists; a second Show reuses it and
// replaces its message and its OK action. OK hides and destroys the popup,
// then runs the action.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/RvStatus.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

class PanelAdFailed : public eng::Component {
public:
    static constexpr const char* TemplatePath = "Templates/PanelAdFailed";

    // Opens or reuses the popup. When the template cannot be made, the error is
    // logged once and `callback` runs at once so the caller's flow goes on;
    // the answer is then nullptr.
    static PanelAdFailed* Show(std::function<void()> callback, RvStatus status);
    // The popup on screen, or nullptr.
    static PanelAdFailed* Current();
    // The message key for a status ("" for statuses without a message).
    static const char* MessageKey(RvStatus status);

    eng::Ref<eng::Text> textTitle;    // scene setting
    eng::Ref<eng::Text> textMessage;  // scene setting
    eng::Ref<eng::Button> btnOk;      // scene setting
    std::function<void()> callback;

    // What OK does.
    void OnBtnOk();

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;

private:
    void SetMessage(RvStatus status);
    static inline eng::Ref<PanelAdFailed> current_;
};
