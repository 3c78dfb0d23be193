/*
 * Forwards static input queries to whichever InputSystem is current, looked up anew on each call,
 * so game code holds no pointer to it. With no system the answers are false, or a default Vec2 for
 * the position.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {

namespace {
const InputSystem* sys() { return InputSystem::current(); }
}  // namespace

bool Input::pointerDown() { return sys() && sys()->pointerDown(); }
bool Input::pointerHeld() { return sys() && sys()->pointerHeld(); }
bool Input::pointerUp() { return sys() && sys()->pointerUp(); }
Vec2 Input::pointerPosition() { return sys() ? sys()->pointerPosition() : Vec2{}; }
bool Input::keyDown(Key k) { return sys() && sys()->keyDown(k); }
bool Input::keyHeld(Key k) { return sys() && sys()->keyHeld(k); }
bool Input::keyUp(Key k) { return sys() && sys()->keyUp(k); }
bool Input::anyKeyDown() { return sys() && sys()->anyKeyDown(); }
bool Input::backDown() { return sys() && sys()->backDown(); }

}  // namespace eng
