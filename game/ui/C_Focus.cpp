/*
 * Draws a dark overlay with a hole that shrinks onto one control, then runs a follow-up action
 * when the overlay goes off. SetTarget stores the request, opens the hole wide through Init and
 * starts the timers; onUpdate then measures the control every frame, eases the hole towards it and
 * redraws the four panels. Close does not run the action itself: it schedules the deactivation,
 * and onDisable resets the hole and calls the action. Sizes and positions are in the cover's local
 * units, measured from its lower left corner.
 */
#include "game/ui/C_Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/MathEx.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FocusHelperPermeate.h"
#include "game/ui/FocusMgr.h"

ENGINE_REGISTER_COMPONENT(C_Focus);

namespace {
constexpr float kOpenExtent = 1000;  // "fully open": larger than any screen
constexpr float kSmoothTime = 0.15f;
constexpr float kCloseDelay = 0.1f;
}  // namespace

void C_Focus::read(eng::FieldReader& f) {
    f.readRef("rectTarget", rectTarget);
    f.readRef("txt", txt);
    f.readRef("coverImage", coverImage);
    eng::Color shade;
    // One colour field overrides the shade of every shape; without it the defaults stay.
    if (f.read("shadeColor", shade)) {
        for (UIFocusType& t : uiFocusTypeSettings) t.material = shade;
    }
}

void C_Focus::onCreate() {
    // The panels must exist before Init, which colours and places them.
    MakeShades();
    Init();
}

// Creates the panels once; later calls return early because the first panel is set. It is called
// again from SetTarget, so a cover that was not available at creation still gets its panels.
void C_Focus::MakeShades() {
    eng::Image* cover = coverImage.get();
    if (!cover || shades_[0]) return;
    static constexpr const char* kNames[4] = {"ShadeBelow", "ShadeAbove", "ShadeLeft", "ShadeRight"};
    for (int i = 0; i < 4; ++i) {
        eng::SceneObject& o = cover->object().createChild(kNames[i]);
        auto* rt = o.addComponent<eng::RectTransform>();
        // Anchors and pivot at the lower left make the anchored position the panel's own lower
        // left corner, which is how DrawHole computes its rectangles.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        auto* img = o.addComponent<eng::Image>();
        // The panels must not catch presses, which are the cover's job.
        img->setRaycastTarget(false);
        shades_[i] = rt->ref<eng::RectTransform>();
    }
}

bool C_Focus::IsShowing() const { return object().activeSelf(); }

void C_Focus::SetTarget(float actionSetDelay, EuFocusShape shape, const std::string& info, std::function<void()> action,
                        EuFocusCloseType type, float autoCloseDelay, bool showHand, bool autoClick) {
    SetTarget(actionSetDelay, rectTarget.get(), shape, info, std::move(action), type, autoCloseDelay, showHand,
              autoClick);
}

void C_Focus::SetTarget(float actionSetDelay, eng::RectTransform* newTarget, EuFocusShape shape,
                        const std::string& info, std::function<void()> action, EuFocusCloseType type,
                        float autoCloseDelay, bool /*showHand: no hand in this game*/, bool autoClick) {
    // Leaves before any state changes, so a focus already showing carries on and the new action is
    // neither stored nor run.
    if (!newTarget) return;
    closeType = type;
    if (eng::Text* t = txt.get()) {
        if (!info.empty()) t->setText(info);
        // The text is hidden at first and shown half a second later; cancelling the old timer
        // keeps an earlier focus from revealing it too soon.
        t->object().setActive(false);
        eng::Ref<eng::Text> tr = txt;
        textTimer_.cancel();
        textTimer_ = FocusMgr::After(*this, 0.5f, [tr] {
            if (eng::Text* t2 = tr.get()) t2->object().setActive(true);
        });
    }
    // Replaces the action of a focus still showing without running it.
    closeAction = std::move(action);
    sizeOffset = 0;
    CanClose = false;
    // A Close just before this call may have a switch-off pending, which would otherwise hide the
    // new focus.
    offTimer_.cancel();
    object().setActive(true);
    if (eng::Image* cover = coverImage.get()) cover->object().setActive(true);
    MakeShades();
    uiFocusType = shape;
    target = newTarget->ref<eng::RectTransform>();
    Init();
    canCloseTimer_.cancel();
    canCloseTimer_ = FocusMgr::After(*this, actionSetDelay, [this] { CanClose = true; });
    autoCloseTimer.cancel();
    if (closeType == EuFocusCloseType::auto_)
        autoCloseTimer = FocusMgr::After(*this, autoCloseDelay, [this] { Close(); });
    closeAutoClick = autoClick;
}

