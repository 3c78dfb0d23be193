#pragma once
// An orthographic camera: it looks along +z at the world around its object's
// position, turned with the object's rotation (its scale is ignored). Its
// size is half the height of what it shows, in world units; the width
// follows the view's aspect. Cameras draw in order of depth (lower first)
// into their viewport, each showing the objects whose layer is in its
// culling mask.
//
// Screen coordinates are view pixels: origin top-left, y down, the space the
// pointer positions of the input module use. The view size is the render
// system's (750×1334 when the world has none, as in headless game tests).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderBackend.h"

namespace eng {

enum class CameraClear {
    SolidColor,  // fills the viewport with the background colour first
    Nothing,     // draws over what earlier cameras left
};

class Camera : public Component {
public:
    static constexpr Size2i kDefaultViewSize{750, 1334};

    Camera();
    ~Camera() override;

    float orthographicSize() const { return size_; }
    void setOrthographicSize(float s) { size_ = s; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    CameraClear clearMode() const { return clear_; }
    void setClearMode(CameraClear c) { clear_ = c; }
    // Bit i set: objects on layer i are drawn.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int m) { cullingMask_ = m; }
    bool seesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask_) >> layer & 1u);
    }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    // Normalised within the view, top-left origin: {0, 0, 1, 1} is all of it.
    Rect viewport() const { return viewport_; }
    void setViewport(Rect r) { viewport_ = r; }

    // ---- conversions; the one-argument forms use the current view size
    static Size2i viewSize();
    Rect pixelRect(Size2i view) const;
    Rect pixelRect() const { return pixelRect(viewSize()); }
    // Width over height of the viewport.
    float aspect(Size2i view) const;
    float aspect() const { return aspect(viewSize()); }
    // View pixels per world unit.
    float pixelsPerUnit(Size2i view) const;
    Affine2 worldToScreenMatrix(Size2i view) const;
    Affine2 screenToWorldMatrix(Size2i view) const { return worldToScreenMatrix(view).inverse(); }
    Vec2 worldToScreen(Vec3 world, Size2i view) const { return worldToScreenMatrix(view).apply(world.xy()); }
    Vec2 worldToScreen(Vec3 world) const { return worldToScreen(world, viewSize()); }
    // The point on the plane at depth z.
    Vec3 screenToWorld(Vec2 screen, Size2i view, float z = 0) const {
        return {screenToWorldMatrix(view).apply(screen), z};
    }
    Vec3 screenToWorld(Vec2 screen, float z = 0) const { return screenToWorld(screen, viewSize(), z); }
    // Viewport coordinates: (0,0) bottom-left, (1,1) top-right of the viewport.
    Vec2 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec2 viewport, float z = 0) const;

    // The camera tagged "MainCamera" that is enabled, else the first enabled
    // camera by depth; nullptr when there is none.
    static Camera* main();
    // Every enabled camera, in no particular order.
    static const std::vector<Camera*>& all() { return live().items(); }
    // Stable tie-break for equal depths: creation order.
    unsigned sequence() const { return seq_; }

    void read(FieldReader& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    static LiveList<Camera>& live();

    float size_ = 5.0f;
    Color background_ = Color::rgba8(49, 77, 121);
    CameraClear clear_ = CameraClear::SolidColor;
    int cullingMask_ = -1;
    float depth_ = 0;
    Rect viewport_{0, 0, 1, 1};
    int slot_ = -1;
    unsigned seq_;
};

}  // namespace eng
