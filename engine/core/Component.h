#pragma once
// Base of all behaviour attached to scene objects.
//
// Life cycle, driven by the World:
//   onCreate   once, when the object is first active in a loaded scene
//   onEnable   each time the component becomes enabled and its object active
//   onStart    once, before the first fixed or frame update while enabled
//   onFixedUpdate / onUpdate / onLateUpdate  per physics step / frame / after all frame updates
//   onDisable  when it stops being enabled-and-active (also before destruction)
//   onDestroy  once, when destroyed (only if onCreate ran)
// Destruction is deferred to the end of the frame. Routines started on a
// component die silently with it and when its object is deactivated.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class World;
class FieldReader;
class Collider;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    // The object's transform lives on the object itself.
    SceneObject& transform() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // True between onEnable and onDisable.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroying() const { return destroying_; }

    // The registered type name ("SpriteRenderer"), or the C++ type name.
    std::string typeName() const;

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(static_cast<T*>(this), life_);
    }

    // Sibling components.
    template <class T>
    T* getComponent() const;

    // Starts a routine owned by this component: its first step runs now.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    int runningRoutines() const { return routineCount_; }

    // Reads this component's fields from a scene or template file.
    virtual void read(FieldReader& fields);

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedUpdate() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Trigger contacts of this object's colliders (physics steps).
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}

private:
    friend class World;
    friend class SceneObject;
    friend class LoadContext;

    SceneObject* object_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    bool enabled_ = true;
    bool created_ = false;     // onCreate ran
    bool started_ = false;     // onStart ran
    bool live_ = false;        // enabled and active, between onEnable and onDisable
    bool destroying_ = false;  // destruction requested
    bool startQueued_ = false;
    int routineCount_ = 0;
    int worldIndex_ = -1;  // slot in the World's update list
};

}  // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

// A Ref to an interface a component implements; null when it implements none.
template <class I>
Ref<I> refAs(Component* c) {
    I* i = dynamic_cast<I*>(c);
    return i ? Ref<I>(i, c->lifeToken()) : Ref<I>();
}
}  // namespace eng