void C_Focus::FocusFor(float delay, std::function<void()> then) {
    // The same delay serves both timers: with a delay of 1, closing by tap is allowed after 1
    // second, the automatic Close is due at the same moment, and the overlay goes off 0.1 seconds
    // later.
    SetTarget(delay, EuFocusShape::rectangle, "", std::move(then), EuFocusCloseType::auto_, delay, false, false);
}

// Scales world corners by the ratio of the cover's local size to its world size. With a cover 1000
// units wide spanning world x 0 to 5, the factor is 200, so a control from x 1 to 2 gets centre
// 300 and half width 100. Returns false with the outputs untouched when target or cover is
// missing.
bool C_Focus::TargetRect(eng::Vec2& mid, eng::Vec2& half) const {
    eng::RectTransform* t = target.get();
    eng::Image* cover = coverImage.get();
    auto* coverRt = cover ? eng::RectTransform::of(cover->object()) : nullptr;
    if (!t || !coverRt) return false;
    auto cw = coverRt->worldCorners();
    const eng::Vec2 size = coverRt->size();
    const float worldW = cw[2].x - cw[0].x, worldH = cw[2].y - cw[0].y;
    const float sx = worldW > 0 ? size.x / worldW : 1, sy = worldH > 0 ? size.y / worldH : 1;
    auto tw = t->worldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Takes the extremes over all four corners, so a rotated control still gets an upright box
    // that encloses it.
    for (eng::Vec2 c : tw) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    mid = {((x0 + x1) * 0.5f - cw[0].x) * sx, ((y0 + y1) * 0.5f - cw[0].y) * sy};
    half = {(x1 - x0) * 0.5f * sx, (y1 - y0) * 0.5f * sy};
    return true;
}

// The half extent at which a hole centred on `from` reaches past every edge of the cover. On a 300
// by 400 cover, from {0, 0}, it is 500.
float C_Focus::LargestCornerDistance(eng::Vec2 from) const {
    eng::Image* cover = coverImage.get();
    auto* coverRt = cover ? eng::RectTransform::of(cover->object()) : nullptr;
    const eng::Vec2 size = coverRt ? coverRt->size() : eng::Vec2{kOpenExtent, kOpenExtent};
    float best = 0;
    for (eng::Vec2 c : {eng::Vec2{0, 0}, eng::Vec2{0, size.y}, eng::Vec2{size.x, 0}, size}) {
        best = std::max(best, std::hypot(c.x - from.x, c.y - from.y));
    }
    return best;
}

void C_Focus::Init() {
    // Starts fully open with no leftover speed; the extent is narrowed below if the target can be
    // measured, so the shrinking starts at the cover's edge instead of far outside it.
    currentX = currentY = current = kOpenExtent;
    xVelocity = yVelocity = velocity = 0;
    eng::Image* cover = coverImage.get();
    if (!target || !cover) {
        DrawHole();
        return;
    }
    if (auto* permeate = cover->object().getComponent<FocusHelperPermeate>()) permeate->target = target->object().ref();
    for (const UIFocusType& t : uiFocusTypeSettings) {
        if (t.uiFocusType != uiFocusType) continue;
        const eng::Color c = t.material;
        for (auto& s : shades_) {
            if (auto* img = s ? s->object().getComponent<eng::Image>() : nullptr) img->setColor(c);
        }
        break;
    }
    eng::Vec2 mid, half;
    if (TargetRect(mid, half)) {
        center = mid;
        offsetX = half.x, offsetY = half.y;
        // Despite the name this is a radius, reaching from the centre to the control's corners:
        // half extents 30 and 40 give 50.
        diameter = std::hypot(half.x, half.y);
        currentX = currentY = current = LargestCornerDistance(center);
    }
    DrawHole();
}

