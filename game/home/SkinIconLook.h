#pragma once
// How the daily features draw a skin's icon: the picture itself, as a dark
// silhouette for a secret skin, greyed once owned, or in its own colours
// again (white tint) for the moment it is reached. Every image under the icon's object takes the look, each
// keeping its own alpha.
#include "game/data/SkinData.h"

namespace eng {
class Image;
class SceneObject;
}  // namespace eng

class SkinIconLook {
public:
    static constexpr const char* SecretName = "？？？";

    static void Show(eng::Image& icon, const SkinData& skin, bool dark);
    static void SetGrey(eng::SceneObject& root);
    static void SetWhite(eng::SceneObject& root);
    // The name a row shows: the secret mark for a dark skin not yet reached.
    static std::string NameOf(const SkinData& skin, bool hidden);
};
