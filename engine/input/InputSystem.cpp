/*
 * Turns SDL events and scripted calls into one queue of input events and replays that queue into
 * per-frame pointer and key state. handleEvent() and the press and release calls only append; the
 * state that queries read changes in frameBegin(), which clears last frame's edges and then feeds
 * events to apply() until one has to wait. Waiting events keep their order, so a later event can't
 * overtake an earlier one. Constructing a system makes it the current one, and destroying it hands
 * that role back to the one before.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace eng {

// handleEvent() casts SDL key codes straight to Key, so the numbers have to agree. F12 and Up are
// the last of their consecutively numbered runs, so checking them also catches an entry added or
// dropped in between: Right + 3 has to be Up.
static_assert(static_cast<int32_t>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<int32_t>(Key::Return) == SDLK_RETURN);
static_assert(static_cast<int32_t>(Key::F12) == SDLK_F12);
static_assert(static_cast<int32_t>(Key::Up) == SDLK_UP);
static_assert(static_cast<int32_t>(Key::Back) == SDLK_AC_BACK);

namespace {
InputSystem* gCurrent = nullptr;
}

InputSystem::InputSystem() : previous_(gCurrent) {
    gCurrent = this;
    // Deliver Android's back key to us instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

InputSystem::~InputSystem() {
    // Systems nest: after creating A and then B, destroying B makes A current again. Destroying
    // one that isn't current leaves gCurrent alone.
    if (gCurrent == this) gCurrent = previous_;
}

InputSystem* InputSystem::current() { return gCurrent; }

void InputSystem::pressPointer(Vec2 p) { push({Kind::PointerPress, p}); }
void InputSystem::movePointer(Vec2 p) { push({Kind::PointerMove, p}); }
void InputSystem::releasePointer() { push({Kind::PointerRelease, pointerPos_}); }
void InputSystem::releasePointer(Vec2 p) { push({Kind::PointerRelease, p}); }
void InputSystem::tap(Vec2 p) {
    pressPointer(p);
    releasePointer(p);
}
void InputSystem::pressKey(Key k) { push({Kind::KeyPress, {}, k}); }
void InputSystem::releaseKey(Key k) { push({Kind::KeyRelease, {}, k}); }
void InputSystem::requestQuit() { push({Kind::Quit}); }

// Scales a finger's 0..1 coordinates to view pixels. The size comes from the renderer's logical
// size, else its output size, else the fallback.
Vec2 InputSystem::fingerPosition(const SDL_TouchFingerEvent& f) const {
    // With a logical size set, SDL has already made x, y relative to it.
    int w = fallbackW_, h = fallbackH_;
    if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) {
        if (SDL_Renderer* r = SDL_GetRenderer(win)) {
            int lw = 0, lh = 0;
            SDL_RenderGetLogicalSize(r, &lw, &lh);
            if (lw <= 0 || lh <= 0) SDL_GetRendererOutputSize(r, &lw, &lh);
            if (lw > 0 && lh > 0) w = lw, h = lh;
        }
    }
    // The far edge maps to the last pixel: with w = 750, x = 1.0 gives 749, not 750, which would
    // lie outside the view.
    return {f.x * static_cast<float>(w - 1), f.y * static_cast<float>(h - 1)};
}

void InputSystem::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            push({e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerPress : Kind::PointerRelease,
                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            push({Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
            return;
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer until it lifts; other fingers are ignored
            // meanwhile, and their motion and up events fail the id test below.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || hasFinger_) return;
            hasFinger_ = true;
            finger_ = e.tfinger.fingerId;
            push({Kind::PointerPress, fingerPosition(e.tfinger)});
            return;
        case SDL_FINGERMOTION:
            if (!hasFinger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID || e.tfinger.fingerId != finger_) return;
            push({Kind::PointerMove, fingerPosition(e.tfinger)});
            return;
        case SDL_FINGERUP:
            if (!hasFinger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID || e.tfinger.fingerId != finger_) return;
            hasFinger_ = false;
            push({Kind::PointerRelease, fingerPosition(e.tfinger)});
            return;
        case SDL_KEYDOWN:
            // Auto-repeat would otherwise queue presses for a key that is already held.
            if (e.key.repeat) return;
            push({Kind::KeyPress, {}, static_cast<Key>(e.key.keysym.sym)});
            return;
        case SDL_KEYUP:
            push({Kind::KeyRelease, {}, static_cast<Key>(e.key.keysym.sym)});
            return;
        case SDL_WINDOWEVENT:
            // Releases never arrive for what was held when focus went away.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The finger's up event may not come, and with hasFinger_ still set every later
                // touch would be ignored.
                hasFinger_ = false;
                push({Kind::ReleaseAll});
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            hasFinger_ = false;
            push({Kind::ReleaseAll});
            return;
        case SDL_QUIT:
            push({Kind::Quit});
            return;
        default:
            return;
    }
}

// Applies one event, or returns false without changing anything if its pointer or key already
// changed this frame. Events that would have no effect, such as releasing a key that isn't held,
// return true so that they leave the queue.
bool InputSystem::apply(const Event& e, World& world) {
    switch (e.kind) {
        case Kind::PointerPress:
            if (pointerHeld_) return true;  // already down: nothing changes
            if (pointerChanged_) return false;
            pointerPos_ = e.position;
            pointerDown_ = pointerHeld_ = pointerChanged_ = true;
            return true;
        // A move is not a press or release, so several can apply in one frame and the last
        // position wins.
        case Kind::PointerMove:
            pointerPos_ = e.position;
            return true;
        case Kind::PointerRelease:
            if (!pointerHeld_) return true;
            if (pointerChanged_) return false;
            pointerPos_ = e.position;
            pointerHeld_ = false;
            pointerUp_ = pointerChanged_ = true;
            return true;
        case Kind::KeyPress:
            if (keysHeld_.count(e.key)) return true;
            if (keysDown_.count(e.key) || keysUp_.count(e.key)) return false;
            keysHeld_.insert(e.key);
            keysDown_.insert(e.key);
            return true;
        case Kind::KeyRelease:
            if (!keysHeld_.count(e.key)) return true;
            if (keysDown_.count(e.key) || keysUp_.count(e.key)) return false;
            keysHeld_.erase(e.key);
            keysUp_.insert(e.key);
            return true;
        case Kind::ReleaseAll: {
            // Both checks come before any change, so the release is all or nothing: one key
            // pressed this frame delays it for the pointer and the other keys too.
            if (pointerHeld_ && pointerChanged_) return false;
            for (Key k : keysHeld_) {
                if (keysDown_.count(k)) return false;
            }
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerUp_ = pointerChanged_ = true;
            }
            for (Key k : keysHeld_) keysUp_.insert(k);
            keysHeld_.clear();
            return true;
        }
        case Kind::Quit:
            world.requestQuit();
            return true;
    }
    return true;
}

// Down and up last one frame, while held state carries over. For the queue press A, release A,
// press B, the first frame sees A down and stops; the second sees A up and B down.
void InputSystem::frameBegin(World& world) {
    pointerDown_ = pointerUp_ = pointerChanged_ = false;
    keysDown_.clear();
    keysUp_.clear();
    // Stop at the first event that would undo this frame's change; it and
    // everything after it wait for the next frame.
    while (!queue_.empty()) {
        if (!apply(queue_.front(), world)) break;
        queue_.pop_front();
    }
}

}  // namespace eng
