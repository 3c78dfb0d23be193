/*
 * Shows the way to the next survival gift, or the best score once no gift lies ahead. onStart
 * picks the panel; in the gift case ShowSkin stores the gift in target_, fills the icons and
 * numbers and hands SetValue the fraction covered. SetValue sets the bar at once or sweeps it with
 * a timed lerp, whose handle stays in bar_.
 */
#include "game/survival/SkinProgress_Survival.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/PrefsMgr.h"
#include "game/economy/PanelBox.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/LanguageMgr.h"

ENGINE_REGISTER_COMPONENT(SkinProgress_Survival);

void SkinProgress_Survival::read(eng::FieldReader& f) {
    f.readRef("icon", icon);
    f.readRef("slider", slider);
    f.readRef("textCurrent", textCurrent);
    f.readRef("textRewardNeed", textRewardNeed);
    f.readRef("highScoreCatCountText", highScoreCatCountText);
    f.readRef("imgLastScore", imgLastScore);
    f.readRef("panelHeightScore", panelHeightScore);
    f.readRef("panelGift", panelGift);
    f.read("barTime", barTime);
}

void SkinProgress_Survival::onStart() { ShowGiftProcessOrScore(); }

void SkinProgress_Survival::ShowGiftProcessOrScore() {
    const int best = DataMgr::Data().highScore;
    const bool ahead = SurvivalGifts::AnyAhead(best);
    if (eng::SceneObject* p = panelHeightScore.get()) p->setActive(!ahead);
    if (eng::SceneObject* p = panelGift.get()) p->setActive(ahead);
    if (!ahead) {
        if (highScoreCatCountText) {
            highScoreCatCountText->setText(LanguageMgr::GetWordUI("survivalTighestScore") + std::to_string(best));
        }
        return;
    }
    ShowSkin(best, false);
}

void SkinProgress_Survival::ShowSkin_HighScore() { ShowSkin(DataMgr::Data().highScore, false); }

void SkinProgress_Survival::ShowSkin(int current, bool isPlayAni) {
    object().setActive(true);
    // The target follows the stored best score; current only decides how far the bar is filled.
    target_ = SurvivalGifts::Target(DataMgr::Data().highScore);
    if (!target_) return;
    if (icon) icon->setSprite(PanelBox::IconOf(*target_));
    if (textRewardNeed) textRewardNeed->setText(std::to_string(target_->value));
    const int last = PrefsMgr::LastSocreGift();
    if (textCurrent) textCurrent->setText(std::to_string(last));
    if (imgLastScore) {
        auto lastGift = GetSkinByScoreValue(last);
        if (lastGift) imgLastScore->setSprite(PanelBox::IconOf(*lastGift));
    }
    // With the last gift at 20 and the next at 50, a score of 35 gives 15 / 30 = 0.5. A zero span
    // would divide by zero, so it gives 0.
    const int span = target_->value - last;
    SetValue(span != 0 ? static_cast<float>(current - last) / static_cast<float>(span) : 0.0f, isPlayAni);
}

void SkinProgress_Survival::SetValue(float value, bool isPlayAni) {
    eng::Image* bar = slider.get();
    if (!bar) return;
    // A sweep still running would overwrite the new fill on its next frame, so it is stopped in
    // both modes.
    TimedCallbacks::SafeStopSequence(*this, bar_);
    if (!isPlayAni) {
        bar->setFillAmount(value);
        return;
    }
    bar->setFillAmount(0);
    // The lambda outlives this call, so it holds copies and checks the image before each use.
    eng::Ref<eng::Image> ref = slider;
    bar_ = TimedCallbacks::CallLerp(*this, barTime, [ref, value](float t) {
        if (ref) ref->setFillAmount(value * t);
    });
}
