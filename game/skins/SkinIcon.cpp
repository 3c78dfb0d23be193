/*
 * Chooses the sprite that stands for a skin and tints the picture that carries it. SetIcon takes
 * its sprite from IconOf, which turns to PlaceholderOf when art is missing. SetDarkEffect touches
 * the tint and the colour effect but not the sprite, so a later SetIcon leaves the silhouette on.
 * Both look up the Image themselves when the reference is still empty.
 */
#include "game/skins/SkinIcon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiColorEffect.h"
#include "game/data/SkinData.h"

ENGINE_REGISTER_COMPONENT(SkinIcon);

namespace {
constexpr eng::Color kDark{206 / 255.f, 119 / 255.f, 25 / 255.f, 1};

bool exists(const std::string& path, std::initializer_list<std::string_view> exts) {
    return !eng::Resources::resolve(path, exts).empty();
}
}  // namespace

void SkinIcon::onCreate() {
    if (!image) image = eng::refTo(object().getComponent<eng::Image>());
}

std::shared_ptr<eng::Sprite> SkinIcon::PlaceholderOf(const SkinData& skin) {
    return eng::Resources::load<eng::Sprite>("Sprites/dialogs/box/skin_" + skin.Directory());
}

std::shared_ptr<eng::Sprite> SkinIcon::IconOf(const SkinData& skin) {
    // An icon alone is not enough: a skin whose .json template is missing gets the placeholder
    // even if its picture exists. When both are missing, the warning names the icon.
    const bool icon = exists(skin.IconName(), {".svg", ".png"});
    const bool tpl = exists(skin.TemplatePath(), {".json"});
    if (icon && tpl) return eng::Resources::load<eng::Sprite>(skin.IconName());
    eng::Log::warnOnce("skin icon " + std::to_string(skin.id), "skin " + std::to_string(skin.id) + ": no " +
                                                                   (icon ? skin.TemplatePath() : skin.IconName()) +
                                                                   "; shown with a placeholder");
    return PlaceholderOf(skin);
}

void SkinIcon::SetIcon(const SkinData& skin) {
    if (!image) onCreate();
    if (eng::Image* img = image.get()) img->setSprite(IconOf(skin));
}

void SkinIcon::SetDarkEffect(bool isShow) {
    if (!image) onCreate();
    eng::Image* img = image.get();
    if (!img) return;
    // The effect component is added on first use, even by a call that turns the silhouette off,
    // and reused afterwards.
    auto* effect = object().getComponent<eng::UiColorEffect>();
    if (!effect) effect = object().addComponent<eng::UiColorEffect>();
    if (isShow) {
        img->setColor(kDark);
        effect->set(eng::UiColorEffectMode::Fill, kDark, 1);
    } else {
        img->setColor(eng::Color::white());
        effect->set(eng::UiColorEffectMode::Multiply, kDark, 0);
    }
}
