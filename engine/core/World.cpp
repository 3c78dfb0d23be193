/*
 * Owns the scenes, the engine systems and the running routines, and drives them all from runFrame
 * in a fixed order. Components sit in one flat list that the hook loops walk by index; a destroyed
 * component leaves a null slot there, and compact() closes the gaps when no loop is running, so
 * hooks may create and destroy freely. Deferred destruction and scene operations are queued and
 * carried out at set points of the frame. Scenes own their roots and objects own their children
 * and components, while the lists here hold plain pointers or refs to them. Exceptions from
 * component hooks are logged and the frame goes on.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"

namespace eng {

// Held by routines_; a RoutineHandle only watches it. After a routine ends or is stopped, the
// entry stays in the list with dead set until compact(), so indexes remain valid during a round.
// The owner pointer may be used only while dead is false, because a component's routines are
// stopped before it is freed.
struct RoutineState {
    Component* owner = nullptr;
    Routine::Handle h{};
    WaitKind kind = WaitKind::None;
    // Measured on the game clock for Seconds and on the real-time clock for RealSeconds.
    double until = 0;
    std::function<bool()> condition;
    int suspendFrame = 0;
    unsigned long long suspendStep = 0;
    bool dead = false;
    bool running = false;  // inside resume: destruction must wait until it suspends
};

// True also while the routine is waiting; false once it has finished, was stopped, or its World is
// gone.
bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->dead;
}

namespace {
World* gCurrent = nullptr;

// Calls a component hook; an exception is reported and does not leave the frame.
template <class F>
void guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(c.typeName() + "." + hook + " on '" + c.object().name() + "' threw: " + e.what());
    } catch (...) {
        Log::error(c.typeName() + "." + hook + " on '" + c.object().name() + "' threw");
    }
}
}  // namespace

// The boot scene gives objects created before any load a place to live. Its name matters:
// loadSceneNow hands the active role to the first loaded scene while this one still holds it.
World::World() {
    assert(!gCurrent && "one World at a time");
    gCurrent = this;
    Scene& boot = createScene("__untitled");
    active_ = &boot;
}

World::~World() {
    // Tear down without life-cycle calls into half-destroyed systems: kill
    // routines first, then free scenes, then systems.
    for (auto& r : routines_) {
        if (r->h) r->h.destroy();
        r->h = {};
        r->dead = true;
    }
    routines_.clear();
    // Freeing the objects still calls onDisable and onDestroy on live or created components, so
    // the systems have to outlast the scenes.
    for (auto& s : scenes_) {
        while (!s->roots_.empty()) destroyNow(s->roots_.back().get());
    }
    scenes_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

// ---------------------------------------------------------------- frame

void World::runFrame(float realDt, bool draw) {
    // Nothing advances in the background, not even the frame count.
    if (lifecycle_.inBackground()) return;
    // The time spent away is nobody's time: countdowns go on where they stood.
    if (lifecycle_.timesAway() != timesAwaySeen_ || realDt < 0) realDt = 0;
    timesAwaySeen_ = lifecycle_.timesAway();
    FrameTime& t = time_;
    t.frameCount++;
    t.realtimeSinceStartup += realDt;
    // Only the real-time clock takes the full step. With a cap of 0.1 and a time scale of 0.5, a
    // frame of 0.5 s moves realtimeSinceStartup by 0.5, unscaledTime by 0.1 and time by 0.05.
    float gameDt = std::min(realDt, t.maximumDeltaTime);
    t.unscaledDeltaTime = gameDt;
    t.unscaledTime += gameDt;
    t.scaledDeltaTime = gameDt * t.timeScale;
    t.time += t.scaledDeltaTime;
    // Moves a fifth of the way to the new value: from 0.010 towards 0.020 gives 0.012. The first
    // frame takes its value as it is, otherwise the average would have to climb from its initial
    // value.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.scaledDeltaTime : t.smoothDeltaTime + (t.scaledDeltaTime - t.smoothDeltaTime) * 0.2f;

    runSystems(&System::frameBegin);
    // Loads asked for between frames (at launch, by a test) complete before this one runs.
    processSceneOps();
    // Runs before the fixed steps so that freshly loaded components are started before their first
    // onFixedUpdate, and again afterwards for those that the steps brought in.
    runStarts();
    runFixedSteps();
    runStarts();

    // The count is taken once, so components registered during the loop wait for the next pass.
    // Each slot is read anew because the list may be reallocated and a slot may have become null.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroying_) guarded(*c, "onUpdate", [c] { c->onUpdate(); });
    }
    resumeRoutines(false);
    runSystems(&System::update);

    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->destroying_) guarded(*c, "onLateUpdate", [c] { c->onLateUpdate(); });
    }
    runSystems(&System::lateUpdate);

    // Destruction comes first, so scenes load into a world already rid of what this frame gave up.
    // compact() moves slots and must stay outside the loops over components and routines.
    processDestroyQueue();
    processSceneOps();
    compact();
    runSystems(&System::frameEnd);
    if (draw) {
        runSystems(&System::draw);
    }
}

void World::runStarts() {
    // Starts may enable further components; those start in this pass too.
    for (int guard = 0; !startQueue_.empty() && guard < 64; ++guard) {
        // Taken out first, since onStart may queue more. After 64 rounds the remainder stays
        // queued for the next call, so components that keep spawning others cannot hang the frame.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.get();
            if (!c) continue;
            // A component disabled before its turn is dropped here with started_ still false, so
            // enabling it again puts it back in the queue.
            c->startQueued_ = false;
            if (c->started_ || !c->live_ || c->destroying_) continue;
            // Set before the call: if onStart switches the component off and on, it is not queued
            // a second time.
            c->started_ = true;
            guarded(*c, "onStart", [c] { c->onStart(); });
        }
    }
}

void World::runFixedSteps() {
    FrameTime& t = time_;
    // While the game is paused no physics step runs, and routines waiting for one stay suspended.
    if (t.timeScale <= 0) return;
    // Physics catches up with scaled time; the game clock already caps long frames.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        // With a step of 0.02, fixedTime 0 and time 0.05, two steps run and fixedTime ends at
        // 0.04; the remaining 0.01 counts towards the next frame. The small tolerance in the
        // condition keeps rounding from delaying a step that is due.
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->live_ && c->started_ && !c->destroying_)
                guarded(*c, "onFixedUpdate", [c] { c->onFixedUpdate(); });
        }
        runSystems(&System::fixedStep);
        // Raised before the routines resume: one that began to wait during this step's hooks is
        // then due at once, while one that suspends again in the round below records the new count
        // and waits for the next step.
        t.fixedStepCount++;
        resumeRoutines(true);
        t.inFixedStep = false;
    }
}

// ---------------------------------------------------------------- routines

namespace {
// Moves the wait request out of the coroutine into the state that resumeRoutines checks, stamped
// with the current frame and step. A wait of 2 seconds made at time 10 is due in the first later
// frame whose time is at least 12. The request is cleared afterwards so that it cannot be mistaken
// for that of the next suspension.
void applyWait(RoutineState& s, const FrameTime& t) {
    WaitRequest& w = s.h.promise().wait;
    s.kind = w.kind;
    s.suspendFrame = t.frameCount;
    s.suspendStep = t.fixedStepCount;
    s.condition = std::move(w.until);
    if (w.kind == WaitKind::Seconds)
        s.until = t.time + w.seconds;
    else if (w.kind == WaitKind::RealSeconds)
        s.until = t.realtimeSinceStartup + w.seconds;
    w = {};
}

// Rethrows the stored exception only to get at its message. The error lives in the coroutine
// frame, so this must run before h.destroy().
void reportRoutineError(RoutineState& s) {
    auto err = s.h.promise().error;
    if (!err) return;
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& e) {
        Log::error("routine of " + s.owner->typeName() + " threw: " + e.what());
    } catch (...) {
        Log::error("routine of " + s.owner->typeName() + " threw");
    }
}
}  // namespace

void World::runSystems(void (System::*hook)(World&)) {
    // By index: a hook may add a system. An exception is reported, not passed on.
    for (size_t i = 0; i < systems_.size(); ++i) {
        try {
            (systems_[i].system.get()->*hook)(*this);
        } catch (const std::exception& e) {
            Log::error(std::string("engine system threw: ") + e.what());
        } catch (...) {
            Log::error("engine system threw");
        }
    }
}

// The routine runs at once, inside this call, up to its first suspension. The returned handle may
// therefore already belong to a finished routine.
RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.destroying_) {
        // An inactive owner cannot run routines; dropping it runs none of its code.
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->owner = &owner;
    s->h = routine.release();
    owner.routineCount_++;
    // Listed and counted before the first resume, so that code run by the routine can already stop
    // it through its owner.
    routines_.push_back(s);
    s->running = true;
    s->h.resume();
    s->running = false;
    if (s->dead || s->h.done()) {
        if (s->h.done()) reportRoutineError(*s);
        // If dead is already set, killRoutine has lowered the owner's count, and it must not go
        // down twice.
        if (!s->dead) {
            s->dead = true;
            owner.routineCount_--;
        }
        s->h.destroy();
        s->h = {};
        return RoutineHandle(s);
    }
    applyWait(*s, time_);
    return RoutineHandle(s);
}

// Called once per frame with false and once per physics step with true. Only FixedStep waits react
// to the latter.
void World::resumeRoutines(bool fixedStep) {
    const FrameTime& t = time_;
    size_t n = routines_.size();  // routines started while resuming wait for the next round
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer, because a resumed routine may start others and make the
        // list reallocate.
        auto s = routines_[i];
        if (s->dead) continue;
        bool ready = false;
        switch (s->kind) {
            case WaitKind::FixedStep:
                ready = fixedStep && t.fixedStepCount > s->suspendStep;
                break;
            case WaitKind::NextFrame:
                ready = !fixedStep && t.frameCount > s->suspendFrame;
                break;
            case WaitKind::Seconds:
                // The frame test makes even a wait of 0 seconds last until the next frame.
                ready = !fixedStep && t.frameCount > s->suspendFrame && t.time >= s->until;
                break;
            case WaitKind::RealSeconds:
                ready = !fixedStep && t.frameCount > s->suspendFrame && t.realtimeSinceStartup >= s->until;
                break;
            case WaitKind::Until:
                // The condition is evaluated at most once per frame, and an empty one counts as
                // met.
                ready = !fixedStep && t.frameCount > s->suspendFrame && (!s->condition || s->condition());
                break;
            case WaitKind::None:
                // There is no frame test here, so a routine started in onUpdate goes on in the
                // same frame.
                ready = !fixedStep;
                break;
        }
        if (!ready) continue;
        s->running = true;
        s->h.resume();
        s->running = false;
        if (s->dead || s->h.done()) {
            if (!s->dead && s->h.done()) reportRoutineError(*s);
            // The owner is touched only if the routine was not stopped meanwhile; a stopped
            // routine may have outlived it.
            if (!s->dead) {
                s->dead = true;
                s->owner->routineCount_--;
            }
            s->h.destroy();
            s->h = {};
        } else {
            applyWait(*s, t);
        }
    }
}

// Callers must have checked that the routine is not dead yet, or the owner's count would drop
// twice.
void World::killRoutine(RoutineState& s) {
    s.dead = true;
    s.owner->routineCount_--;
    if (!s.h) return;
    // A coroutine cannot be destroyed while its own code is on the stack. startRoutine or
    // resumeRoutines sees the dead flag when resume returns and frees it then.
    if (s.running) {
        s.h.promise().stopped = true;  // destroyed once it next suspends
    } else {
        s.h.destroy();
        s.h = {};
    }
}

void World::stopRoutine(const RoutineHandle& h) {
    auto s = h.state().lock();
    if (!s || s->dead) return;
    killRoutine(*s);
}

void World::stopRoutinesOf(Component& owner) {
    // The count saves a walk over all routines for the many components that have none.
    if (owner.routineCount_ == 0) return;
    for (auto& s : routines_) {
        if (s->owner == &owner && !s->dead) killRoutine(*s);
    }
}

// ---------------------------------------------------------------- life cycle

void World::registerComponent(Component& c) {
    // The index lets destroyComponentNow clear the slot without a search; compact() has to keep it
    // in step.
    c.worldIndex_ = static_cast<int>(components_.size());
    components_.push_back(&c);
    liveCount_++;
    treeVersion_++;
}

// onCreate runs once, on the first activation, even if the component is disabled. onEnable follows
// on each change to live, and onStart is only queued, once in the component's life.
void World::componentActivated(Component& c) {
    if (c.destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        registerComponent(c);
        guarded(c, "onCreate", [&c] { c.onCreate(); });
    }
    // Checked after onCreate, because that hook may have disabled or destroyed the component or
    // deactivated its object.
    if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy() && !c.destroying_) {
        c.live_ = true;
        guarded(c, "onEnable", [&c] { c.onEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            // Queued as a ref rather than a pointer, so a component destroyed before its turn
            // reads as null in runStarts.
            startQueue_.push_back(c.ref());
        }
    }
}

void World::componentDeactivated(Component& c) {
    // Pairs each onDisable with an earlier onEnable and makes repeated calls harmless.
    if (!c.live_) return;
    c.live_ = false;
    guarded(c, "onDisable", [&c] { c.onDisable(); });
}

namespace {
// Work owned by something on its way out ends with the request, not at frame end.
void stopTreeRoutines(World& w, SceneObject& o) {
    for (auto& c : o.components()) w.stopRoutinesOf(*c);
    for (auto& ch : o.children()) stopTreeRoutines(w, *ch);
}
}  // namespace

void World::destroy(SceneObject* obj) {
    if (!obj || obj->destroying_) return;
    // Hides the object and its subtree from finds right away. The components are not marked
    // themselves, so their hooks still run until the queue is processed.
    obj->destroying_ = true;
    stopTreeRoutines(*this, *obj);
    destroyObjects_.push_back(obj->ref());
}

void World::destroy(Component* c) {
    if (!c || c->destroying_) return;
    // From here on the hook loops skip the component; onDisable and onDestroy follow when the
    // queue is processed.
    c->destroying_ = true;
    stopRoutinesOf(*c);
    destroyComponents_.push_back(c->ref());
}

void World::destroyImmediate(SceneObject* obj) {
    // The pointer is dangling once this returns. Being callable from inside a hook, it is one
    // reason why the loops must expect null slots.
    if (obj) destroyNow(obj);
}

void World::processDestroyQueue() {
    // onDestroy may ask for more destruction, which the next round handles; beyond 64 rounds the
    // rest waits for the next frame.
    for (int guard = 0; (!destroyComponents_.empty() || !destroyObjects_.empty()) && guard < 64; ++guard) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            if (Component* c = r.get()) destroyComponentNow(c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs) {
            // An object already freed in this round, for example along with its parent, no longer
            // resolves and is skipped.
            if (SceneObject* o = r.get()) destroyNow(o);
        }
    }
}

void World::destroyComponentNow(Component* c) {
    c->destroying_ = true;
    componentDeactivated(*c);
    stopRoutinesOf(*c);
    // A component that never became active had no onCreate, so it gets no onDestroy either.
    if (c->created_) guarded(*c, "onDestroy", [c] { c->onDestroy(); });
    if (c->worldIndex_ >= 0 && static_cast<size_t>(c->worldIndex_) < components_.size() &&
        components_[c->worldIndex_] == c) {
        // Nulled instead of erased, so that a loop in progress keeps its indexes.
        components_[c->worldIndex_] = nullptr;
        holes_++;
        liveCount_--;
    }
    // Refs go dead only after the hooks have run, so onDisable and onDestroy can still be reached
    // through them, and before the erase below frees the component.
    c->life_->alive = false;
    treeVersion_++;
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace {
// Takes the whole subtree out of service before the first onDestroy. Sizes are read on every turn
// because onDisable may change the lists.
void disableTree(World& w, SceneObject& o) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        w.componentDeactivated(*c);
        w.stopRoutinesOf(*c);
    }
    for (size_t i = 0; i < o.childCount(); ++i) disableTree(w, *o.child(i));
}
}  // namespace

// Works bottom-up: the whole tree is disabled, then children are freed before their parent's
// components, and the object itself goes last.
void World::destroyNow(SceneObject* obj) {
    obj->destroying_ = true;
    disableTree(*this, *obj);
    // Children first, then this object's components.
    while (!obj->children_.empty()) destroyNow(obj->children_.back().get());
    while (!obj->components_.empty()) destroyComponentNow(obj->components_.back().get());
    obj->activeInHierarchy_ = false;
    obj->life_->alive = false;
    // An object with neither parent nor scene falls back to its own child list, empty by now, so
    // nothing is erased and whoever holds the object keeps owning it.
    auto& owner = obj->parent_ ? obj->parent_->children_ : (obj->scene_ ? obj->scene_->roots_ : obj->children_);
    auto it = std::find_if(owner.begin(), owner.end(), [obj](auto& p) { return p.get() == obj; });
    if (it != owner.end()) owner.erase(it);  // frees it
}

void World::compact() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->dead; }),
                    routines_.end());
    // Closes the gaps only once a quarter of the slots are empty: with 100 slots, 24 holes are
    // left alone and 25 trigger the pass. The order of components, and with it the order of hooks,
    // is kept.
    if (holes_ == 0 || holes_ * 4 < components_.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (Component* c = components_[r]) {
            c->worldIndex_ = static_cast<int>(w);
            components_[w++] = c;
        }
    }
    components_.resize(w);
    holes_ = 0;
}

// ---------------------------------------------------------------- objects

SceneObject& World::createObject(const std::string& name, Scene* scene) {
    Scene* s = scene ? scene : (active_ ? active_ : &createScene("__untitled"));
    auto obj = std::make_unique<SceneObject>(name);
    SceneObject* raw = obj.get();
    attachDormant(std::move(obj), *s, nullptr);
    return *raw;
}

void World::attachDormant(std::unique_ptr<SceneObject> root, Scene& scene, SceneObject* parent) {
    SceneObject* raw = root.get();
    raw->parent_ = parent;
    raw->setSceneTree(&scene);
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        scene.roots_.push_back(std::move(root));
    raw->markDirty();
    // Must come last: activation can run onCreate and onEnable, which expect parent, scene and
    // owning list to be in place.
    raw->refreshActive(parent ? parent->activeInHierarchy() : true);
}

// Builds a fresh tree from the JSON on every call. The instance goes into the parent's scene if
// there is one, otherwise into the active scene. Its onStart calls come later, from runStarts.
SceneObject* World::instantiate(const Template& tpl, SceneObject* parent) {
    auto obj = buildTemplate(tpl);
    if (!obj) return nullptr;
    SceneObject* raw = obj.get();
    Scene* scene = parent && parent->scene() ? parent->scene() : (active_ ? active_ : &createScene("__untitled"));
    attachDormant(std::move(obj), *scene, parent);
    return raw;
}

SceneObject* World::instantiate(std::string_view templatePath, SceneObject* parent) {
    auto tpl = Resources::load<Template>(templatePath);
    if (!tpl) {
        Log::error("no template '" + std::string(templatePath) + "'");
        return nullptr;
    }
    return instantiate(*tpl, parent);
}

void World::visitObjects(const std::function<bool(SceneObject&)>& fn) const {
    // Objects marked for destruction, and everything below them, are gone for finds.
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        // Returning true skips this subtree but continues the visit; false, passed up from fn,
        // ends it across all scenes.
        if (o.isDestroying()) return true;
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.childCount(); ++i) {
            if (!walk(*o.child(i))) return false;
        }
        return true;
    };
    for (auto& s : scenes_) {
        if (!s->loaded_) continue;
        for (size_t i = 0; i < s->roots_.size(); ++i) {
            if (!walk(*s->roots_[i])) return;
        }
    }
}

// Of several active objects with this name, the first in scene order wins, parents before their
// children. Inactive objects are not found.
SceneObject* World::findObject(std::string_view name) const {
    SceneObject* found = nullptr;
    visitObjects([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.name() == name) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

// ---------------------------------------------------------------- scenes

Scene& World::createScene(const std::string& name) {
    // Each scene has its own allocation, so references handed out stay valid when the list grows.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(this, name, nextSceneId_++)));
    return *scenes_.back();
}

Scene& World::persistentScene() {
    if (!persistent_) persistent_ = &createScene("DontDestroyOnLoad");
    return *persistent_;
}

// Works on the whole tree: called on a child, it moves the topmost ancestor with everything below
// it.
void World::dontDestroyOnLoad(SceneObject& obj) {
    SceneObject* root = &obj;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent_ && persistent_) return;
    Scene& p = persistentScene();
    Scene* from = root->scene();
    if (!from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [root](auto& r) { return r.get() == root; });
    if (it == from->roots_.end()) return;
    // Holds the object while its old slot is erased, which would otherwise free it.
    auto owned = std::move(*it);
    from->roots_.erase(it);
    root->setSceneTree(&p);
    p.roots_.push_back(std::move(owned));
}

Scene* World::findScene(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->loaded_ && s->name_ == name) return s.get();
    }
    return nullptr;
}

bool World::setActiveScene(Scene* s) {
    // New objects go to the active scene by default; if that could be the persistent one, they
    // would all outlive scene unloads.
    if (!s || !s->loaded_ || s == persistent_) return false;
    for (auto& own : scenes_) {
        if (own.get() == s) {
            active_ = s;
            return true;
        }
    }
    return false;
}

// All or nothing: the objects are built and their refs bound before a scene exists, so a file with
// errors leaves the World unchanged.
Scene* World::loadSceneFile(const std::string& name) {
    const std::string path = "Scenes/" + name;
    auto text = Resources::loadText(path + ".json");
    if (!text) {
        Log::error("scene '" + name + "': no file " + path + ".json");
        return nullptr;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error(path + ".json: does not parse as a JSON object");
        return nullptr;
    }
    LoadContext ctx(path + ".json");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "objects") ctx.error("scene", "unknown key '" + it.key() + "'");
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (auto objs = j.find("objects"); objs != j.end()) {
        if (!objs->is_array()) {
            ctx.error("scene", "'objects' must be an array");
        } else {
            for (size_t i = 0; i < objs->size(); ++i) {
                if (auto o = ctx.buildObject((*objs)[i], "objects[" + std::to_string(i) + "]"))
                    roots.push_back(std::move(o));
            }
        }
    }
    std::vector<SceneObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    // Needs the complete list of roots, since a ref in one may point into another.
    ctx.resolveRefs(raw, false);
    if (!ctx.ok()) {
        Log::error(ctx.summary());
        return nullptr;  // the dormant objects go without any life cycle
    }
    Scene& scene = createScene(name);
    // Attach all roots first, then activate, so objects can find each other in onCreate.
    for (auto& r : roots) {
        r->setSceneTree(&scene);
        r->markDirty();
        scene.roots_.push_back(std::move(r));
    }
    // The size is read on every turn because onCreate may add roots to this scene or remove them.
    for (size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->refreshActive(true);
    return &scene;
}

Scene* World::loadSceneNow(const std::string& name) {
    Scene* s = loadSceneFile(name);
    // Loading adds a scene and unloads none. The new one becomes active only if there was no
    // active scene or just the boot scene.
    if (s && (!active_ || active_->name_ == "__untitled")) active_ = s;
    return s;
}

// Only queues the request; the load itself runs in one go in processSceneOps. Asked for in an
// update hook, it is complete by the end of the same frame. The caller may add onDone callbacks
// until then.
std::shared_ptr<SceneOp> World::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOp>();
    op->sceneName = name;
    sceneOps_.push_back(op);
    return op;
}

std::shared_ptr<SceneOp> World::unloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOp>();
    op->sceneName = name;
    op->unload = true;
    sceneOps_.push_back(op);
    return op;
}

void World::unloadScene(Scene* s) {
    // Cleared first, so that hooks running during the teardown no longer find the scene or its
    // objects.
    s->loaded_ = false;
    while (!s->roots_.empty()) destroyNow(s->roots_.back().get());
    if (active_ == s) {
        // The first other loaded scene takes over. There may be none, so active_ can stay null.
        active_ = nullptr;
        for (auto& other : scenes_) {
            if (other->loaded_ && other.get() != persistent_) {
                active_ = other.get();
                break;
            }
        }
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
    if (it != scenes_.end()) scenes_.erase(it);
}

void World::processSceneOps() {
    // Taken out first: operations requested by hooks or callbacks during this pass wait for the
    // next one.
    auto ops = std::move(sceneOps_);
    sceneOps_.clear();
    for (auto& op : ops) {
        if (op->unload) {
            Scene* s = findScene(op->sceneName);
            if (s && s != persistent_)
                unloadScene(s);
            else
                op->failed = true;
        } else {
            op->scene = loadSceneFile(op->sceneName);
            op->failed = op->scene == nullptr;
        }
        // Set before the callbacks, so they see a finished operation with its result.
        op->done = true;
        for (auto& cb : op->onDone) cb(*op);
    }
}

}  // namespace eng