void C_Focus::DrawHole() {
    eng::Image* cover = coverImage.get();
    auto* coverRt = cover ? eng::RectTransform::of(cover->object()) : nullptr;
    if (!coverRt || !shades_[0]) return;
    const eng::Vec2 size = coverRt->size();
    // A round hole is drawn as the square around it.
    const float hx = (uiFocusType == EuFocusShape::circle ? current : currentX) + sizeOffset;
    const float hy = (uiFocusType == EuFocusShape::circle ? current : currentY) + sizeOffset;
    // Whole units, so the shades meet without a seam.
    const float x0 = std::round(std::clamp(center.x - hx, 0.f, size.x));
    const float x1 = std::round(std::clamp(center.x + hx, 0.f, size.x));
    const float y0 = std::round(std::clamp(center.y - hy, 0.f, size.y));
    const float y1 = std::round(std::clamp(center.y + hy, 0.f, size.y));
    // Below and above span the full width; left and right fill only the hole's height, so no
    // panels overlap and the shade is not darkened twice. On a 1000 by 800 cover with a hole from
    // {200, 150} to {400, 250}, the sizes are 1000x150, 1000x550, 200x100 and 600x100. A fully
    // open hole clamps to the cover's edges and leaves all four with no area.
    const eng::Rect rects[4] = {
        {0, 0, size.x, y0}, {0, y1, size.x, size.y - y1}, {0, y0, x0, y1 - y0}, {x1, y0, size.x - x1, y1 - y0}};
    for (int i = 0; i < 4; ++i) {
        if (eng::RectTransform* s = shades_[i].get()) {
            s->setAnchoredPosition({rects[i].x, rects[i].y});
            s->setSizeDelta({rects[i].w, rects[i].h});
        }
    }
    corners = {eng::Vec2{x0, y0}, eng::Vec2{x0, y1}, eng::Vec2{x1, y1}, eng::Vec2{x1, y0}};
}

void C_Focus::onUpdate() {
    eng::Vec2 mid, half;
    if (TargetRect(mid, half)) {
        // The control may still be settling into place.
        center = mid;
        offsetX = half.x, offsetY = half.y;
        diameter = std::hypot(half.x, half.y);
    }
    if (uiFocusType == EuFocusShape::rectangle) {
        currentX = eng::mathex::smoothDamp(currentX, offsetX, xVelocity, kSmoothTime);
        currentY = eng::mathex::smoothDamp(currentY, offsetY, yVelocity, kSmoothTime);
    } else {
        current = eng::mathex::smoothDamp(current, diameter, velocity, kSmoothTime);
    }
    DrawHole();
    // A release counts only after the timer has set CanClose, and a focus of type none never
    // closes this way.
    if (CanClose && closeType != EuFocusCloseType::none && eng::Input::pointerUp()) Close();
}

void C_Focus::Close() {
    if (!object().activeSelf()) return;
    autoCloseTimer.cancel();
    CanClose = false;
    offTimer_.cancel();
    offTimer_ = FocusMgr::After(*this, kCloseDelay, [this] { object().setActive(false); });
    // The button is clicked right away, ahead of the close action, which waits for the overlay to
    // go off.
    if (closeAutoClick && target) {
        if (auto* b = target->object().getComponent<eng::Button>()) b->click();
    }
}

void C_Focus::onDisable() {
    canCloseTimer_.cancel();
    autoCloseTimer.cancel();
    offTimer_.cancel();
    // Puts the hole back to fully open, so the next showing does not begin from the shrunken one.
    Init();
    // The caller's next step; taken first so a step that focuses again keeps its own.
    if (auto act = std::move(closeAction)) {
        // A moved-from std::function has unspecified contents, so it is cleared explicitly. This
        // has to come before act(), which may store a new action through SetTarget.
        closeAction = nullptr;
        act();
    }
}
