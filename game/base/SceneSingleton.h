#pragma once
// Base of the game's manager components. `Ins()` finds the one live component
// of type T in the loaded scenes and caches it; it never creates one. The cache
// is a liveness-checked ref, so a destroyed instance is forgotten by itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

template <class T>
class SceneSingleton : public eng::Component {
public:
    static T* Ins() {
        if (T* cached = instance_.get()) return cached;
        eng::World* w = eng::World::current();
        T* found = w ? w->findFirst<T>() : nullptr;
        instance_ = eng::refTo(found);
        return found;
    }

    static bool ExistsInstance() {
        eng::World* w = eng::World::current();
        return w && w->findFirst<T>() != nullptr;
    }

    // A duplicate removes itself (the component only, not its object) and
    // answers true; the registered instance answers false.
    bool CheckInstance() {
        if (Ins() != static_cast<T*>(this)) {
            world().destroy(this);
            return true;
        }
        return false;
    }

protected:
    SceneSingleton() = default;

private:
    static inline eng::Ref<T> instance_;
};
