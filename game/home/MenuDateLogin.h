#pragma once
// The login calendar: one row per calendar skin in ascending day count, each
// claimable once reached (day 1 free, the others by video), and the daily
// gift panel. Lives in the scene "MenuDate"; open it only through ShowDialog.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/data/SkinData.h"
#include "game/home/HomeDialog.h"

namespace eng {
class Button;
class ScrollRect;
class SceneObject;
}  // namespace eng
class HomeMgr;

class MenuDateLogin : public HomeDialog {
public:
    static constexpr const char* OpenDetailActionTag = "MenuDateLoginOpenDetailAction";
    static constexpr const char* OpenDetailActionFreeTag = "MenuDateLoginOpenDetailAction_Free";
    static constexpr const char* DailyGiftChangeSkinTag = "DailyGiftChangeSkinTag";
    static constexpr const char* CallbackTag = "MenuDateLoginCallback";
    using SkinPtr = std::shared_ptr<const SkinData>;
    // A claim of one skin; the second argument closes the calendar (may be empty).
    using ClaimAction = std::function<void(SkinPtr, std::function<void()>)>;

    MenuDateLogin() : HomeDialog(GameScenes::MenuDate) {}
    static void ShowDialog(eng::Ref<HomeMgr> homeMgr, std::function<void()> callback);

    // ---- scene settings
    std::string rowTemplate = "Templates/Home/DateLoginItem";
    eng::Ref<eng::ScrollRect> scrollRect;
    eng::Ref<eng::SceneObject> content;
    eng::Ref<eng::Button> btnClose;

    void BtnClose();
    // Closes through the back-key stack, as the close button does, without the event.
    void HideFromClaim();
    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
