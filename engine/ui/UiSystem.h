#pragma once
// The UI's place in the frame. At the start of each frame it lays out every
// canvas and routes the primary pointer to the widgets (press, click on
// release over the same widget, drags to scroll views); when the world draws,
// the canvases draw over the cameras as an overlay of the render system.
//
// The pointer comes from the input module unless another source is set;
// handlePointer feeds one sample directly (tests). Add the UI system after
// the input system, so that it sees each frame's input in the same frame.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Component;
class RenderSystem;

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down
    bool up = false;    // went up this frame
    Vec2 position{};    // view pixels, origin top-left, y down
};

class UiSystem : public System {
public:
    static constexpr int kOverlayOrder = 100;

    // Attaches to `renderer` now, or to the world's render system on the first frame.
    explicit UiSystem(RenderSystem* renderer = nullptr);

    using PointerSource = std::function<PointerState()>;
    void setPointerSource(PointerSource source) { source_ = std::move(source); }
    // Routes one pointer sample now.
    void handlePointer(const PointerState& p);

    // Whether a UI raycast target lies under the view point (or the pointer).
    static bool isPointerOverUi(Vec2 viewPoint);
    static bool isPointerOverUi();

    // Movement (view pixels) after which a press becomes a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float px) { dragThreshold_ = px; }
    bool isDragging() const { return dragging_; }

    void attach(RenderSystem& renderer);
    void frameBegin(World& world) override;

private:
    static PointerHandler* handler(const Ref<Component>& c);
    Component* pressHandlerUnder(Vec2 viewPoint) const;
    PointerEvent event(Vec2 pos, Vec2 delta) const;

    PointerSource source_;
    bool attached_ = false;
    float dragThreshold_ = 10;

    Ref<Component> press_;
    Ref<Component> drag_;
    bool dragging_ = false;
    bool clickable_ = false;  // the press may still click (no drag happened)
    Vec2 pressPos_{}, lastPos_{}, lastMove_{};
};

}  // namespace eng
