#include "game/home/SkinIconLook.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiColorEffect.h"
#include "game/economy/PanelBox.h"

namespace {
void tintAll(eng::SceneObject& root, eng::Color c, eng::UiColorEffectMode mode) {
    std::vector<eng::Image*> images;
    root.getComponentsInChildren<eng::Image>(images, true);
    for (eng::Image* img : images) {
        eng::SceneObject& o = img->object();
        auto* fx = o.getComponent<eng::UiColorEffect>();
        if (!fx) fx = o.addComponent<eng::UiColorEffect>();
        fx->set(mode, c, 1);
    }
}
}  // namespace

void SkinIconLook::Show(eng::Image& icon, const SkinData& skin, bool dark) {
    icon.setSprite(PanelBox::IconOf(skin));
    icon.setPreserveAspect(true);
    auto* fx = icon.object().getComponent<eng::UiColorEffect>();
    if (dark) {
        if (!fx) fx = icon.object().addComponent<eng::UiColorEffect>();
        fx->set(eng::UiColorEffectMode::Fill, eng::Color{0.17f, 0.12f, 0.25f, 1}, 1);
    } else if (fx) {
        fx->setFactor(0);
    }
}

void SkinIconLook::SetGrey(eng::SceneObject& root) {
    tintAll(root, eng::Color{0.62f, 0.62f, 0.62f, 1}, eng::UiColorEffectMode::Multiply);
}

void SkinIconLook::SetWhite(eng::SceneObject& root) {
    tintAll(root, eng::Color{1, 1, 1, 1}, eng::UiColorEffectMode::Multiply);
}

std::string SkinIconLook::NameOf(const SkinData& skin, bool hidden) {
    return hidden && skin.dark ? std::string(SecretName) : skin.LocalizedName();
}
