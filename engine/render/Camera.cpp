/*
 * Converts between world units, view pixels and viewport fractions for an orthographic camera, and
 * picks the main one. The conversions rest on pixelRect and pixelsPerUnit, which feed
 * worldToScreenMatrix; screenToWorld inverts that same matrix, so both directions agree. Enabled
 * cameras sit in one shared live list, which main() scans.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
unsigned gNextSeq = 1;
}

Camera::Camera() : seq_(gNextSeq++) {}

// After onDisable the slot is already -1, so this second removal does nothing.
Camera::~Camera() { live().remove(slot_); }

LiveList<Camera>& Camera::live() {
    static LiveList<Camera> l;
    return l;
}

void Camera::onEnable() { live().add(this, slot_); }
void Camera::onDisable() { live().remove(slot_); }

Size2i Camera::viewSize() {
    if (World* w = World::current()) {
        if (auto* rs = w->system<RenderSystem>()) return rs->viewSize();
    }
    return kDefaultViewSize;
}

Rect Camera::pixelRect(Size2i view) const {
    return {viewport_.x * view.w, viewport_.y * view.h, viewport_.w * view.w, viewport_.h * view.h};
}

float Camera::aspect(Size2i view) const {
    Rect r = pixelRect(view);
    return r.h > 0 ? r.w / r.h : 1.0f;
}

// The viewport's height spans 2 * size_ units: 1334 pixels at size 5 give 133.4 per unit. The
// floor keeps a zero or negative size from dividing by zero.
float Camera::pixelsPerUnit(Size2i view) const { return pixelRect(view).h / (2.0f * std::max(size_, 1e-6f)); }

Affine2 Camera::worldToScreenMatrix(Size2i view) const {
    Rect pr = pixelRect(view);
    float k = pixelsPerUnit(view);
    Vec2 p = object().position().xy();
    float r = object().rotation() * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Undo the camera's placement, then scale to pixels with y pointing down.
    Affine2 m{k * cs, k * sn, k * sn, -k * cs, 0, 0};
    Vec2 centre = pr.center();
    // The offset is solved so that the camera's own position p lands on the viewport's centre.
    m.tx = centre.x - (m.a * p.x + m.c * p.y);
    m.ty = centre.y - (m.b * p.x + m.d * p.y);
    return m;
}

Vec2 Camera::worldToViewport(Vec3 world) const {
    Size2i view = viewSize();
    Rect pr = pixelRect(view);
    Vec2 s = worldToScreen(world, view);
    // Screen y grows downwards and viewport y upwards, hence the 1 - ...; an empty side gives 0
    // instead of a division by zero.
    return {pr.w > 0 ? (s.x - pr.x) / pr.w : 0, pr.h > 0 ? 1.0f - (s.y - pr.y) / pr.h : 0};
}

Vec3 Camera::viewportToWorld(Vec2 v, float z) const {
    Size2i view = viewSize();
    Rect pr = pixelRect(view);
    return screenToWorld({pr.x + v.x * pr.w, pr.y + (1.0f - v.y) * pr.h}, view, z);
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* c : live().items()) {
        auto before = [](Camera* a, Camera* b) {
            // Lower depth wins, then earlier creation. The list's order changes with removals, so
            // the result must not depend on it.
            return !b || a->depth_ < b->depth_ || (a->depth_ == b->depth_ && a->seq_ < b->seq_);
        };
        if (c->object().tag() == "MainCamera" && before(c, tagged)) tagged = c;
        if (before(c, first)) first = c;
    }
    return tagged ? tagged : first;
}

void Camera::read(FieldReader& f) {
    f.read("orthographicSize", size_);
    f.read("backgroundColor", background_);
    f.read("cullingMask", cullingMask_);
    f.read("depth", depth_);
    std::string clear;
    // An unknown word is reported and leaves clear_ as it was.
    if (f.read("clear", clear)) {
        if (clear == "solidColor")
            clear_ = CameraClear::SolidColor;
        else if (clear == "nothing")
            clear_ = CameraClear::Nothing;
        else
            f.error("field 'clear': expected \"solidColor\" or \"nothing\", got \"" + clear + "\"");
    }
    std::vector<float> vp;
    if (f.read("viewport", vp)) {
        if (vp.size() == 4)
            viewport_ = {vp[0], vp[1], vp[2], vp[3]};
        else
            f.error("field 'viewport': expected [x, y, w, h]");
    }
}

}  // namespace eng
