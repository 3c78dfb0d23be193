/*
 * Feeds scripted input and hand-built SDL events to an input system inside a world, then reads the
 * outcome through the static Input calls. What is fed in takes effect when the world runs a frame,
 * so the tests run one before they look for a new state. A press and release that arrive between
 * two frames are spread over two frames, so neither is lost. The last test reads Input with no
 * input system present.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace eng;

namespace {

class InputTest : public ::testing::Test {
protected:
    // The world takes ownership of the system; input is a plain pointer that is valid as long as
    // the world is.
    void SetUp() override { input = world.addSystem(std::make_unique<InputSystem>()); }
    void frame() { world.runFrame(1.0f / 60, false); }
    // "D" down, "H" held, "U" up, "-" nothing: the pointer's state this frame.
    std::string pointerState() const {
        // Letters are added in the fixed order D, H, U, so a frame that is both down and held
        // gives exactly "DH".
        std::string s;
        if (Input::pointerDown()) s += 'D';
        if (Input::pointerHeld()) s += 'H';
        if (Input::pointerUp()) s += 'U';
        return s.empty() ? "-" : s;
    }

    World world;
    InputSystem* input = nullptr;
};

// A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the default 0
// stands for an ordinary mouse.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(InputTest, ScriptedPointerIsDownHeldAndUpFrameByFrame) {
    // The press frame is both down and held, and the release frame is up but no longer held. A
    // single tap call covers two frames, "DH" and then "U".
    struct Step {
        const char* action;  // what the script does before the frame
        const char* state;   // what the frame sees
    } steps[] = {{"", "-"}, {"press", "DH"}, {"", "H"}, {"move", "H"}, {"release", "U"},
                 {"", "-"}, {"tap", "DH"},   {"", "U"}, {"", "-"}};
    for (const auto& s : steps) {
        std::string a = s.action;
        if (a == "press") input->pressPointer({10, 20});
        if (a == "move") input->movePointer({30, 40});
        if (a == "release") input->releasePointer();
        if (a == "tap") input->tap({5, 6});
        frame();
        EXPECT_EQ(pointerState(), s.state) << "after '" << a << "'";
    }
    // The position outlives the release: it is still where the tap was, two frames later.
    EXPECT_EQ(Input::pointerPosition(), (Vec2{5, 6}));
}

TEST_F(InputTest, PositionFollowsPressMoveAndRelease) {
    input->pressPointer({10, 20});
    frame();
    EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
    // Two moves before one frame do not take a frame each; the frame sees the later position.
    input->movePointer({11, 21});
    input->movePointer({12, 22});
    frame();
    EXPECT_EQ(Input::pointerPosition(), (Vec2{12, 22}));
    // A release may carry its own position, which the up frame must report in place of the last
    // move.
    input->releasePointer({50, 60});
    frame();
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{50, 60}));
}

TEST_F(InputTest, MouseEventsDriveThePointerAndTouchMirrorsAreIgnored) {
    input->handleEvent(mouseButton(true, 100, 200));
    input->handleEvent(mouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT));  // not the primary button
    frame();
    EXPECT_EQ(pointerState(), "DH");
    EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
    // SDL's mouse copy of a touch must not release or move the real pointer.
    input->handleEvent(mouseButton(false, 5, 5, SDL_TOUCH_MOUSEID));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 7;
    input->handleEvent(motion);
    frame();
    // Had the mirrored release counted, this would be "U".
    EXPECT_EQ(pointerState(), "H");
    EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
    input->handleEvent(mouseButton(false, 101, 201));
    frame();
    EXPECT_EQ(pointerState(), "U");
}

TEST_F(InputTest, FirstFingerIsThePointerOthersAndMouseTouchesAreIgnored) {
    input->setFallbackViewSize(101, 201);  // positions span 0..100 × 0..200
    input->handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input->handleEvent(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));                     // second finger
    input->handleEvent(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // mouse as touch
    frame();
    EXPECT_EQ(pointerState(), "DH");
    // Half of 100 and a quarter of 200 both give 50. Finger 8 would have put the pointer at (90,
    // 180) and finger 9 at (10, 20).
    EXPECT_EQ(Input::pointerPosition(), (Vec2{50, 50}));
    input->handleEvent(finger(SDL_FINGERMOTION, 8, 0.0f, 0.0f));
    // Lifting a finger that is not the pointer must not end the press of finger 7.
    input->handleEvent(finger(SDL_FINGERUP, 8, 0.0f, 0.0f));
    input->handleEvent(finger(SDL_FINGERMOTION, 7, 1.0f, 1.0f));
    frame();
    EXPECT_EQ(pointerState(), "H");
    // A fraction of 1 lands on size minus one, so the far corner of the 101 by 201 view is (100,
    // 200).
    EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
    input->handleEvent(finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    frame();
    EXPECT_EQ(pointerState(), "U");
    // With the first finger gone, a new finger becomes the pointer.
    input->handleEvent(finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));
    frame();
    EXPECT_EQ(pointerState(), "DH");
}

TEST_F(InputTest, KeysAndTheBackKey) {
    // Escape and the Back key both count as going back, while each is still reported as its own
    // key. The last row ties SDL's code for a lowercase letter to the key made from the capital.
    struct Case {
        SDL_Keycode sym;
        Key key;
        bool back;
    } cases[] = {{SDLK_ESCAPE, Key::Escape, true},
                 {SDLK_AC_BACK, Key::Back, true},
                 {SDLK_SPACE, Key::Space, false},
                 {SDLK_a, keyFromChar('A'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        input->handleEvent(key(true, c.sym));
        frame();
        EXPECT_TRUE(Input::keyDown(c.key));
        EXPECT_TRUE(Input::keyHeld(c.key));
        EXPECT_EQ(Input::backDown(), c.back);
        input->handleEvent(key(true, c.sym, true));  // auto-repeat is not a new press
        frame();
        EXPECT_FALSE(Input::keyDown(c.key));
        EXPECT_TRUE(Input::keyHeld(c.key));
        // Back follows the press and not the hold, so it is true for one frame per press, even
        // though the key is still held.
        EXPECT_FALSE(Input::backDown());
        input->handleEvent(key(false, c.sym));
        frame();
        EXPECT_TRUE(Input::keyUp(c.key));
        EXPECT_FALSE(Input::keyHeld(c.key));
    }
}

TEST_F(InputTest, PressAndReleaseBetweenFramesAreSeenInTwoFrames) {
    input->pressKey(Key::Space);
    input->releaseKey(Key::Space);
    input->pressKey(Key::Return);  // waits behind the space release, in order
    frame();
    EXPECT_TRUE(Input::keyDown(Key::Space));
    // Space cannot go down and up in the same frame, so its release waits for the next one. Return
    // was queued after that release and waits too, although nothing else blocks it.
    EXPECT_FALSE(Input::keyDown(Key::Return));
    frame();
    EXPECT_TRUE(Input::keyUp(Key::Space));
    EXPECT_TRUE(Input::keyDown(Key::Return));
    EXPECT_EQ(input->pending(), 0u);
}

TEST_F(InputTest, LosingFocusReleasesWhatWasHeld) {
    input->pressPointer({1, 1});
    input->pressKey(Key::Left);
    frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Once focus is gone the window may never receive the matching release events, so the system
    // has to release the pointer and keys itself.
    input->handleEvent(e);
    frame();
    EXPECT_EQ(pointerState(), "U");
    EXPECT_TRUE(Input::keyUp(Key::Left));
    EXPECT_FALSE(Input::keyHeld(Key::Left));
}

TEST_F(InputTest, QuitEventAsksTheWorldToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    input->handleEvent(e);
    // Handling the event only records the wish; the world hears of it when the next frame runs.
    EXPECT_FALSE(world.quitRequested());
    frame();
    EXPECT_TRUE(world.quitRequested());
}

TEST(Input, WithoutAnInputSystemNothingIsPressed) {
    // Input is read through static calls, so this also expects nothing to remain from the worlds
    // of earlier tests.
    World world;
    world.runFrame(1.0f / 60, false);
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_FALSE(Input::backDown());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{}));
}

}  // namespace
