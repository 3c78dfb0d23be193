#pragma once
// The UI hit test: every raycast target under a view point, topmost first,
// over all enabled canvases. A graphic counts when it is active and enabled,
// marks itself a raycast target, contains the point, lies inside every
// RectMask above it and under no canvas group that stops raycasts. Its alpha
// and its widget's interactable flag do not matter: a faded or disabled
// button still catches the pointer.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Component;
class Graphic;
class PointerHandler;
class SceneObject;

struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UiRaycaster {
public:
    // `viewPoint` in view pixels: origin top-left, y down.
    static std::vector<UiHit> raycastAll(Vec2 viewPoint);
    static bool isOverUi(Vec2 viewPoint);

    // The first enabled component at `obj` or above it (up to its canvas)
    // that takes presses / drags; nullptr when none.
    static Component* pressHandlerAt(SceneObject& obj);
    static Component* dragHandlerAt(SceneObject& obj);
};

}  // namespace eng
