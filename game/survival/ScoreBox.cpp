/*
 * Shows how many score gifts the current run has reached and makes the box jump when that number
 * grows. SetValue is called with each new score and decides between hiding, doing nothing and a
 * fresh jump.
 */
#include "game/survival/ScoreBox.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/data/SkinSheetMgr.h"
#include "game/survival/RectTweens.h"

ENGINE_REGISTER_COMPONENT(ScoreBox);

void ScoreBox::read(eng::FieldReader& f) {
    f.readRef("img", img);
    f.readRef("text", text);
}

void ScoreBox::SetValue(int currentScore) {
    // The best before this run: the record changes only when the run ends.
    const int best = DataMgr::Data().highScore;
    int ahead = 0;
    int reached = 0;
    for (const auto& row : SkinSheetMgr::GetDatas_ByCondition_SortByValue(ObtainType::HighScore_n)) {
        // Gifts up to the old best are skipped as already earned. With gifts at 10, 20 and 30, a
        // best of 10 and a score of 25, ahead is 2 and reached is 1, so the box shows x1.
        if (row->value <= best) continue;
        ++ahead;
        if (row->value <= currentScore) ++reached;
    }
    if (ahead == 0 || reached == 0) {
        Hide();
        return;
    }
    // Most new scores reach no further gift; returning here keeps the jump from restarting on
    // every cat.
    if (currentCount >= reached) return;
    currentCount = reached;
    if (eng::Text* t = text.get()) t->setText("x" + std::to_string(reached));
    PrefsMgr::SetLastSocreGift(currentScore);
    Show();
    SetJump(true);
}

void ScoreBox::Show() {
    if (!object().activeSelf()) object().setActive(true);
}

void ScoreBox::Hide() {
    if (object().activeSelf()) object().setActive(false);
}

void ScoreBox::SetJump(bool isActive) {
    seq_.kill();
    eng::RectTransform* box = img.get();
    if (!box) return;
    eng::SceneObject& o = box->object();
    if (!isActive) {
        // Killing the sequence leaves the box wherever it was, so its rest pose is set by hand.
        o.setLocalRotation(0);
        o.setLocalScale({1, 1, 1});
        box->setAnchoredPosition({0, 0});
        return;
    }
    // Growing and rising run together through join, as do shrinking and falling. The targets are
    // fixed values, so a jump restarted midway still settles at scale 1 and height 0.
    auto up = [&o, box](eng::Sequence& s) {
        s.append(eng::scaleTo(o, 1.15f, 0.3f)).join(RectTweens::AnchorY(box, 20, 0.3f));
    };
    auto down = [&o, box](eng::Sequence& s) {
        s.append(eng::scaleTo(o, 1.0f, 0.3f)).join(RectTweens::AnchorY(box, 0, 0.3f));
    };
    seq_ = eng::Sequence::create();
    up(seq_);
    seq_.append(eng::shakeRotation(o, 0.3f, 5, 50, 60, true));
    down(seq_);
    up(seq_);
    seq_.append(eng::shakeRotation(o, 0.3f, 5, 30, 60, true));
    down(seq_);
    seq_.appendInterval(3);
    seq_.setTarget(o.ref());
}
