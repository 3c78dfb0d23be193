#pragma once
// Tells the player, once, what happened to their saved data (DataNotices):
// a damaged copy kept aside, progress that could not be read, a data folder
// where nothing can be saved. A title, the notices in the player's language
// (the file names and reasons put in as they are, for support), and OK,
// which closes it. Shown over the home screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

class PopupDataNotice : public eng::Component {
public:
    static constexpr const char* TemplatePath = "Templates/PopupDataNotice";

    // Shows the waiting notices and forgets them; nullptr when there are none
    // (or the template is missing: then they go to the log instead).
    static PopupDataNotice* ShowPending();
    static PopupDataNotice* Current();

    eng::Ref<eng::Text> textTitle;    // scene setting
    eng::Ref<eng::Text> textMessage;  // scene setting
    eng::Ref<eng::Button> btnOk;      // scene setting
    eng::Ref<eng::Text> textOk;       // scene setting

    void OnBtnOk();
    std::string Message() const;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;

private:
    static inline eng::Ref<PopupDataNotice> current_;
};
