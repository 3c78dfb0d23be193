#pragma once
// A skin's icon on a UI picture, or its flat silhouette while the skin is
// secret. A skin whose icon art is missing shows a placeholder of its kind.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng
struct SkinData;

class SkinIcon : public eng::Component {
public:
    eng::Ref<eng::Image> image;  // the picture on the same object

    // The placeholder picture used when the skin's own is missing.
    static std::shared_ptr<eng::Sprite> PlaceholderOf(const SkinData& skin);
    // The icon, or the placeholder with one warning per skin.
    static std::shared_ptr<eng::Sprite> IconOf(const SkinData& skin);

    void SetIcon(const SkinData& skin);
    void SetDarkEffect(bool isShow);

    void onCreate() override;
};
