#pragma once
// A node of a scene: name, active flag, layer, parent and ordered children,
// its transform (local position with depth, rotation about the view axis,
// scale) and its components. A parent owns its children; a scene owns its
// root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Component;
class Scene;
class SceneObject;
class World;

// Told of every transformVersion() bump of the object it listens to, so that
// a consumer can visit only what moved instead of polling every object.
class TransformListener {
public:
    virtual void transformChanged(SceneObject& obj) = 0;

protected:
    ~TransformListener() = default;
};

class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, all ancestors active, and in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool isDestroying() const { return destroying_; }

    Scene* scene() const { return scene_; }
    World* world() const;

    // ---- hierarchy
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int siblingIndex() const;
    // Moves this object under `newParent` (nullptr: a root of its scene). With
    // keepWorld the world position, rotation and scale stay as they are.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    // A descendant by "Child/Grandchild" path; nullptr when missing.
    SceneObject* find(std::string_view path) const;
    bool isChildOf(const SceneObject* ancestor) const;

    // ---- transform (degrees, counter-clockwise; z of positions is depth)
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    // Product of the scales up the hierarchy.
    Vec3 lossyScale() const;

    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 transformDirection(Vec2 local) const { return localToWorld().applyDir(local); }
    Vec2 inverseTransformDirection(Vec2 world) const { return worldToLocal().applyDir(world); }
    const Affine2& localToWorld() const;
    const Affine2& worldToLocal() const;
    // Bumped whenever this object's world transform may have changed.
    uint32_t transformVersion() const;
    // At most one listener per object (the physics body); nullptr to stop.
    // It must detach before it is freed.
    void setTransformListener(TransformListener* l) { listener_ = l; }
    TransformListener* transformListener() const { return listener_; }

    // ---- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    Component* attachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this, life_); }

    // Adds a child object (dormant objects stay dormant until attached).
    SceneObject& createChild(std::string name);

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class LoadContext;

    void markDirty();
    void updateWorld() const;
    void setSceneTree(Scene* s);
    // Recomputes active-in-hierarchy for this subtree and runs the life cycle.
    void refreshActive(bool parentActive);
    void collectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;

    Scene* scene_ = nullptr;  // nullptr while dormant (being built by a loader)
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_;
    TransformListener* listener_ = nullptr;

    Vec3 localPos_{};
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};

    // World transform cache; valid while !dirty_.
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Affine2 world_{};
    mutable Affine2 worldInv_{};
    mutable float worldZ_ = 0;
    mutable float worldRot_ = 0;
    mutable Vec3 lossy_{1, 1, 1};
    mutable uint32_t version_ = 1;
};

}  // namespace eng

// Component's definition is needed by the templates below; Component.h in turn
// includes this header at its end, so either may be included first.
#include "engine/core/Component.h"

namespace eng {

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    }
    return out;
}

}  // namespace eng
