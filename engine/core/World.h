#pragma once
// The World owns the loaded scenes and drives one frame at a time:
//
//   1. clocks advance; systems' frameBegin (input); scene loads asked for
//      between frames
//   2. pending onStart calls
//   3. physics steps (as many as scaled time allows): onFixedUpdate, systems'
//      fixedStep (the physics step and its trigger reports), fixed-step routines
//   4. onUpdate
//   5. routines waiting for a frame or for time; systems' update (tweens, timers)
//   6. onLateUpdate; systems' lateUpdate
//   7. deferred destruction, then scene loads and unloads; systems' frameEnd
//   8. systems' draw (when drawing)
//
// No frame runs while the app is in the background (see AppLifecycle).
//
// Exactly one World exists at a time (World::current()), since game code finds
// its managers through it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/time/FrameTime.h"

namespace eng {

class Template;
struct RoutineState;

// An asynchronous scene load or unload; done once the World has carried it out.
struct SceneOp {
    std::string sceneName;
    bool unload = false;
    bool done = false;
    bool failed = false;     // the scene file was missing or broken, or nothing to unload
    Scene* scene = nullptr;  // the loaded scene (loads only)
    std::vector<std::function<void(SceneOp&)>> onDone;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void requestQuit() { quitRequested_ = true; }
    // The next fixed step comes one fixed delta from now, so what starts here
    // (a run that must replay exactly) meets its physics steps on the same frames.
    void restartFixedSteps() { time_.fixedTime = time_.time; }
    bool quitRequested() const { return quitRequested_; }
    // Background, foreground and quit as the host reports them.
    AppLifecycle& lifecycle() { return lifecycle_; }

    // ---- frame
    // Runs one frame whose real duration was realDt seconds.
    void runFrame(float realDt, bool draw = true);

    // ---- systems
    // Safe from inside a system's own hook (systems are walked by index).
    template <class T>
    T* addSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return raw;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        }
        return nullptr;
    }

    // ---- scenes
    // An empty scene, loaded now.
    Scene& createScene(const std::string& name);
    // Loads "Scenes/<name>" now (used for the boot scene). nullptr on error.
    Scene* loadSceneNow(const std::string& name);
    // Queues a load; it completes at the end of this frame.
    std::shared_ptr<SceneOp> loadSceneAsync(const std::string& name);
    // Queues an unload of the first loaded scene of that name.
    std::shared_ptr<SceneOp> unloadSceneAsync(const std::string& name);
    Scene* findScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return active_; }
    // False when the scene is not loaded.
    bool setActiveScene(Scene* s);
    // Objects marked to survive scene loads live here; never unloaded.
    Scene& persistentScene();
    void dontDestroyOnLoad(SceneObject& obj);
    bool sceneOpsPending() const { return !sceneOps_.empty(); }

    // ---- objects
    // A new active root object in `scene` (the active scene when null).
    SceneObject& createObject(const std::string& name, Scene* scene = nullptr);
    // An instance of a template under `parent` (a root of the active scene when
    // null). nullptr, with one logged error, when the template is broken.
    SceneObject* instantiate(const Template& tpl, SceneObject* parent = nullptr);
    SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
    // Deferred to the end of the frame.
    void destroy(SceneObject* obj);
    void destroy(Component* c);
    // At once; not from inside that object's own callbacks.
    void destroyImmediate(SceneObject* obj);

    // The first live component of type T in the loaded scenes (active objects
    // only unless includeInactive), in scene load order, depth first.
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        T* found = nullptr;
        visitObjects([&](SceneObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            if (o.isDestroying()) return true;
            if (auto* t = o.getComponent<T>()) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        visitObjects([&](SceneObject& o) {
            if ((includeInactive || o.activeInHierarchy()) && !o.isDestroying()) {
                for (auto* t : o.getComponents<T>()) out.push_back(t);
            }
            return true;
        });
        return out;
    }
    SceneObject* findObject(std::string_view name) const;
    // Visits every object depth first, skipping those marked for destruction
    // and their children; stop by returning false.
    void visitObjects(const std::function<bool(SceneObject&)>& fn) const;

    size_t componentCount() const { return liveCount_; }
    // Bumped whenever a component comes or goes or an object changes parent,
    // so that a list gathered from a subtree can tell it is still good.
    uint64_t treeVersion() const { return treeVersion_; }
    void treeChanged() { treeVersion_++; }

    // ---- routines (used by Component)
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(const RoutineHandle& h);
    void stopRoutinesOf(Component& owner);

    // ---- used by SceneObject and the loaders
    void componentActivated(Component& c);    // onCreate / onEnable path
    void componentDeactivated(Component& c);  // onDisable path
    void attachDormant(std::unique_ptr<SceneObject> root, Scene& scene, SceneObject* parent);

private:
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<System> system;
    };

    void runStarts();
    void runSystems(void (System::*hook)(World&));
    void runFixedSteps();
    void resumeRoutines(bool fixedStep);
    void killRoutine(RoutineState& s);
    void processDestroyQueue();
    void processSceneOps();
    void destroyNow(SceneObject* obj);
    void destroyComponentNow(Component* c);
    void compact();
    void registerComponent(Component& c);
    Scene* loadSceneFile(const std::string& name);
    void unloadScene(Scene* s);

    FrameTime time_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    AppLifecycle lifecycle_;
    int timesAwaySeen_ = 0;  // AppLifecycle::timesAway() at the last frame
    int nextSceneId_ = 1;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<SystemEntry> systems_;

    std::vector<Component*> components_;  // update list; null slots are compacted away
    size_t liveCount_ = 0;
    uint64_t treeVersion_ = 0;
    size_t holes_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::shared_ptr<SceneOp>> sceneOps_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// The current world's clocks, for game code.
inline FrameTime& frameTime() { return World::current()->time(); }

}  // namespace eng
