#pragma once
// The frame's input: the primary pointer (the left mouse button on the
// desktop, the first finger on a touch screen) and the keys, each pressed
// ("down", this frame only), held, or released ("up", this frame only).
//
// Sources: SDL events handed to handleEvent() by the application's event
// pump, and scripted input (the bot, tests) through the press/release calls.
// Both are queued and take effect at the next frameBegin, in order. One
// frame takes at most one change per pointer or key: a press and release
// that arrive between two frames are seen as down in one frame and up in
// the next, so a quick tap is never lost. SDL_QUIT asks the world to quit.
//
// Positions are view pixels (top-left origin, y down), the screen space of
// Camera. SDL's synthetic mouse events from touches and touch events from
// the mouse are ignored, so one finger is one pointer.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/Key.h"

namespace eng {

class InputSystem : public System {
public:
    // The newest InputSystem is the one Input reads.
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    static InputSystem* current();

    // ---- sources
    void handleEvent(const SDL_Event& e);
    // Scripted input; positions in view pixels.
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position);
    void releasePointer();  // where it is
    void releasePointer(Vec2 position);
    // Press now, release in the following frame.
    void tap(Vec2 position);
    void pressKey(Key k);
    void releaseKey(Key k);
    void requestQuit();
    // Events waiting for a frame.
    size_t pending() const { return queue_.size(); }
    // Where touches land when their window has no renderer to ask (default 750×1334).
    void setFallbackViewSize(int w, int h) { fallbackW_ = w, fallbackH_ = h; }

    // Applies queued input for this frame.
    void frameBegin(World& world) override;

    // ---- this frame
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    bool keyDown(Key k) const { return keysDown_.count(k) != 0; }
    bool keyHeld(Key k) const { return keysHeld_.count(k) != 0; }
    bool keyUp(Key k) const { return keysUp_.count(k) != 0; }
    bool anyKeyDown() const { return !keysDown_.empty(); }
    // Escape on the desktop or the Android back key, pressed this frame.
    bool backDown() const { return keyDown(Key::Escape) || keyDown(Key::Back); }

private:
    enum class Kind : uint8_t { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease, ReleaseAll, Quit };
    struct Event {
        Kind kind;
        Vec2 position{};
        Key key = Key::Unknown;
    };

    // False when the event must wait for the next frame.
    bool apply(const Event& e, World& world);
    Vec2 fingerPosition(const SDL_TouchFingerEvent& f) const;
    void push(Event e) { queue_.push_back(e); }

    std::deque<Event> queue_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool pointerChanged_ = false;  // pressed or released this frame
    Vec2 pointerPos_{};
    bool hasFinger_ = false;
    SDL_FingerID finger_ = 0;  // the primary finger while hasFinger_
    std::unordered_set<Key> keysHeld_, keysDown_, keysUp_;
    int fallbackW_ = 750, fallbackH_ = 1334;
    InputSystem* previous_ = nullptr;  // restored as current() when this one goes
};

}  // namespace eng
