#pragma once
// The settings popup: music, sound effects and vibration switches and the
// privacy policy. Every switch is stored at once and takes effect at once;
// the vibration switch is stored once more when the popup closes.
//
// Lives in the scene "PopupSettings"; open it only through ShowDialog.
// Fields: btnClose, btnOk, btnPrivacy, togBGM, togSound, togVibration,
// privacyUrl (the policy's web address).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/MenuBase.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

class MenuSetting : public MenuBase {
public:
    static constexpr const char* CallbackTag = "MenuSettingCallback";
    static void ShowDialog(std::function<void()> callback);

    eng::Ref<eng::Button> btnClose, btnOk, btnPrivacy;
    eng::Ref<eng::Toggle> togBGM, togSound, togVibration;
    std::string privacyUrl;

    void BtnOk();
    void BtnClose();
    void BtnPrivacy();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onDestroy() override;

private:
    void OnBgm(bool on);
    void OnSound(bool on);
    void OnVibration(bool on);
    void ReleaseQueue();

    std::function<void()> callback_;
    bool closing_ = false;
    bool released_ = false;
};
