#include "engine/render/RenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/WindowBackend.h"

namespace eng {
namespace {

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// A region in the texture's own units as a region of its pixels, which art
// redrawn at another density has more or fewer of.
Rect inRaster(const Texture& t, const Rect& r) {
    const float sx = static_cast<float>(t.rasterWidth()) / static_cast<float>(t.width());
    const float sy = static_cast<float>(t.rasterHeight()) / static_cast<float>(t.height());
    return {r.x * sx, r.y * sy, r.w * sx, r.h * sy};
}

}  // namespace

SDL_Color toSdlColor(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

RenderDevice::RenderDevice(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), software_(backend_->isSoftware()) {}

RenderDevice::~RenderDevice() {
    for (auto& [id, u] : uploads_) {
        if (u.sdl) SDL_DestroyTexture(u.sdl);
    }
}

std::unique_ptr<RenderDevice> RenderDevice::forRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    return std::make_unique<RenderDevice>(std::make_unique<WindowBackend>(renderer));
}

std::unique_ptr<RenderDevice> RenderDevice::offscreen(int w, int h) {
    auto b = std::make_unique<SoftwareBackend>(w, h);
    if (!b->valid()) return nullptr;
    return std::make_unique<RenderDevice>(std::move(b));
}

SDL_Texture* RenderDevice::textureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    Upload* u = nullptr;
    if (last_ && lastId_ == texture->id()) {
        u = last_;
    } else {
        u = &uploads_[texture->id()];
        lastId_ = texture->id();
        last_ = u;
    }
    if (u->sdl && u->version == texture->version()) return u->sdl;
    if (u->sdl) SDL_DestroyTexture(u->sdl);
    u->sdl = nullptr;
    u->texture = texture;
    u->version = texture->version();
    SDL_Surface* pixels = texture->pixelsForUpload();
    if (!pixels) return nullptr;
    u->sdl = SDL_CreateTextureFromSurface(sdl(), pixels);
    // The renderer has its own copy now; art that can be made again drops ours.
    if (u->sdl) texture->releasePixels();
    if (!u->sdl) {
        Log::warnOnce("upload:" + texture->name(),
                      "cannot upload texture '" + texture->name() + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(u->sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u->sdl,
                            texture->filter() == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return u->sdl;
}

int64_t RenderDevice::uploadedBytes() const {
    int64_t total = 0;
    for (const auto& [id, u] : uploads_) {
        int w = 0, h = 0;
        if (u.sdl && SDL_QueryTexture(u.sdl, nullptr, nullptr, &w, &h) == 0) total += int64_t(w) * h * 4;
    }
    return total;
}

void RenderDevice::releaseUnusedTextures() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.texture.expired()) {
            if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
    last_ = nullptr;
    lastId_ = 0;
}

void RenderDevice::forgetUploads() {
    // A lost device's textures are dead but still SDL's to free.
    for (auto& [id, u] : uploads_) {
        if (u.sdl) SDL_DestroyTexture(u.sdl);
    }
    uploads_.clear();
    last_ = nullptr;
    lastId_ = 0;
}

void RenderDevice::clear(Color c) {
    SDL_Color s = toSdlColor(c);
    SDL_SetRenderDrawColor(sdl(), s.r, s.g, s.b, s.a);
    SDL_RenderClear(sdl());
}

void RenderDevice::fillRect(const Rect& r, Color c) {
    SDL_Color s = toSdlColor(c);
    SDL_SetRenderDrawBlendMode(sdl(), s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl(), s.r, s.g, s.b, s.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(sdl(), &fr);
}

void RenderDevice::drawTriangles(const std::shared_ptr<Texture>& texture, std::span<const SDL_Vertex> vertices,
                                 std::span<const uint16_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* t = texture ? textureFor(texture) : nullptr;
    if (texture && !t) return;
    if (!t) SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
    const SDL_Vertex* v = vertices.data();
    constexpr int kStride = sizeof(SDL_Vertex);
    SDL_RenderGeometryRaw(sdl(), t, &v->position.x, kStride, &v->color, kStride, &v->tex_coord.x, kStride,
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()), 2);
}

void RenderDevice::drawTexture(const std::shared_ptr<Texture>& texture, const Rect& src, const Rect& dst, Color tint) {
    SDL_Texture* t = textureFor(texture);
    if (!t) return;
    SDL_Color c = toSdlColor(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const Rect px = inRaster(*texture, src);
    SDL_Rect s{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.w), static_cast<int>(px.h)};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(sdl(), t, &s, &d);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

void RenderDevice::drawSprite(const Sprite& sprite, const Affine2& localToView, Color tint, bool flipX, bool flipY) {
    auto verts = sprite.vertices();
    auto tris = sprite.triangles();
    if (verts.empty() || tris.size() < 3) return;
    SDL_Texture* t = textureFor(sprite.texture());
    if (!t) return;
    if (software_ && !sprite.hasCustomGeometry()) {
        if (localToView.b == 0 && localToView.c == 0) {
            blitUpright(sprite, t, localToView, tint, flipX, flipY);
            return;
        }
        if (blitTurned(sprite, t, localToView, tint, flipX, flipY)) return;
    }
    scratch_.resize(verts.size());
    SDL_Color col = toSdlColor(tint);
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec2 l = sprite.toLocal(verts[i]);
        Vec2 p = localToView.apply({l.x * fx, l.y * fy});
        Vec2 uv = sprite.uvOf(verts[i]);
        scratch_[i] = SDL_Vertex{{p.x, p.y}, col, {uv.x, uv.y}};
    }
    const SDL_Vertex* v = scratch_.data();
    constexpr int kStride = sizeof(SDL_Vertex);
    if (software_ && std::fabs(localToView.a) < std::fabs(localToView.b)) {
        // SDL's software renderer draws two triangles that form an upright
        // rectangle as one blit, which can flip but not turn: a quarter-turned
        // sprite would come out mirrored. Triangles sharing no vertex are
        // never taken for such a rectangle.
        unshared_.clear();
        for (uint16_t i : tris) unshared_.push_back(scratch_[i]);
        sequence_.resize(unshared_.size());
        for (size_t i = 0; i < sequence_.size(); ++i) sequence_[i] = static_cast<uint16_t>(i);
        v = unshared_.data();
        SDL_RenderGeometryRaw(sdl(), t, &v->position.x, kStride, &v->color, kStride, &v->tex_coord.x, kStride,
                              static_cast<int>(unshared_.size()), sequence_.data(), static_cast<int>(sequence_.size()),
                              2);
        return;
    }
    SDL_RenderGeometryRaw(sdl(), t, &v->position.x, kStride, &v->color, kStride, &v->tex_coord.x, kStride,
                          static_cast<int>(scratch_.size()), tris.data(), static_cast<int>(tris.size()), 2);
}

void RenderDevice::blitUpright(const Sprite& sprite, SDL_Texture* t, const Affine2& m, Color tint, bool flipX,
                               bool flipY) {
    // SDL's software renderer blits an upright quad anyway, but from float
    // edges it truncates, so a sprite drawn at its own size often ends up a
    // pixel short and takes the much slower scaling blit. Whole pixels here
    // keep 1:1 sprites on the plain blit.
    Rect box = spriteBox(sprite, m, flipX, flipY);
    int x0 = static_cast<int>(std::lround(box.x)), y0 = static_cast<int>(std::lround(box.y));
    SDL_Rect dst{x0, y0, static_cast<int>(std::lround(box.w)), static_cast<int>(std::lround(box.h))};
    if (dst.w <= 0 || dst.h <= 0) return;
    Rect r = inRaster(*sprite.texture(), sprite.rect());
    SDL_Rect src{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                 static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
    // Screen y runs down: an unmirrored sprite has a negative d.
    bool mirrorX = (m.a < 0) != flipX;
    bool mirrorY = (m.d > 0) != flipY;
    if ((dst.w != src.w || dst.h != src.h) && !clipScaled(src, dst, mirrorX, mirrorY)) return;
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_Color c = toSdlColor(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (flip)
        SDL_RenderCopyEx(sdl(), t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(sdl(), t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

namespace {

// One axis of clipScaled: cuts [d0, d0 + dn) to [0, view) and the source span
// [s0, s0 + sn) with it, in whole source pixels. False when nothing is left.
bool clipSpan(int& s0, int& sn, int& d0, int& dn, int view, bool mirrored) {
    const int cutLo = std::max(0, -d0), cutHi = std::max(0, d0 + dn - view);
    if (cutLo == 0 && cutHi == 0) return true;
    if (cutLo + cutHi >= dn) return false;
    const double perDst = static_cast<double>(sn) / dn;  // source pixels per view pixel
    // Source pixels wholly outside the view on each side of the source.
    int srcLo = static_cast<int>(std::floor((mirrored ? cutHi : cutLo) * perDst));
    int srcHi = static_cast<int>(std::floor((mirrored ? cutLo : cutHi) * perDst));
    srcLo = std::min(srcLo, sn - 1);
    srcHi = std::min(srcHi, sn - 1 - srcLo);
    // Where the kept source lands; a part of a pixel past the edge is clamped.
    const double lo = d0 + (mirrored ? srcHi : srcLo) / perDst;
    const double hi = d0 + dn - (mirrored ? srcLo : srcHi) / perDst;
    s0 += srcLo;
    sn -= srcLo + srcHi;
    d0 = std::max(0, static_cast<int>(std::lround(lo)));
    dn = std::min(view, static_cast<int>(std::lround(hi))) - d0;
    return dn > 0 && sn > 0;
}

}  // namespace

bool RenderDevice::clipScaled(SDL_Rect& src, SDL_Rect& dst, bool mirrorX, bool mirrorY) const {
    // SDL's software renderer scales a blit that crosses the edge of its
    // surface through a temporary surface of the whole destination's size,
    // allocated and cleared for every such blit (tens of megabytes for a
    // background that reaches far off screen). Cut it to the view instead.
    if (!software_) return true;
    const Size2i view = viewSize();
    return clipSpan(src.x, src.w, dst.x, dst.w, view.w, mirrorX) &&
           clipSpan(src.y, src.h, dst.y, dst.h, view.h, mirrorY);
}

bool RenderDevice::blitTurned(const Sprite& sprite, SDL_Texture* t, const Affine2& m, Color tint, bool flipX,
                              bool flipY) {
    // A turned quad through SDL's triangle rasteriser costs about three times
    // a rotated blit, which samples the same way (nearest) in software. A
    // blit can turn, scale and mirror, but not shear.
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    Vec2 ax{m.a * fx, m.b * fx};  // where one local unit along x goes
    Vec2 ay{m.c * fy, m.d * fy};
    float lx = ax.length(), ly = ay.length();
    if (lx <= 0 || ly <= 0 || std::fabs(Vec2::dot(ax, ay)) > 1e-3f * lx * ly) return false;
    Rect b = sprite.bounds();
    Vec2 centre = m.apply({(b.x + b.w * 0.5f) * fx, (b.y + b.h * 0.5f) * fy});
    float w = lx * b.w, h = ly * b.h;
    if (w < 0.5f || h < 0.5f) return true;
    // The texture's x runs along ax; its y (down) along -ay unless mirrored.
    double angle = std::atan2(ax.y, ax.x) * kRad2Deg;
    Vec2 down{-ax.y / lx, ax.x / lx};
    bool mirror = Vec2::dot(ay * -1.0f, down) < 0;
    Rect r = inRaster(*sprite.texture(), sprite.rect());
    SDL_Rect src{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                 static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_Color c = toSdlColor(tint);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(t, &mode);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(sdl(), t, &src, &dst, angle, nullptr, mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureScaleMode(t, mode);
    return true;
}

Rect RenderDevice::spriteBox(const Sprite& sprite, const Affine2& localToView, bool flipX, bool flipY) {
    Rect b = sprite.bounds();
    float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
    if (flipX) x0 = -std::exchange(x1, -x0);
    if (flipY) y0 = -std::exchange(y1, -y0);
    Vec2 c[4] = {localToView.apply({x0, y0}), localToView.apply({x1, y0}), localToView.apply({x1, y1}),
                 localToView.apply({x0, y1})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Color32 RenderDevice::readPixel(int x, int y) {
    Size2i v = viewSize();
    if (x < 0 || y < 0 || x >= v.w || y >= v.h) return {};
    if (auto* sw = dynamic_cast<SoftwareBackend*>(backend_.get())) {
        SDL_RenderFlush(sdl());
        SDL_Surface* s = sw->surface();
        uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // A window's frame may be scaled: read the output pixel the view pixel lands on.
    SDL_Surface* s = readFrame();
    if (!s) return {};
    int px = std::min(s->w - 1, x * s->w / std::max(1, v.w));
    int py = std::min(s->h - 1, y * s->h / std::max(1, v.h));
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + py * s->pitch + px * 4;
    Color32 c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* RenderDevice::readFrame() { return backend_->readFrame(); }

bool RenderDevice::saveScreenshot(const std::filesystem::path& file) {
    SDL_Surface* s = readFrame();
    if (!s) {
        Log::error("screenshot: cannot read the frame: " + std::string(SDL_GetError()));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::error("screenshot: cannot write '" + file.string() + "': " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
