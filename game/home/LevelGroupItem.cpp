/*
 * Styles one slot of the strip by comparing its own stage with the current one, and keeps an
 * endless scale tween on the slot while it is current. The owner must set stage before it calls
 * UpdateState.
 */
#include "game/home/LevelGroupItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(LevelGroupItem);

void LevelGroupItem::read(eng::FieldReader& f) {
    f.readRef("rectGirlPos", rectGirlPos);
    f.readAsset("spritePassed", spritePassed);
    f.readAsset("spriteCurrent", spriteCurrent);
    f.readAsset("spriteNext", spriteNext);
    f.readRef("img", img);
    f.readRef("textStage", textStage);
}

void LevelGroupItem::UpdateState(int currentStage) {
    if (eng::Text* t = textStage.get()) t->setText(std::to_string(stage));
    eng::Image* image = img.get();
    if (stage == currentStage) {
        look_ = Look::Current;
        if (image) {
            image->setSprite(spriteCurrent);
            image->setEnabled(true);
        }
        // A repeated update leaves a running pulse alone, so it does not jump. A new one swings
        // between 1 and 1.1, taking 0.6 seconds each way.
        if (!seq.isActive()) {
            object().setLocalScale({1, 1, 1});
            seq = eng::scaleTo(object(), 1.1f, 0.6f).setEase(eng::Ease::Linear).setLoops(-1, eng::LoopType::Yoyo);
        }
        return;
    }
    look_ = stage > currentStage ? Look::Next : Look::Passed;
    if (image) {
        image->setSprite(look_ == Look::Next ? spriteNext : spritePassed);
        // A coming stage gets its sprite, but the image stays switched off.
        image->setEnabled(look_ == Look::Passed);
    }
    seq.kill();
    seq = {};
    object().setLocalScale({1, 1, 1});
}

void LevelGroupItem::onDisable() {
    // The scale may be left partway here; the next UpdateState sets it back to 1.
    seq.kill();
    seq = {};
}
