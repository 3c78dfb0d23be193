#pragma once
// One node of the skin menu's grid: the skin's icon (or silhouette) with its
// markers — lock, new, worn, claim by video or free, shop, calendar, and the
// "no accessory" look for the default face item and hat.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class RectTransform;
class SceneObject;
}  // namespace eng
class SkinIcon;
struct SkinData;

class AvatarNode : public eng::Component {
public:
    eng::Ref<eng::Button> button;
    eng::Ref<eng::SceneObject> lockObject;
    eng::Ref<SkinIcon> icon;
    eng::Ref<eng::SceneObject> newObject;
    eng::Ref<eng::SceneObject> selectObject;
    eng::Ref<eng::SceneObject> adIcon;
    eng::Ref<eng::RectTransform> rectAdIcon;
    eng::Ref<eng::SceneObject> getIcon;  // free marker
    eng::Ref<eng::SceneObject> iconShop;
    eng::Ref<eng::SceneObject> iconDate;
    eng::Ref<eng::SceneObject> goNone;
    eng::Ref<eng::SceneObject> secretObject;  // "？？？" over the silhouette
    bool isNone = false;
    std::shared_ptr<const SkinData> skinData;

    void Initialize(std::shared_ptr<const SkinData> skin, bool isOwned, bool isNew, std::function<void()> callback);
    void Selected();
    void UnSelected();
    void ShowAdIcon();
    void ShowFreeIcon();
    bool IsSelected() const;

    void read(eng::FieldReader& fields) override;

private:
    std::function<void()> callback_;
};
