#pragma once
// The home screen's survival bar: the way from the last score gift reached
// to the next one, with both gifts' icons; once every gift is reached, the
// best score instead ("Tighest Score" and the number).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/SurvivalGifts.h"
#include "game/timing/SequenceHandle.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

class SkinProgress_Survival : public eng::Component {
public:
    eng::Ref<eng::Image> icon;    // the next gift
    eng::Ref<eng::Image> slider;  // a filled image: the bar
    eng::Ref<eng::Text> textCurrent;
    eng::Ref<eng::Text> textRewardNeed;
    eng::Ref<eng::Text> highScoreCatCountText;
    eng::Ref<eng::Image> imgLastScore;  // the last gift reached
    eng::Ref<eng::SceneObject> panelHeightScore;
    eng::Ref<eng::SceneObject> panelGift;
    float barTime = 0.5f;

    void ShowGiftProcessOrScore();
    void ShowSkin(int current, bool isPlayAni);
    void ShowSkin_HighScore();
    void ShowSkin_ThisTime(int thisGameScore) { ShowSkin(thisGameScore, true); }
    static SurvivalGifts::SkinPtr GetSkinByScoreValue(int value) { return SurvivalGifts::ByValue(value); }
    void SetValue(float value, bool isPlayAni);
    // The gift the bar aims at (null before the first ShowSkin or without gifts).
    const SurvivalGifts::SkinPtr& Target() const { return target_; }

    // Fields: icon, slider, textCurrent, textRewardNeed, highScoreCatCountText,
    // imgLastScore, panelHeightScore, panelGift (object paths), barTime.
    void read(eng::FieldReader& fields) override;
    void onStart() override;

private:
    SurvivalGifts::SkinPtr target_;
    SequenceHandle bar_;
};
