#pragma once
// The tutorial focus: darkens the screen except a hole over one control. The
// hole starts as large as the screen and shrinks onto the control; presses
// reach the control only through the hole (FocusHelperPermeate on the cover).
// Once allowed, the next release of the pointer closes it, or it closes by
// itself after its delay; when the overlay goes off the close action runs,
// which is how a reveal sequence goes on to its next step.
//
// The overlay object carries this component and starts inactive. The cover is
// a full-screen image that catches presses; the darkening is four shade panels
// around the hole, made when the overlay first comes up.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/timer/TimerHandle.h"
#include "game/ui/UIFocusType.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

class C_Focus : public eng::Component {
public:
    // ---- scene settings
    std::vector<UIFocusType> uiFocusTypeSettings{{EuFocusShape::circle, {0, 0, 0, 0.7f}},
                                                 {EuFocusShape::rectangle, {0, 0, 0, 0.7f}}};
    eng::Ref<eng::RectTransform> rectTarget;  // the control this focus highlights
    eng::Ref<eng::Text> txt;                  // optional
    eng::Ref<eng::Image> coverImage;          // full screen, catches presses

    // ---- state
    EuFocusShape uiFocusType = EuFocusShape::rectangle;
    eng::Ref<eng::RectTransform> target;
    eng::Vec2 center{};               // hole centre, cover-local units from its lower left
    float diameter = 0, current = 0;  // circle: target and current radius
    float offsetX = 0, offsetY = 0;   // rectangle: target half extents
    float currentX = 0, currentY = 0;
    float velocity = 0, xVelocity = 0, yVelocity = 0;
    std::array<eng::Vec2, 4> corners{};
    float sizeOffset = 0;
    bool CanClose = false;
    std::function<void()> closeAction;
    EuFocusCloseType closeType = EuFocusCloseType::none;
    eng::TimerHandle autoCloseTimer;
    bool closeAutoClick = false;

    // Focus on rectTarget; nothing at all when it is not set.
    void SetTarget(float actionSetDelay, EuFocusShape shape, const std::string& info, std::function<void()> closeAction,
                   EuFocusCloseType closeType, float autoCloseDelay, bool showHand, bool closeAutoClick);
    void SetTarget(float actionSetDelay, eng::RectTransform* target, EuFocusShape shape, const std::string& info,
                   std::function<void()> closeAction, EuFocusCloseType closeType, float autoCloseDelay, bool showHand,
                   bool closeAutoClick);
    // The way every entrance reveal uses it: a rectangle, no text or hand,
    // closing by itself after `delay` (and tappable away from then on).
    void FocusFor(float delay, std::function<void()> then);
    void Close();
    bool IsShowing() const;
    // The hole's half extents (rectangle) as drawn now, cover-local units.
    eng::Vec2 HoleHalfSize() const { return {currentX + sizeOffset, currentY + sizeOffset}; }

    // Fields: rectTarget, txt, coverImage, shadeColor (both shapes).
    void read(eng::FieldReader& fields) override;
    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void Init();
    void MakeShades();
    void DrawHole();
    // The target's centre and half extents in cover-local units.
    bool TargetRect(eng::Vec2& mid, eng::Vec2& half) const;
    float LargestCornerDistance(eng::Vec2 from) const;

    std::array<eng::Ref<eng::RectTransform>, 4> shades_{};  // below, above, left, right of the hole
    eng::TimerHandle textTimer_, canCloseTimer_, offTimer_;
};
