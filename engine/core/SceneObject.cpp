/*
 * Keeps a scene tree's ownership, active flags and cached world transforms consistent as nodes are
 * switched, moved and reparented. Transform setters change local values and mark the subtree
 * dirty; getters recompute the world values on demand, parents before children. Switching,
 * reparenting and creating a child end in refreshActive, which settles the flags and then has the
 * World handle each affected component. A dirty object's descendants must be dirty too, because
 * markDirty relies on that when it stops early.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), life_(std::make_shared<LifeToken>()) {}

SceneObject::~SceneObject() {
    // Set first, so a Ref to this object already reads null while its children and components are
    // torn down.
    life_->alive = false;
    // Children and components go with their owner; no life-cycle calls here
    // (the World runs those before it frees an object).
    children_.clear();
    // Every component is marked dead before the first is freed, so a destructor that follows a Ref
    // to a sibling gets null.
    for (auto& c : components_) c->life_->alive = false;
    components_.clear();
}

World* SceneObject::world() const { return scene_ ? &scene_->world() : World::current(); }

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // For a root, being in a scene stands in for an active parent; a dormant root records only the
    // flag.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    refreshActive(parentActive);
}

void SceneObject::refreshActive(bool parentActive) {
    // Two passes: the whole subtree's active flags settle first, then the life
    // cycle runs, so a component coming alive already sees its children active.
    std::vector<SceneObject*> changed;
    collectActiveChanges(parentActive, changed);
    World* w = world();
    for (SceneObject* o : changed) {
        const bool now = o->activeInHierarchy_;
        // Index loops: callbacks may add components or children.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroying_) continue;
            if (o->activeInHierarchy_ != now) break;  // a callback flipped it again and did the rest
            if (now) {
                w->componentActivated(*c);
            } else {
                w->componentDeactivated(*c);
                w->stopRoutinesOf(*c);
            }
        }
    }
}

void SceneObject::collectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    bool now = activeSelf_ && parentActive && scene_ != nullptr && !destroying_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Pushed before the children are visited, so life-cycle calls run from parent to child. An
        // object whose state stays the same is left out and gets none.
        changed.push_back(this);
    }
    for (auto& ch : children_) ch->collectActiveChanges(activeInHierarchy_, changed);
}

int SceneObject::siblingIndex() const {
    // A dormant object without a parent is looked for among its own children, where it cannot be,
    // so the result is -1.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::setSceneTree(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneTree(s);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->isChildOf(this))) return;
    // Read while still linked to the old parent, since these values depend on the chain above.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();

    // Take ownership out of the old owner.
    std::unique_ptr<SceneObject> self;
    auto takeFrom = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_)
        takeFrom(parent_->children_);
    else if (scene_)
        takeFrom(scene_->roots_);
    if (!self) return;  // not owned by anything we know (should not happen)
    if (World* w = world()) w->treeChanged();

    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else if (targetScene)
        targetScene->roots_.push_back(std::move(self));
    if (targetScene != scene_) {
        setSceneTree(targetScene);
        if (World* w = world()) w->treeChanged();
    }
    // Needed before the world setters, and also when keepWorld is false, as the cache still holds
    // values computed under the old parent.
    markDirty();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        // Local scale is the old world scale over the parent's: 6 under a parent of 2 becomes 3. A
        // parent scale of 0 gives 0 instead of infinity.
        setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Comes last, so that callbacks see the object in its new place with its new transform.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    refreshActive(parentActive);
}

// Walks one name at a time from this object. Empty parts and "." are skipped, so an empty path
// returns the object itself and "A//B" equals "A/B". The first child with a matching name is taken
// with no way back: if only a second "A" holds "B", the result is nullptr.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_) {
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::createChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = child.get();
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    raw->refreshActive(activeInHierarchy_);
    return *raw;
}

Component* SceneObject::attachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // Runs only after object_ is set and the component is stored, so callbacks can reach their
    // object. In an inactive object, activation waits for refreshActive.
    if (activeInHierarchy_) world()->componentActivated(*raw);
    return raw;
}

// ---- transform

void SceneObject::markDirty() {
    ++version_;
    // Before the early return, which skips the subtree of a dirty object: a
    // listener that settles what it is told of (transformVersion()) misses nothing.
    if (listener_) listener_->transformChanged(*this);
    if (dirty_) return;  // a dirty object's descendants are dirty already
    dirty_ = true;
    inverseDirty_ = true;
    for (auto& ch : children_) ch->markDirty();
}

uint32_t SceneObject::transformVersion() const {
    // A parent's change marks every descendant; reading settles the cache so
    // that the next change is seen again.
    updateWorld();
    return version_;
}

void SceneObject::updateWorld() const {
    if (!dirty_) return;
    Affine2 local = Affine2::trs(localPos_.xy(), localRot_, localScale_.xy());
    if (parent_) {
        // Settles the chain from the root down, so a clean object has clean ancestors, which the
        // early stop in markDirty depends on.
        parent_->updateWorld();
        world_ = parent_->world_ * local;
        worldZ_ = parent_->worldZ_ + parent_->lossy_.z * localPos_.z;
        worldRot_ = parent_->worldRot_ + localRot_;
        lossy_ = Vec3::scale(parent_->lossy_, localScale_);
    } else {
        world_ = local;
        worldZ_ = localPos_.z;
        worldRot_ = localRot_;
        lossy_ = localScale_;
    }
    dirty_ = false;
    inverseDirty_ = true;
}

const Affine2& SceneObject::localToWorld() const {
    updateWorld();
    return world_;
}

const Affine2& SceneObject::worldToLocal() const {
    updateWorld();
    if (inverseDirty_) {
        worldInv_ = world_.inverse();
        inverseDirty_ = false;
    }
    return worldInv_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markDirty();
}
void SceneObject::setLocalRotation(float degrees) {
    localRot_ = degrees;
    markDirty();
}
void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 SceneObject::position() const {
    updateWorld();
    return {world_.tx, world_.ty, worldZ_};
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec2 l = parent_->worldToLocal().apply(p.xy());
    float pz = parent_->lossyScale().z;
    // Reverses the depth sum in updateWorld: with the parent at z 10 and z scale 2, a wanted 16
    // gives 3, since 10 + 2 * 3 = 16. A parent scale of 0 gives 0.
    float z = pz != 0 ? (p.z - parent_->position().z) / pz : 0.0f;
    setLocalPosition({l.x, l.y, z});
}

float SceneObject::rotation() const {
    updateWorld();
    return worldRot_;
}

void SceneObject::setRotation(float degrees) { setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

Vec3 SceneObject::lossyScale() const {
    updateWorld();
    return lossy_;
}

}  // namespace eng
