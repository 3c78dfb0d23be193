/*
 * Draws particles as textured quads. Enabled renderers keep themselves in a shared live list;
 * drawAll sorts a copy of it, then goes through the cameras, clips to each one's viewport and
 * calls drawFor for the renderers it sees. drawFor builds triangles in buffers shared by all
 * renderers, so two draws must not overlap.
 */
#include "engine/particles/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SortingLayers.h"

namespace eng {

ENGINE_REGISTER_COMPONENT(ParticleRenderer);

namespace {

// Built on first use, so it exists however early a renderer is enabled.
LiveList<ParticleRenderer>& live() {
    static LiveList<ParticleRenderer> l;
    return l;
}
unsigned gSeq = 0;
// Counts quads per camera: 100 visible particles seen by two cameras add up to 200.
int gLastQuads = 0;
// Reused by every frame's drawing.
std::vector<SDL_Vertex> gVerts;
std::vector<uint16_t> gIndices;
std::vector<ParticleRenderer*> gOrder;
std::vector<Camera*> gCameras;

// At four vertices a quad, 16000 quads use indices 0 to 63999, under the 16-bit limit of 65535.
constexpr size_t kQuadsPerBatch = 16000;  // 16-bit indices

}  // namespace

ParticleRenderer::ParticleRenderer() : seq_(++gSeq) {}
// A destroyed renderer left in the list would give drawAll a dangling pointer.
ParticleRenderer::~ParticleRenderer() { live().remove(slot_); }

void ParticleRenderer::onEnable() { live().add(this, slot_); }
void ParticleRenderer::onDisable() { live().remove(slot_); }

int ParticleRenderer::lastDrawnQuads() { return gLastQuads; }

void ParticleRenderer::read(FieldReader& f) {
    f.readAsset("sprite", sprite_);
    f.read("color", color_);
    std::string layer;
    if (f.read("sortingLayer", layer) && !SortingLayers::find(layer, layer_))
        Log::warnOnce("particles.layer:" + layer, "ParticleRenderer: unknown sorting layer '" + layer + "'");
    f.read("sortingOrder", order_);
}

void ParticleRenderer::drawAll(RenderDevice& device) {
    gLastQuads = 0;
    // Sorts a copy, because the renderers hold slots into the live list and its order must not
    // change under them.
    gOrder.assign(live().items().begin(), live().items().end());
    if (gOrder.empty()) return;
    std::sort(gOrder.begin(), gOrder.end(), [](const ParticleRenderer* a, const ParticleRenderer* b) {
        if (a->layer_ != b->layer_) return a->layer_ < b->layer_;
        if (a->order_ != b->order_) return a->order_ < b->order_;
        // std::sort is not stable, so without this tie-break equal renderers could swap places.
        return a->seq_ < b->seq_;
    });
    gCameras.assign(Camera::all().begin(), Camera::all().end());
    // Lower depth draws first, so cameras with higher depth end up on top.
    std::sort(gCameras.begin(), gCameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth() : a->sequence() < b->sequence();
    });
    Size2i view = device.viewSize();
    for (const Camera* cam : gCameras) {
        Rect pr = cam->pixelRect(view);
        SDL_Rect clip{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(pr.y)),
                      static_cast<int>(std::lround(pr.w)), static_cast<int>(std::lround(pr.h))};
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(device.sdl(), &clip);
        for (const ParticleRenderer* r : gOrder) {
            if (cam->seesLayer(r->object().layer())) r->drawFor(device, *cam, gVerts, gIndices);
        }
    }
    // Lifts the last camera's clip so that it does not cut off whatever is drawn next.
    SDL_RenderSetClipRect(device.sdl(), nullptr);
}

void ParticleRenderer::drawFor(RenderDevice& device, const Camera& cam, std::vector<SDL_Vertex>& verts,
                               std::vector<uint16_t>& indices) const {
    const ParticleSystem* ps = getComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return;
    const Affine2 toView = cam.worldToScreenMatrix(device.viewSize());
    const bool local = ps->main.simulationSpace == SimulationSpace::Local;
    // World-space particles ignore the object's scale and rotation. For local ones only the x
    // scale counts, without its sign, so mirroring cannot make a size negative.
    const float scale = local ? std::fabs(object().lossyScale().x) : 1.0f;
    const Sprite* sprite = sprite_.get();
    float aspect = 1;
    Vec2 uv0{0, 0}, uv1{1, 1};
    // The height check avoids dividing by zero. A 64 by 32 sprite gives an aspect of 2.
    if (sprite && sprite->rect().h > 0) {
        aspect = sprite->rect().w / sprite->rect().h;
        uv0 = sprite->uvOf({0, 0});
        uv1 = sprite->uvOf({sprite->rect().w, sprite->rect().h});
    }
    const float worldRot = local ? object().rotation() : 0.0f;
    auto flush = [&] {
        if (verts.empty()) return;
        device.drawTriangles(sprite ? sprite->texture() : nullptr, verts, indices);
        verts.clear();
        indices.clear();
    };
    verts.clear();
    indices.clear();
    for (const Particle& p : ps->particles()) {
        Color c{p.color.r * color_.r, p.color.g * color_.g, p.color.b * color_.b, p.color.a * color_.a};
        if (c.a <= 0 || p.size <= 0) continue;
        Vec2 center = ps->worldPosition(p);
        // These are half extents, and size sets the height: size 2 at scale 1 and aspect 2 gives h
        // = 1 and w = 2, a quad 4 wide and 2 high.
        float h = p.size * scale * 0.5f, w = h * aspect;
        Vec2 ax = Vec2{w, 0}.rotated(p.rotation + worldRot), ay = Vec2{0, h}.rotated(p.rotation + worldRot);
        SDL_Color col = toSdlColor(c);
        const Vec2 corners[4] = {center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay};
        const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        // Indices count from the start of the current batch; flush empties verts, so base begins
        // again at 0.
        auto base = static_cast<uint16_t>(verts.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 v = toView.apply(corners[k]);
            verts.push_back(SDL_Vertex{{v.x, v.y}, col, {uvs[k].x, uvs[k].y}});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
        ++gLastQuads;
        if (verts.size() / 4 >= kQuadsPerBatch) flush();
    }
    flush();
}

}  // namespace eng
