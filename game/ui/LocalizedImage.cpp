#include "game/ui/LocalizedImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(LocalizedImage);

void LocalizedImage::Refresh() {
    eng::Image* target = image.get();
    if (!target) target = getComponent<eng::Image>();
    const LocalizedSprite* pick = LocalizedSprite::Pick(spriteS, LanguageMgr::CurrentLanguage());
    if (!pick) {
        eng::Log::warnOnce("localized-image:" + object().name(),
                           "language: '" + object().name() + "' has no English picture; its image is unchanged");
        return;
    }
    currentSprite = pick->sprite;
    if (target) target->setSprite(currentSprite);
}

void LocalizedImage::read(eng::FieldReader& f) {
    f.readRef("image", image);
    LocalizedSprite::ReadList(f, "spriteS", spriteS);
}
