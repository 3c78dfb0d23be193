/*
 * Runs a cat's appearances as a chain of timed callbacks: BeginAction raises the body,
 * BeginSearchCat brings up the search light, SearchCat waits, and cancelAction shows the question,
 * pauses and hides, until EndCatAction. catState decides which triggers are accepted, and
 * currentSequence holds the step in progress so that StopSequence can end it when another trigger,
 * Found or Goal breaks in. Apart from that chain, ShapeBeam sets the masks, eyes and hands at
 * every update from findAngle and the body's height.
 */
#include "game/run/Cat.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/data/SkinData.h"
#include "game/light/Light2DBase.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/CatCancelTrigger.h"
#include "game/timing/TimedCallbacks.h"
#include "game/ui/SoundMgr.h"
#include "game/util/FloatExtentions.h"

ENGINE_REGISTER_COMPONENT(Cat);

namespace {

// Clamping holds overshooting inputs at the ends, which the mask opening in ShapeBeam relies on
// once its fraction falls below 0.
float lerp(float a, float b, float v) { return a + (b - a) * eng::clamp01(v); }

constexpr float kDegToRad = 0.017453292f;

// An animator takes parameters once it runs (enabled in an active object);
// before that it holds no values to set.
eng::Animator* running(const eng::Ref<eng::Animator>& a) {
    eng::Animator* p = a.get();
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

void playSE(const char* name) {
    if (SoundMgr* s = SoundMgr::Ins()) s->PlaySE(name);
}

// The three fallbacks stand in for a trigger whose object went away in the
// middle of its appearance (an endless stage removes passed blocks), so the
// cat still finishes the appearance the usual way.
constexpr float kFallbackSearchLerpTime = 2, kFallbackSearchTime = 1, kFallbackHideLerpTime = 2;

}  // namespace

// ---------------------------------------------------------------- set-up

void Cat::read(eng::FieldReader& f) {
    f.read("lightSEIntervalMin", lightSEIntervalMin);
    f.read("lightSEIntervalMax", lightSEIntervalMax);
    f.read("handsSwitchPositionY", handsSwitchPositionY);
    f.read("hidePositionY", hidePositionY);
    f.read("searchPositionY", searchPositionY);
    f.read("lightMaskDistance", lightMaskDistance);
    f.read("moveEyeLimit", moveEyeLimit);
    f.read("moveEyeLimitAngle", moveEyeLimitAngle);
    f.read("lightAngleMagnification", lightAngleMagnification);
    f.readRef("hideObject", hideObject);
    f.readRef("searchObject", searchObject);
    f.readRef("questionObject", questionObject);
    f.readRef("foundObject", foundObject);
    f.readRef("handsAnimator", handsAnimator);
    f.readRef("catBody", catBody);
    f.readRef("light2DBase", light2DBase);
    f.readRef("eventLight2DBase", eventLight2DBase);
    f.readRef("lightMask", lightMask);
    f.readRef("lightUnder", lightUnder);
    f.readRef("tailAnimator", tailAnimator);
    f.readRefs("headgearPivotArray", headgearPivotArray);
    f.readRefs("faceItemPivotArray", faceItemPivotArray);
    f.readRef("blackEyes", blackEyes);
    f.readRef("lightMaskLeft", lightMaskLeft);
    f.readRef("lightMaskRight", lightMaskRight);
}

void Cat::onCreate() {
    Light2D::Light2DBase* shown = light2DBase.get();
    Light2D::Light2DBase* events = eventLight2DBase.get();
    if (shown && events && shown != events) events->transform().setPosition(shown->transform().position());
    eng::SceneObject* right = lightMaskRight.get();
    // Read before ShapeBeam first turns the masks, as it is the opening for a beam pointing
    // straight.
    if (right && right->childCount() > 0) defaultLightMaskAngle = right->child(0)->rotation();
}

void Cat::onUpdate() { ShapeBeam(); }

// ---------------------------------------------------------------- beam

void Cat::ShapeBeam() {
    const float a = findAngle;
    const float absA = std::fabs(a);
    // The opening narrows from the default angle at a = 0 to nothing once the powered angle
    // reaches 90; with a magnification of 1, 45 degrees gives half.
    const float o = lerp(0, defaultLightMaskAngle, (90 - std::pow(absA, lightAngleMagnification)) / 90);
    if (eng::SceneObject* left = lightMaskLeft.get()) {
        left->setRotation(-a);
        if (left->childCount() > 0) left->child(0)->setLocalRotation(-o);
    }
    if (eng::SceneObject* right = lightMaskRight.get()) {
        right->setRotation(-a);
        if (right->childCount() > 0) right->child(0)->setLocalRotation(o);
    }
    if (eng::SceneObject* mask = lightMask.get()) {
        const float t = std::tan(a * kDegToRad);
        eng::Vec3 p = mask->position();
        // At 45 degrees the tangent is 1, so the mask sits lightMaskDistance from x = 0.
        p.x = lightMaskDistance * t;
        mask->setPosition(p);
        mask->setRotation(-a);
        eng::Vec3 s = mask->localScale();
        // 0.2 for a straight beam, 0.14 at 45 degrees: (-27 + 90) * 0.2 / 90.
        s.x = (absA * -0.6f + 90) * 0.2f / 90;
        // The length grows as 1 / cos(a), from -0.62 when straight to about -0.877 at 45 degrees;
        // the minus sign flips the mask.
        s.y = eng::Vec2{2 * t, 2}.length() * -0.62f * 0.5f;
        mask->setLocalScale(s);
    }
    if (eng::SceneObject* eyes = blackEyes.get()) {
        eng::Vec3 p = eyes->localPosition();
        // Not clamped: the eyes reach moveEyeLimit at moveEyeLimitAngle and go on beyond it for
        // wider angles. A limit angle of zero centres them instead of dividing by zero.
        p.x = moveEyeLimitAngle != 0 ? -a / moveEyeLimitAngle * moveEyeLimit : 0;
        eyes->setLocalPosition(p);
    }
    if (eng::Animator* hands = running(handsAnimator)) hands->setBool("IsShow", BodyY() >= handsSwitchPositionY);

    lightSETimer += eng::frameTime().deltaTime();
    if (isEnableLight && lightSETimer >= lightSEInterval) {
        lightSETimer = 0;
        playSE("catLight");
    }
}

// ---------------------------------------------------------------- heights

float Cat::BodyY() const {
    eng::SceneObject* body = catBody.get();
    return body ? body->position().y : 0;
}

void Cat::SetBodyY(float worldY) {
    eng::SceneObject* body = catBody.get();
    if (!body) return;
    eng::Vec3 p = body->position();
    p.y = worldY;
    body->setPosition(p);
}

void Cat::SetBodyLocalY(float localY) {
    eng::SceneObject* body = catBody.get();
    if (!body) return;
    eng::Vec3 p = body->localPosition();
    p.y = localY;
    body->setLocalPosition(p);
}

void Cat::LerpShowBody(float v) { SetBodyLocalY(lerp(tempHidePositionY, searchPositionY, v)); }

void Cat::LerpHideBody(float v) { SetBodyY(lerp(searchPositionY, hidePositionY, v)); }

// Call before LerpOnTheWayHideBody, which starts from the height kept here.
void Cat::SavePositionY() { tempPositionY = BodyY(); }

void Cat::LerpOnTheWayHideBody(float v) { SetBodyY(lerp(tempPositionY, hidePositionY, v)); }

void Cat::LerpSearchLight(float v) {
    if (eng::SceneObject* under = lightUnder.get()) {
        eng::Vec3 s = under->localScale();
        s.y = lerp(1448, 540, v);
        under->setLocalScale(s);
    }
    // Only switched on here, even if v falls again; NotFound, Found and Goal switch it off.
    if (v >= 0.02f) isEnableLight = true;
    lightSEInterval = lerp(lightSEIntervalMin, lightSEIntervalMax, v);
}

// ---------------------------------------------------------------- actions

void Cat::StopSequence() { TimedCallbacks::SafeStopSequence(*this, currentSequence); }

void Cat::SetActive(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* obj = o.get()) obj->setActive(on);
}

