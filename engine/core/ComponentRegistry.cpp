/*
 * Maps names to factories and C++ types back to names, so files can create components and
 * components can report what they are called.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so registrations run by static initialisers in other source files find
    // it ready whatever their order.
    static ComponentRegistry r;
    return r;
}

bool ComponentRegistry::addFactory(std::string name, const std::type_info& type, Factory f) {
    if (byName_.count(name)) {
        Log::error("component type registered twice: " + name);
        return false;
    }
    // The name is copied here before the next line moves it away. Registering a type under a
    // second name makes nameOf() answer the newer one, while both names still create it.
    byType_[std::type_index(type)] = name;
    byName_.emplace(std::move(name), std::move(f));
    return true;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view name) const { return byName_.find(name) != byName_.end(); }

std::string ComponentRegistry::nameOf(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? std::string() : it->second;
}

}  // namespace eng
