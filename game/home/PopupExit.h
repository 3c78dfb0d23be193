#pragma once
// The quit confirmation that the back key opens when no screen handles it.
// Yes saves the record and asks the engine to end the app; cancel, close and
// the back key hide it. It survives screen switches until it closes itself.
//
// Lives in the scene "PopupExit"; open it only through ShowDialog.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/base/DialogManager.h"
#include "game/ui/MenuBase.h"

class PopupExit : public MenuBase {
public:
    static void ShowDialog();

    // ---- scene settings
    eng::Ref<eng::Button> btnYes;
    eng::Ref<eng::Button> btnCanel;
    eng::Ref<eng::Button> btnClose;
    eng::Ref<eng::Text> textTitle;
    eng::Ref<eng::Text> textInfo;
    eng::Ref<eng::Text> textYes;
    eng::Ref<eng::Text> textNo;

    void BtnYes();
    void BtnCancel();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void ReleaseQueue();

    // The queue's hold for this popup, taken when its opener ran.
    static inline DialogTicket ticket_;
    bool closing_ = false;
    bool released_ = false;
};