// BeginAction refuses triggers while isFirstHide is set, so clearing it at the end of this
// half-second descent opens the cat to them. notFound is kept and run at each later NotFound.
void Cat::FirstHide(Action notFound, Action callback) {
    notFoundAction = std::move(notFound);
    currentSequence = TimedCallbacks::CallLerp(
        *this, 0.5f,
        [this](float t) { SetBodyY(lerp(searchPositionY, hidePositionY, FloatExtentions::EaseInOutCubic(t))); },
        [this, callback] {
            isFirstHide = false;
            if (callback) callback();
        });
}

void Cat::BeginAction(CatActionTrigger& trigger) {
    // Only from Hide, NotFound or Hiding (the bits of 0x19).
    if (isFirstHide || trigger.IdUsed() || !((0x19u >> static_cast<unsigned>(catState)) & 1u)) return;
    // Marked only after the checks, so a trigger refused while the cat is busy is not used up
    // here.
    trigger.Use();
    catState = CatState::Appear;
    SetActive(hideObject, true);
    SetActive(searchObject, false);
    SetActive(questionObject, false);
    // From NotFound this ends the one-second pause, which would otherwise call Hide in the middle
    // of the new appearance.
    StopSequence();
    tempHidePositionY = BodyY();
    const float span = searchPositionY - hidePositionY;
    // How far up the body already is, for a cat caught while hiding: with hide -4, search 0 and
    // body -1, from is 0.75.
    const float from = span != 0 ? (BodyY() - hidePositionY) / span : 0;
    eng::Ref<CatActionTrigger> ref = eng::refTo(&trigger);
    // The first callback lets the trigger replace currentSequence, so that StopSequence ends the
    // step it has reached; the last two lead on to the search or straight to the end.
    trigger.BeginShow(
        *this, from, [this](SequenceHandle h) { currentSequence = h; }, [this](float v) { LerpShowBody(v); },
        [this, ref] { BeginSearchCat(ref); }, [this] { EndCatAction(); });
}

