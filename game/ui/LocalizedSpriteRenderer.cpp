#include "game/ui/LocalizedSpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(LocalizedSpriteRenderer);

void LocalizedSpriteRenderer::Refresh() {
    eng::SpriteRenderer* target = spriteRenderer.get();
    if (!target) target = getComponent<eng::SpriteRenderer>();
    const LocalizedSprite* pick = LocalizedSprite::Pick(spriteS, LanguageMgr::CurrentLanguage());
    if (!pick) {
        eng::Log::warnOnce("localized-sprite:" + object().name(),
                           "language: '" + object().name() + "' has no English picture; its sprite is unchanged");
        return;
    }
    currentSprite = pick->sprite;
    if (target) target->setSprite(currentSprite);
}

void LocalizedSpriteRenderer::read(eng::FieldReader& f) {
    f.readRef("spriteRenderer", spriteRenderer);
    LocalizedSprite::ReadList(f, "spriteS", spriteS);
}
