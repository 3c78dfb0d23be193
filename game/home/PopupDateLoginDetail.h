#pragma once
// The login calendar's progress popup: on a new day it fills the bar from
// yesterday's count to today's toward the next calendar skin, celebrates when
// today reaches it, and closes by itself. Lives in the scene "PopupDateDetail";
// open it only through ShowDialog.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/SkinData.h"
#include "game/home/HomeDialog.h"

namespace eng {
class Image;
class Text;
class SceneObject;
}  // namespace eng

class PopupDateLoginDetail : public HomeDialog {
public:
    static constexpr const char* SkinDataTag = "PopupDateLoginDetailSkinData";
    static constexpr const char* CallbackTag = "PopupDateLoginDetailCallback";
    using SkinPtr = std::shared_ptr<const SkinData>;

    PopupDateLoginDetail() : HomeDialog(GameScenes::PopupDateDetail) {}
    static void ShowDialog(SkinPtr skin, std::function<void()> callback);

    // ---- scene settings
    eng::Ref<eng::Text> textTitle;
    eng::Ref<eng::SceneObject> avatarIconPivot;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::Image> slider;  // a filled image
    eng::Ref<eng::SceneObject> psReward;
    eng::Ref<eng::SceneObject> iconQuestion;
    eng::Ref<eng::Image> icon;
    float progressPrevWaitTime = 0.5f;
    float progressLerpTime = 1;
    float progressNextWaitTime = 1;
    float timeCloseYanHua = 2.2f;

    SkinPtr data;

    void Hide() override;

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onStart() override;

private:
    void SetProgress(int count);
    void PlayReward();
};
