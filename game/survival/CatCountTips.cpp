/*
 * Shows the run's cat count in two looks and animates the change between them. ShowCount writes
 * the text, AddCount adds a bump of the normal counter, and ShowNewRecoredEffect slides that
 * counter out while the new-record one slides in. The effect writes no text itself, so the caller
 * passes the new count through AddCount or ShowCount.
 */
#include "game/survival/CatCountTips.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/PointConst.h"
#include "game/ads/PointMgr.h"
#include "game/survival/HintNewRecord.h"
#include "game/survival/MenuGaming_Survival.h"
#include "game/survival/RectTweens.h"

ENGINE_REGISTER_COMPONENT(CatCountTips);

void CatCountTips::read(eng::FieldReader& f) {
    f.readRef("mainUI", mainUI);
    f.readRef("tmpCount", tmpCount);
    f.readRef("tmpCountNewScore", tmpCountNewScore);
    f.readRef("rectNormal", rectNormal);
    f.readRef("rcetNewScore", rcetNewScore);
}

void CatCountTips::onCreate() {
    // The rest height is read once, before a bump can move the counter. AddCount aims at posY + 15
    // and back at posY, so repeated bumps do not make it drift.
    if (eng::RectTransform* r = rectNormal.get()) posY = r->anchoredPosition().y;
    if (eng::RectTransform* r = rcetNewScore.get()) r->object().setActive(false);
}

bool CatCountTips::IsNewRecordShown() const { return rcetNewScore && rcetNewScore->object().activeSelf(); }

// Both texts are written each time, so the new-record look already holds the right count when it
// appears.
void CatCountTips::ShowCount(int count) {
    // The multiplication sign and a space.
    const std::string text = "\xC3\x97 " + std::to_string(count);
    if (eng::Text* t = tmpCount.get()) t->setText(text);
    if (eng::Text* t = tmpCountNewScore.get()) t->setText(text);
}

void CatCountTips::AddCount(int count) {
    ShowCount(count);
    eng::RectTransform* r = rectNormal.get();
    // Cats that come during a bump change the number only; the bump is left to finish.
    if (!r || seqAddScore_.isActive()) return;
    seqAddScore_ = eng::Sequence::create();
    seqAddScore_.append(RectTweens::AnchorY(r, posY + 15, 0.16f))
        .append(RectTweens::AnchorY(r, posY, 0.3f).setEase(eng::Ease::OutElastic));
    seqAddScore_.setTarget(r->object().ref());
}

void CatCountTips::ShowNewRecoredEffect() {
    PointMgr::Post(PointConst::newRecord);
    eng::RectTransform* normal = rectNormal.get();
    eng::RectTransform* record = rcetNewScore.get();
    if (record) record->object().setActive(true);
    if (normal) normal->object().setActive(true);
    if (MenuGaming_Survival* ui = mainUI.get()) {
        if (HintNewRecord* hint = ui->hintNewRecord.get()) hint->Show();
    }
    seqAddScore_.kill();
    seqNewRecord_.kill();
    seqNewRecord_ = eng::Sequence::create();
    if (normal) {
        auto normalObj = normal->object().ref();
        if (auto* img = normal->object().getComponent<eng::Image>()) {
            // The fade starts from the current alpha, so it is set to full first in case an
            // earlier effect left the counter transparent.
            eng::Color c = img->color();
            c.a = 1;
            img->setColor(c);
            seqNewRecord_.join(RectTweens::Fade(img, 0, 0.3f));
        }
        seqNewRecord_.insert(0, RectTweens::AnchorY(normal, -100, 0.2f));
        // The counter is switched off at 0.2 s, when its slide ends. The callback holds a
        // reference to the object and checks it, as the object may be gone by then.
        seqNewRecord_.insertCallback(0.2f, [normalObj] {
            if (eng::SceneObject* o = normalObj.get()) o->setActive(false);
        });
    }
    if (record) {
        // Starts 100 units above its resting place and keeps its own x; the slide down begins
        // together with the counter's exit.
        record->setAnchoredPosition({record->anchoredPosition().x, 100});
        seqNewRecord_.insert(0, RectTweens::AnchorY(record, 0, 0.3f));
    }
    seqNewRecord_.setTarget(object().ref());
}
