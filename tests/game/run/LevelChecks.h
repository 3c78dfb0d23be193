#pragma once
// Shared by the level checks: what a cat trigger gives the player, and the
// stage's furniture settled where it stands during the searches.
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/HeadlessDriver.h"
#include "game/run/CatActionTrigger.h"
#include "game/run/DefaultShowFindTrigger.h"
#include "game/run/DefaultShowTrigger.h"
#include "game/run/EaseInShowTrigger.h"
#include "game/run/SensorFallShelter.h"
#include "game/run/ShelterSwitchFloor.h"
#include "game/run/SparrowShelter.h"
#include "game/run/StopShowTrigger.h"
#include "game/run/SwitchFloor.h"

namespace stage_test {

// The seconds from the touch to the search, and how long it lasts (a sweep
// lasts until it is cancelled); false for a trigger that never searches (a feint).
inline bool SearchTiming(CatActionTrigger& t, float& warning, float& search) {
    if (auto* s = dynamic_cast<StopShowTrigger*>(&t)) {
        warning = s->firstShowLerpTime + s->stopTime + s->secondShowLerpTime + s->searchLerpTime;
        search = s->searchTime;
    } else if (auto* f = dynamic_cast<DefaultShowFindTrigger*>(&t)) {
        warning = f->showLerpTime + f->searchLerpTime;
        search = 1e9f;
    } else if (auto* e = dynamic_cast<EaseInShowTrigger*>(&t)) {
        warning = e->showLerpTime + e->searchLerpTime;
        search = e->searchTime;
    } else if (auto* d = dynamic_cast<DefaultShowTrigger*>(&t)) {
        warning = d->showLerpTime + d->searchLerpTime;
        search = d->searchTime;
    } else {
        return false;
    }
    return true;
}

// The falls land and the sparrows leave: what is left is the cover. A
// switch's cart stays where it stands (it rolls only when pressed).
inline void SettleFurniture(eng::World& world, eng::HeadlessDriver& driver, eng::PhysicsWorld& physics) {
    for (auto* s : world.findAll<SensorFallShelter>()) s->FallObject();
    for (auto* s : world.findAll<SwitchFloor>()) {
        if (!dynamic_cast<ShelterSwitchFloor*>(s)) s->Push();
    }
    for (auto* s : world.findAll<SparrowShelter>()) s->OnFly();
    driver.stepSeconds(2.5);
    physics.syncTransforms();
}

}  // namespace stage_test
