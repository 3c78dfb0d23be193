/*
 * Draws through a software renderer on a hidden 200 by 200 window whose logical size is 100 by
 * 100, so one logical pixel covers two window pixels each way. The fixture builds window, renderer
 * and world in that order and takes them down in reverse, because each uses the one before. Tests
 * add sprites, call render() once and then read pixels in logical coordinates, while a whole frame
 * comes back at the window's size.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace eng;
using namespace render_test;

namespace {

// The window path as the application uses it: a renderer on a window (SDL's
// dummy video driver, no display), drawn at a logical size half the window's.
class WindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Without a usable video driver the test is skipped; TearDown() still runs then, so it
        // checks the pointers for null.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 200, 200, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer_, 100, 100);
        world_ = std::make_unique<World>();
        rs_ = world_->addSystem(std::make_unique<RenderSystem>(renderer_));
        auto& cam = world_->createObject("Camera");
        cam.addComponent<Camera>()->setBackgroundColor(Color::black());
    }
    void TearDown() override {
        world_.reset();  // the render system's uploads go before the renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SpriteRenderer* add(std::shared_ptr<Sprite> s) {
        auto* r = world_->createObject("S").addComponent<SpriteRenderer>();
        r->setSprite(std::move(s));
        return r;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<World> world_;
    RenderSystem* rs_ = nullptr;
};

TEST_F(WindowRender, DrawsInLogicalPixelsAndReadsBackTheScaledFrame) {
    EXPECT_EQ(rs_->viewSize(), (Size2i{100, 100}));
    EXPECT_EQ(Camera::viewSize(), (Size2i{100, 100}));
    add(solidSprite(kRed));
    rs_->render();
    // (50, 50) is the middle of the logical view; in window pixels it would be the middle of the
    // top-left quarter.
    EXPECT_EQ(rs_->readPixel(50, 50), kRed);
    EXPECT_EQ(rs_->readPixel(20, 20), kBlack);
    SDL_Surface* frame = rs_->device().readFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 200);  // the window's own pixels
    EXPECT_EQ(frame->h, 200);
    SDL_FreeSurface(frame);
}

TEST_F(WindowRender, MasksWorkThroughRenderTargetsUnderScaling) {
    auto* r = add(solidSprite(kRed, 40));
    r->setMaskInteraction(MaskInteraction::VisibleInsideMask);
    // Sprite and mask share a centre and the mask is half as wide, so the red stays in the middle
    // and is cut 17 logical pixels left of it.
    world_->createObject("Mask").addComponent<SpriteMask>()->setSprite(solidSprite(kWhite, 20));
    rs_->render();
    EXPECT_EQ(rs_->readPixel(50, 50), kRed);
    EXPECT_EQ(rs_->readPixel(33, 50), kBlack);
    EXPECT_EQ(rs_->stats().maskedRuns, 1);
}

}  // namespace
