#pragma once
// The seeker. It waits above the stage at its hide height and is brought into
// play by cat action triggers the girl touches: the trigger scripts the timing
// of one appearance (rise, light warm-up, search, sink), the cat keeps its
// state, the heights of its body, which looks show in each state, the beam's
// shape from the find angle, and the light sound. At most one sequence drives
// it (currentSequence); each new step replaces it.
//
// Detection is not decided here: the run controller declares the girl found
// while IsSearching() and the event light tells her she is lit. The event
// light is bounded by the two side masks (LightMask blockers that turn with
// the find angle), by the floors and by the shelters.
//
// Heights are world heights of catBody, except that the rise writes its
// height relative to its parent: keep the body's parent at height 0.
#include <functional>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/base/SceneSingleton.h"
#include "game/run/CatState.h"
#include "game/timing/ActionExtensions.h"
#include "game/timing/SequenceHandle.h"

namespace Light2D {
class Light2DBase;
}

class CatActionTrigger;
class CatCancelTrigger;
struct SkinData;

class Cat : public SceneSingleton<Cat> {
public:
    using Action = std::function<void()>;

    // ---- tuning
    float lightSEIntervalMin = 0.2f;   // "catLight" interval at the start of the warm-up
    float lightSEIntervalMax = 0.05f;  // ... and at its end
    float handsSwitchPositionY = -0.4f;
    float hidePositionY = -1;
    float searchPositionY = 1.7f;
    float lightMaskDistance = 0.2f;
    float moveEyeLimit = 0.6f;
    float moveEyeLimitAngle = 80;
    float lightAngleMagnification = 0;

    // ---- parts
    eng::Ref<eng::SceneObject> hideObject;
    eng::Ref<eng::SceneObject> searchObject;
    eng::Ref<eng::SceneObject> questionObject;
    eng::Ref<eng::SceneObject> foundObject;
    eng::Ref<eng::Animator> handsAnimator;  // bool "IsShow", trigger "ImmediateHide"
    eng::Ref<eng::SceneObject> catBody;
    eng::Ref<Light2D::Light2DBase> light2DBase;       // the visible light
    eng::Ref<Light2D::Light2DBase> eventLight2DBase;  // the one that tells the girl
    eng::Ref<eng::SceneObject> lightMask;             // the beam picture, follows the find angle
    eng::Ref<eng::SceneObject> lightUnder;            // the beam's lower part
    eng::Ref<eng::Animator> tailAnimator;             // triggers "Found", "Continue"
    std::vector<eng::Ref<eng::SceneObject>> headgearPivotArray;
    std::vector<eng::Ref<eng::SceneObject>> faceItemPivotArray;
    eng::Ref<eng::SceneObject> blackEyes;
    eng::Ref<eng::SceneObject> lightMaskLeft;
    eng::Ref<eng::SceneObject> lightMaskRight;

    // ---- state
    CatState catState = CatState::Hide;
    SequenceHandle currentSequence;
    bool isEnableLight = false;
    float lightSETimer = std::numeric_limits<float>::max();
    float lightSEInterval = 0;
    Action notFoundAction;
    float tempHidePositionY = 0;
    float tempPositionY = 0;
    bool isFirstHide = true;
    float findAngle = 0;  // degrees; negative turns beam and pupils towards +x
    Action cancelAction;
    float defaultLightMaskAngle = 0;
    Action endCatActionCallback = ActionExtensions::EmptyAction();

    bool IsSearching() const { return catState == CatState::Search; }
    float FindAngle() const { return findAngle; }
    void FindAngle(float degrees) { findAngle = degrees; }

    // ---- driven by the run controllers and the home screen
    // Down from the search height to the hide height over 0.5 s, then `callback`.
    void FirstHide(Action notFoundAction, Action callback);
    void BeginAction(CatActionTrigger& trigger);
    void CancelAction(CatCancelTrigger& trigger);
    void Found();
    void Goal();
    void Continue();
    void ChangeHeadgear(const SkinData& row);
    void ChangeFaceItem(const SkinData& row);
    // For scenes and animation events.
    void ImmediateHide();
    void SetEndCatActionCallback(Action callback) { endCatActionCallback = std::move(callback); }
    // Rises over 2 s and stays up (the activity screen's cat).
    void ActivityShow();

    // ---- called by the triggers, v in [0, 1]
    void LerpShowBody(float v);
    void LerpHideBody(float v);
    void SavePositionY();
    void LerpOnTheWayHideBody(float v);
    void LerpSearchLight(float v);

    // Fields: the tuning values above, and the parts as object paths
    // (light2DBase and eventLight2DBase name objects carrying a light).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onUpdate() override;

private:
    void Search();
    void BeginSearchCat(eng::Ref<CatActionTrigger> trigger);
    void SearchCat(eng::Ref<CatActionTrigger> trigger);
    void NotFound();
    void Hide();
    void EndCatAction();
    void ShapeBeam();
    void StopSequence();
    float BodyY() const;
    void SetBodyY(float worldY);
    void SetBodyLocalY(float localY);
    static void SetActive(const eng::Ref<eng::SceneObject>& o, bool on);
    static void Attach(const std::vector<eng::Ref<eng::SceneObject>>& pivots, const SkinData& row);
};
