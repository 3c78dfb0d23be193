#pragma once
// The activity screen: the current activity's pictures, title, dates and one
// row per skin (bought, earned by video or by cleared levels). Its own scene
// "MenuActivity"; the back key and the close button go home.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ActivityData.h"
#include "game/home/ActivityItem.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Text;
class SceneObject;
}  // namespace eng

class MenuActivity : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Image> imgBg;
    eng::Ref<eng::Image> imgContent;
    std::string rowTemplate = "Templates/Home/ActivityItem";
    eng::Ref<eng::SceneObject> content;
    eng::Ref<eng::Text> limitedText;
    eng::Ref<eng::Text> textTitle;
    eng::Ref<eng::Button> btnClose;

    std::shared_ptr<const ActivityData> data;
    std::vector<ActivityItem::SkinPtr> skinDataS;
    std::vector<eng::Ref<ActivityItem>> activityNodeList;

    void Buy(ActivityItem& row);
    void ShowAd(ActivityItem& row);
    void GetAvatar(ActivityItem& row);
    void SetAvatar(const ActivityItem::SkinPtr& skin);
    void BackToHome();
    // "M/d ~ M/d" in the UI's date format, from the record's first play.
    static std::string DateRangeText(const ActivityData& activity, int64_t beginPlayTime);

    void read(eng::FieldReader& fields) override;
    void onCreate() override;
};
