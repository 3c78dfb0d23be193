#pragma once
// The home menu's entrance gift: coins for a video, then a countdown through
// the advert cool-down before the next video may be asked for. The countdown
// runs on physics steps, so it keeps pace with the game's fixed clock.
#include "game/home/BtnEntrance.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class BtnEntranceGift : public BtnEntrance {
public:
    eng::Ref<eng::RectTransform> rectFrom;
    eng::Ref<eng::RectTransform> rectTarget;  // the coin counter's text; found when unset
    eng::Ref<eng::SceneObject> rectVideo;
    eng::Ref<eng::SceneObject> goAd;
    eng::Ref<eng::SceneObject> goCountDown;
    eng::Ref<eng::Text> textCountDown;
    bool isStart = false;
    int sec = 0;
    float timer = 0;

    static bool IsRvReady();
    static float NeedCountDown();
    void SetAdOrCountDown(bool isShowAd);
    void StartCountDown();
    void StopCountDown();
    void OnClick() override;

    void read(eng::FieldReader& fields) override;
    void onStart() override;
    void onFixedUpdate() override;
};
