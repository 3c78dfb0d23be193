// A reset renderer loses every texture: the host's event makes the next frame
// upload them again, deferred art remade from its pixels' maker.
#include <gtest/gtest.h>

#include "engine/app/AppHost.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace render_test {
namespace {

TEST_F(RenderWorld, TexturesAreUploadedAgainAfterARendererReset) {
    int made = 0;
    auto tex = eng::Texture::deferred(10, 10, "deferred", [&made] {
        ++made;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return s;
    });
    tex->setFilter(eng::TextureFilter::Nearest);
    addSprite(eng::Sprite::create(tex, {0.5f, 0.5f}, 10));
    ASSERT_EQ(renderAt(50, 50), kRed);
    ASSERT_EQ(made, 1);
    EXPECT_FALSE(tex->hasPixels());  // the renderer's copy is the only one

    eng::AppHost host;
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SCOPED_TRACE(type == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        const int before = made;
        SDL_Event e{};
        e.type = type;
        host.handleEvent(world, e);
        EXPECT_EQ(rs->device().uploadedTextureCount(), 0u);
        EXPECT_EQ(renderAt(50, 50), kRed);
        EXPECT_EQ(made, before + 1);  // its pixels made again for the new upload
        EXPECT_EQ(rs->device().uploadedTextureCount(), 1u);
    }

    // Any other event leaves the uploads alone.
    SDL_Event other{};
    other.type = SDL_USEREVENT;
    host.handleEvent(world, other);
    EXPECT_EQ(rs->device().uploadedTextureCount(), 1u);
}

}  // namespace
}  // namespace render_test
