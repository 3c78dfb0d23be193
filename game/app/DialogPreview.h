#pragma once
// Developer tool: opens any of the shared dialogs over the plain DevSetting
// screen with sample arguments, so each can be looked at and tried by hand.
// The DevSetting scene carries a DialogPreview and one DialogPreviewButton
// per dialog; the launcher can also ask for one dialog by name
// (Request("PopupRevival")), which switches to DevSetting first.
//
// Names: PopupRevival, PanelReward, PanelRewardSurvival, PanelBox,
// PanelBoxReveal, PopupBuyProp, AddCoins, ClearCoins, and those of ComebackPreview.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/base/SceneSingleton.h"

class PanelReward;

class DialogPreview : public SceneSingleton<DialogPreview> {
public:
    eng::Ref<eng::Text> status;              // what the last dialog answered
    eng::Ref<eng::SceneObject> panelParent;  // where the reward panel is made
    std::string panelRewardTemplate = "Templates/PanelReward";

    static const std::vector<std::string>& Names();
    // False for an unknown name (reported once).
    bool Open(std::string_view name);
    // From the launcher: switch to DevSetting, then open `name` there.
    static void Request(std::string name);

    void SetStatus(const std::string& text);
    PanelReward* Reward() const { return reward_.get(); }

    void read(eng::FieldReader& fields) override;
    void onStart() override;

private:
    void OpenReward(bool level);
    eng::Ref<PanelReward> reward_;
};

// A button of the DevSetting screen that opens one dialog.
class DialogPreviewButton : public eng::Component {
public:
    std::string dialog;
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};

// Waits on the start object until DevSetting is up, opens the dialog, then goes.
class DialogPreviewRequest : public eng::Component {
public:
    std::string dialog;
    void onUpdate() override;

private:
    bool switched_ = false;
};
