/*
 * Adds up play time in fixed steps once ClickGo has been called and raises a flag past each mark;
 * nothing here lowers a flag again.
 */
#include "game/run/ClockMgr.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(ClockMgr);

void ClockMgr::ClickGo() { isClickGo = true; }

void ClockMgr::onFixedUpdate() {
    if (!isClickGo) return;
    timer += eng::frameTime().fixedDeltaTime;
    // The comparisons are strict: at exactly 5 the flag stays down until a later step.
    if (timer > 5) isSecond_5 = true;
    if (timer > 10) isSecond_10 = true;
    if (timer > 30) isSecond_30 = true;
    if (timer > 100) isSecond_100 = true;
}