void Cat::Search() {
    // The largest float makes the interval test pass in the first update with the light on, so the
    // sound starts at once; adding a frame's time does not overflow it.
    lightSETimer = std::numeric_limits<float>::max();
    SetActive(searchObject, true);
    SetActive(hideObject, false);
}

void Cat::BeginSearchCat(eng::Ref<CatActionTrigger> trigger) {
    Search();
    auto next = [this, trigger] { SearchCat(trigger); };
    if (CatActionTrigger* t = trigger.get()) {
        currentSequence = t->BeginSearch(*this, next);
    } else {
        currentSequence = TimedCallbacks::CallLerp(
            *this, kFallbackSearchLerpTime, [this](float v) { LerpSearchLight(FloatExtentions::EaseInQuintic(v)); },
            next);
    }
}

void Cat::SearchCat(eng::Ref<CatActionTrigger> trigger) {
    // Set only now, when BeginSearch or its fallback is over, so CancelAction has no effect before
    // the wait.
    catState = CatState::Search;
    // Assigned before the wait starts, since both the wait's end and CancelAction run it. It holds
    // a Ref and asks it again after the pause, as the trigger may have gone by then.
    cancelAction = [this, trigger] {
        NotFound();
        currentSequence = TimedCallbacks::CallWaitForSeconds(*this, 1.0f, [this, trigger] {
            Hide();
            auto end = [this] { EndCatAction(); };
            if (CatActionTrigger* t = trigger.get()) {
                currentSequence = t->BeginHide(*this, end);
            } else {
                currentSequence = TimedCallbacks::CallLerp(
                    *this, kFallbackHideLerpTime, [this](float v) { LerpHideBody(FloatExtentions::EaseInOutCubic(v)); },
                    end);
            }
        });
    };
    // A copy runs: the chain may replace cancelAction while it runs.
    auto cancel = [this] {
        Action a = cancelAction;
        if (a) a();
    };
    if (CatActionTrigger* t = trigger.get()) {
        currentSequence = t->SearchWait(
            *this, [this](SequenceHandle h) { currentSequence = h; }, cancel);
    } else {
        currentSequence = TimedCallbacks::CallWaitForSeconds(*this, kFallbackSearchTime, cancel);
    }
}

