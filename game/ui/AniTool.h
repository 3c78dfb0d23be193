#pragma once
// Small animation helpers shared by the menus: the squash-and-stretch that
// draws the eye to advert buttons, and a plain unclamped remap of a time.
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

class AniTool {
public:
    struct Entry {
        eng::Ref<eng::SceneObject> target;
        eng::Tween tween;  // the intro pop, then the endless loop
    };
    // The running attention animation of each target.
    static std::map<const eng::SceneObject*, Entry> adBtnAniSeqList;

    // After `delay` the target pops to scale 1, then squashes and stretches
    // forever with a pause of `interval` seconds between rounds. Runs on
    // unscaled time, so buttons in frozen popups keep moving.
    static void SetAdBtnAni(eng::SceneObject& target, float delay, float interval);
    // Stops the target's animation and puts its scale back to 1.
    static void CancelAdBtnAni(eng::SceneObject& target);
    static bool HasAdBtnAni(const eng::SceneObject& target);

    static float GetTimeLerp(float time, float startTime, float endTime, float startValue, float endValue) {
        return (time - startTime) / (endTime - startTime) * (endValue - startValue) + startValue;
    }

private:
    static void Prune();
};
