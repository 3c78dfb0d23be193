/*
 * Connects a component to its World: enabling and routines are forwarded there, and a shared life
 * token tells outstanding Refs when the component is gone. The World is reached through the owning
 * object, so the routine calls need a component that is already attached.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/World.h"

namespace eng {

Component::Component() : life_(std::make_shared<LifeToken>()) {}

Component::~Component() { life_->alive = false; }

World& Component::world() const { return *object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an active object, or once destruction is requested, only the flag changes and the
    // World is not told.
    if (!object_ || !object_->activeInHierarchy() || destroying_) return;
    if (on)
        world().componentActivated(*this);
    else
        world().componentDeactivated(*this);
}

std::string Component::typeName() const {
    if (auto name = ComponentRegistry::instance().nameOf(typeid(*this)); !name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    // The text is copied before the demangler's malloc'd buffer is freed; freeing null after a
    // failure is harmless.
    std::string out = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return out;
}

RoutineHandle Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(const RoutineHandle& handle) { world().stopRoutine(handle); }

void Component::stopAllRoutines() { world().stopRoutinesOf(*this); }

void Component::read(FieldReader&) {}

}  // namespace eng
