/*
 * Turns the live cameras, sprite renderers and masks into one frame on the RenderDevice. render()
 * clears the view, calls drawCamera() for the cameras in depth order, then runs the overlays with
 * clipping off. For its camera, drawCamera() culls and sorts the sprites, collects the masks in
 * view, and sends sprites either straight to the device or in runs through the mask compositor.
 * The working lists are members that the next camera overwrites, and they hold raw pointers, so
 * their contents are good only for the current pass.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// Strict comparisons: boxes that only share an edge do not overlap. A box at x -10 of width 10
// misses a view starting at 0, since 0 < 0 fails.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

RenderSystem::RenderSystem(SDL_Renderer* renderer, Size2i referenceSize)
    : device_(RenderDevice::forRenderer(renderer)), referenceSize_(referenceSize) {}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, Size2i referenceSize)
    : device_(std::move(device)), referenceSize_(referenceSize) {}

RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderSystem> RenderSystem::offscreen(int w, int h, Size2i referenceSize) {
    auto device = RenderDevice::offscreen(w, h);
    if (!device) return nullptr;
    return std::make_unique<RenderSystem>(std::move(device), referenceSize);
}

int RenderSystem::addOverlay(Overlay draw, int order) {
    int id = nextOverlayId_++;
    // upper_bound lands past entries of equal order, which keeps the list sorted without a later
    // sort: adding order 0 to orders 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {id, order, std::move(draw)});
    return id;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::renderReset() {
    if (!device_) return;
    device_->forgetUploads();
    masks_.releaseTargets();
}

void RenderSystem::render() {
    if (!device_) return;
    // Counts cover one frame but add up over its cameras, so a sprite drawn by two cameras counts
    // twice.
    stats_ = {};
    SDL_Renderer* r = device_->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    device_->clear(clearColor_);
    Size2i view = device_->viewSize();

    cameras_.assign(Camera::all().begin(), Camera::all().end());
    // std::sort is not stable, so sequence() settles cameras of equal depth.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->sequence() < b->sequence();
    });
    for (const Camera* cam : cameras_) {
        drawCamera(*cam, view);
        stats_.cameras++;
    }
    SDL_RenderSetClipRect(r, nullptr);
    masks_.endFrame();

    // An overlay may remove itself while drawing: walk a copy of the ids.
    auto overlays = overlays_;
    // The copy also keeps each callback alive while it runs. Overlays added or removed meanwhile
    // take effect from the next frame.
    for (auto& o : overlays) {
        if (o.draw) o.draw(*device_);
    }
    SDL_RenderSetClipRect(r, nullptr);
    if (++frames_ % 300 == 0) device_->releaseUnusedTextures();
}

void RenderSystem::drawCamera(const Camera& cam, Size2i view) {
    SDL_Renderer* r = device_->sdl();
    Rect pr = cam.pixelRect(view);
    SDL_Rect clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                  static_cast<int>(std::lround(pr.w)), static_cast<int>(std::lround(pr.h))};
    if (clip.w <= 0 || clip.h <= 0) return;
    bool full = clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= view.w && clip.y + clip.h >= view.h;
    SDL_RenderSetClipRect(r, full ? nullptr : &clip);
    // fillRect() blends a background whose alpha is below 1, so what earlier cameras drew shows
    // through it.
    if (cam.clearMode() == CameraClear::SolidColor) device_->fillRect(pr, cam.backgroundColor());

    Affine2 worldToView = cam.worldToScreenMatrix(view);
    items_.clear();
    for (const SpriteRenderer* sr : SpriteRenderer::all()) {
        const Sprite* sprite = sr->sprite().get();
        if (!sprite || sr->color().a <= 0) continue;
        const SceneObject& obj = sr->object();
        if (!cam.seesLayer(obj.layer())) continue;
        Affine2 m = worldToView * obj.localToWorld();
        // Takes the same flips as drawSprite(), so the tested box is the one the sprite will fill.
        Rect box = RenderDevice::spriteBox(*sprite, m, sr->flipX(), sr->flipY());
        if (!overlaps(box, pr)) {
            stats_.culled++;
            continue;
        }
        items_.push_back({sr->sortingLayer(), sr->sortingOrder(), obj.position().z, sr->sequence(), sr, m, box});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // At equal layer and order, z 5 is drawn before z 2, which then covers it.
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.seq < b.seq;
    });

    maskDraws_.clear();
    for (const SpriteMask* mask : SpriteMask::all()) {
        const Sprite* sprite = mask->sprite().get();
        if (!sprite || !cam.seesLayer(mask->object().layer())) continue;
        Affine2 m = worldToView * mask->object().localToWorld();
        Rect box = RenderDevice::spriteBox(*sprite, m);
        if (overlaps(box, pr)) maskDraws_.push_back({sprite, m, box, mask->alphaCutoff()});
    }
    masks_.beginCamera(maskDraws_, pr);

    for (size_t i = 0; i < items_.size();) {
        const SpriteRenderer* sr = items_[i].renderer;
        MaskInteraction mode = sr->maskInteraction();
        // With no mask in view, a sprite visible outside masks shows whole and needs no
        // compositing.
        if (mode == MaskInteraction::None || (maskDraws_.empty() && mode == MaskInteraction::VisibleOutsideMask)) {
            device_->drawSprite(*sr->sprite(), items_[i].localToView, sr->color(), sr->flipX(), sr->flipY());
            if (spriteLog_)
                spriteLog_->push_back(
                    {sr->sprite().get(), items_[i].localToView, sr->color(), sr->flipX(), sr->flipY()});
            stats_.sprites++;
            ++i;
            continue;
        }
        // Consecutive sprites masked the same way go through the masks together.
        size_t j = i;
        run_.clear();
        // Only neighbours in the sorted list are joined, so grouping keeps the draw order. The
        // first item always matches its own mode, so j passes i and the outer loop advances.
        for (; j < items_.size() && items_[j].renderer->maskInteraction() == mode; ++j) {
            const Item& it = items_[j];
            const SpriteRenderer* s = it.renderer;
            run_.push_back({s->sprite().get(), it.localToView, s->color(), s->flipX(), s->flipY(), it.box});
            if (spriteLog_)
                spriteLog_->push_back({s->sprite().get(), it.localToView, s->color(), s->flipX(), s->flipY()});
        }
        // Without masks in view, sprites visible only inside one have nowhere to show: the run is
        // dropped uncounted.
        if (!maskDraws_.empty()) {
            int before = masks_.runs();
            masks_.drawRun(*device_, run_, mode == MaskInteraction::VisibleInsideMask);
            stats_.maskedRuns += masks_.runs() - before;
            stats_.sprites += static_cast<int>(run_.size());
        }
        i = j;
    }
}

}  // namespace eng