void Cat::NotFound() {
    catState = CatState::NotFound;
    isEnableLight = false;
    SetActive(questionObject, true);
    playSE("catNotFound");
    SetActive(searchObject, false);
    if (notFoundAction) notFoundAction();
}

// Changes state and objects only; the body is moved by the sequence that SearchCat starts next.
// The Hiding state already lets BeginAction in.
void Cat::Hide() {
    catState = CatState::Hiding;
    SetActive(hideObject, true);
    SetActive(questionObject, false);
}

void Cat::EndCatAction() {
    findAngle = 0;
    catState = CatState::Hide;
    // Comes after the state is back to Hide, so a BeginAction from inside the callback passes the
    // state test.
    if (endCatActionCallback) endCatActionCallback();
}

void Cat::CancelAction(CatCancelTrigger& trigger) {
    if (catState != CatState::Search) return;
    trigger.Use();
    // The wait is stopped first: if it ran on, its end would run cancelAction a second time.
    StopSequence();
    Action a = cancelAction;
    if (a) a();
}

// ---------------------------------------------------------------- end states

void Cat::Found() {
    catState = CatState::Found;
    StopSequence();
    isEnableLight = false;
    SetActive(foundObject, true);
    SetActive(searchObject, false);
    if (eng::Animator* hands = handsAnimator.get()) hands->object().setActive(false);
    if (eng::Animator* tail = running(tailAnimator)) tail->setTrigger("Found");
}

void Cat::Goal() {
    StopSequence();
    isEnableLight = false;
}

void Cat::Continue() {
    catState = CatState::Hiding;
    SetBodyY(hidePositionY);
    isFirstHide = false;
    SetActive(foundObject, false);
    SetActive(hideObject, true);
    if (eng::Animator* hands = handsAnimator.get()) {
        // Activated first, because running() refuses an animator whose object is inactive.
        hands->object().setActive(true);
        if (running(handsAnimator)) hands->setTrigger("ImmediateHide");
    }
    if (eng::Animator* tail = running(tailAnimator)) tail->setTrigger("Continue");
}

void Cat::ImmediateHide() {
    SetBodyY(hidePositionY);
    isFirstHide = false;
}

// An appearance without a trigger: the body rises for two seconds and no search follows, and the
// state stays Appear, which keeps BeginAction out.
void Cat::ActivityShow() {
    SetBodyY(hidePositionY);
    isFirstHide = false;
    catState = CatState::Appear;
    SetActive(hideObject, true);
    SetActive(searchObject, false);
    SetActive(questionObject, false);
    StopSequence();
    tempHidePositionY = BodyY();
    currentSequence =
        TimedCallbacks::CallLerp(*this, 2.0f, [this](float t) { LerpShowBody(FloatExtentions::EaseInOutCubic(t)); });
}

// ---------------------------------------------------------------- skins

void Cat::Attach(const std::vector<eng::Ref<eng::SceneObject>>& pivots, const SkinData& row) {
    for (const auto& ref : pivots) {
        eng::SceneObject* pivot = ref.get();
        if (!pivot) continue;
        for (size_t i = 0; i < pivot->childCount(); ++i) pivot->world()->destroy(pivot->child(i));
        // Each pivot gets its own instance; a row without a template adds nothing in place of the
        // old children.
        if (auto tpl = row.GetTemplate<eng::Template>()) pivot->world()->instantiate(*tpl, pivot);
    }
}

void Cat::ChangeHeadgear(const SkinData& row) { Attach(headgearPivotArray, row); }

void Cat::ChangeFaceItem(const SkinData& row) { Attach(faceItemPivotArray, row); }
