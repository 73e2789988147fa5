// The scene tree: the objects of one game, their lifecycle, the frame loop, routines and
// scheduled calls, and the services every layer shares (time, log, settings, random numbers,
// the screen, the type registry). It knows no subsystem: the world above it (engine/scene/
// world.h) owns physics, tweens, input, assets and audio, offers each one here as a service
// (service<Physics>() ...), and fills in the frame's subsystem phases. Everything reaches the
// tree through its objects, except for the globals the game is designed around, which stay:
// the main camera (Camera::main); the `instance` pointer of each one-per-scene game component
// (a room's controller, the sound manager, the ad managers), through which its stations and
// buttons find it; and the stations' static counters (the dump lists them as statics).
//
// One frame (step):
//   1. pending starts; pointer input delivered (world press and release, UI events)
//   2. fixed steps of 0.02 s from the accumulator: the held object's drag along the finger's
//      path, fixedUpdate, then physics; a frame without a step still gets its drag
//   3. pending starts, update, scheduled calls due, routines resumed, tweens, lateUpdate
// Each phase calls the components of a list kept for it, rebuilt only when the hierarchy changed.
//   4. end of frame: deferred destruction, then a requested scene load
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace eng {
struct Doomed;

class TypeRegistry;

// Where scenes come from. `prepare` finds and fully checks a scene before anything of the
// current scene is touched; `build` then creates its objects (lifecycle held back until all
// exist).
struct SceneBuild {
    enum class Status { Ok, NotFound, Invalid };
    Status status = Status::NotFound;
    std::string message;
    std::function<void(SceneTree&)> build;
};
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual SceneBuild prepare(SceneTree& tree, const std::string& sceneName) = 0;
    // A scene that is about to be asked for (a loading screen is up for it): where there are
    // threads, the source may read and check it meanwhile, off the frame, so that the frame
    // that loads it only builds it. What prepare then gives is the same either way.
    virtual void prepareAhead(SceneTree& /*tree*/, const std::string& /*sceneName*/) {}
    // False while the scene's files are still on their way (the browser fetches each room's
    // pictures and sounds as the game goes): an asked-for load waits, the current scene going
    // on, and is made at the end of the first frame the files are there.
    virtual bool ready(const std::string& /*sceneName*/) { return true; }
};

// The logical screen: everything is laid out for this size and scaled to the window.
struct Screen {
    int width = 1280;
    int height = 720;
};

class SceneTree {
public:
    SceneTree();
    virtual ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // Services.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Settings& settings() { return settings_; }
    void setSettings(Settings settings) { settings_ = std::move(settings); }
    Random& random() { return random_; }
    TypeRegistry& types() { return *types_; }
    // A subsystem the world above offers (Physics, Tweens, Input, Assets, Audio).
    template <class T>
    T& service() const { return *static_cast<T*>(findService(std::type_index(typeid(T)))); }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // The content folder (scenes, built art and sounds).
    const std::string& contentDir() const { return contentDir_; }
    void setContentDir(std::string dir) { contentDir_ = std::move(dir); }

    // Objects. New objects are active; with a parent they are appended as its last child.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object);    // at the end of the frame
    void destroy(Component& component);  // at the end of the frame
    // Keeps the object's root (and so the object) across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    // Scene roots in order, then the objects kept across loads.
    std::vector<GameObject*> roots() const;
    // Finds an object by path ("Canvas/Panel/Button[1]"); nullptr when there is none.
    GameObject* find(const std::string& path) const;
    // Depth-first over every object, parents before children.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Scenes.
    void setSceneSource(std::unique_ptr<SceneSource> source) { sceneSource_ = std::move(source); }
    void setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    const std::string& sceneName() const { return sceneName_; }
    // How many scenes have been loaded: moves with every load, the same scene's again included.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    void loadScene(const std::string& name);  // at the end of the frame
    void loadScene(int buildIndex);           // at the end of the frame
    // A scene loadScene will soon ask for (see SceneSource::prepareAhead).
    void prepareSceneAhead(const std::string& name) {
        if (sceneSource_) sceneSource_->prepareAhead(*this, name);
    }
    // Loads at once (program start, tests). False when it failed; see fatalError().
    bool loadSceneNow(const std::string& name);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // A scene file that failed its checks stops the program with this message.
    const std::string& fatalError() const { return fatalError_; }
    // Whether a scene file that fails its checks at a load stops the program (the default, and
    // always so headless) or is logged while the current scene stays (a window, after the start).
    void setInvalidSceneStops(bool stops) { invalidSceneStops_ = stops; }
    // A load of this scene was asked for and failed (not found, or invalid and not stopping).
    bool sceneFailed(const std::string& name) const { return failedScenes_.count(name) != 0; }
    void setFatalError(std::string message);

    // Creation in bulk (the scene loader): the lifecycle of the objects created between begin
    // and end is held back, then run in tree order once all of them exist.
    void beginBatch();
    void endBatch();

    // One frame of `realDelta` seconds.
    void step(float realDelta);

    // Tears the tree down; the world calls it while the subsystems the tree talks to still exist.
    void releaseAll();

    // Systems that hold pointers to objects or components hear of their destruction here,
    // just before they are freed.
    void onObjectDestroyed(std::function<void(GameObject&)> listener) {
        objectListeners_.push_back(std::move(listener));
    }
    void onComponentDestroyed(std::function<void(Component&)> listener) {
        componentListeners_.push_back(std::move(listener));
    }
    // A scene about to be left for `next` (its objects all still there), and a scene just built
    // (awake and onEnable done, nothing started, nothing drawn yet).
    void onSceneLeaving(std::function<void(const std::string& next)> listener) {
        leavingListeners_.push_back(std::move(listener));
    }
    void onSceneBuilt(std::function<void()> listener) { builtListeners_.push_back(std::move(listener)); }

    // One system keeps something computed from objects' world transforms (physics, for the
    // objects that carry colliders): it watches them and hears when one may have changed, its
    // own or an ancestor's, so it never polls the objects standing still. It keeps a tag of its
    // own on each watched object (not 0; 0 stops the watch) and hears it with the object.
    void setTransformWatcher(std::function<void(GameObject&, std::uint32_t tag)> watcher) {
        transformWatcher_ = std::move(watcher);
    }
    void watchTransform(GameObject& object, std::uint32_t tag) { object.watchTag_ = tag; }

    // Counts the changes that can stop a component hearing of an event: an object's activity,
    // a component enabled or disabled, destruction, re-parenting, a new component. Systems
    // that checked their receivers at a count need not check again while it stands.
    std::uint64_t hierarchyChanges() const { return changes_; }

    // Used by Component and GameObject.
    void attached(Component& component);
    void transformChanged(GameObject& object) {
        if (transformWatcher_) transformWatcher_(object, object.watchTag_);
    }
    void componentEnabledChanged(Component& component);
    void activeChanged(GameObject& object);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(Component& owner);
    void schedule(Component& owner, std::function<void()> call, float delay);
    void cancelScheduled(Component& owner);
    std::uint64_t nextObjectId() { return ++lastObjectId_; }
    // Moves `object` under `parent` (nullptr: a scene root), at `index` among its new siblings
    // when that is a place among them, else last.
    void reparent(GameObject& object, GameObject* parent, int index = -1);

protected:
    template <class T>
    void provide(T& service) { services_.push_back({std::type_index(typeid(T)), &service}); }
    // The frame's subsystem phases, filled in by the world that owns the subsystems.
    virtual void stepPhysics(float /*fixedDelta*/) {}
    virtual void dispatchInput() {}
    // Moves what the finger holds `t` of the way along the finger's path of this frame.
    virtual void followFinger(float /*t*/) {}
    virtual void updateTweens(float /*dt*/) {}

private:
    struct RoutineEntry {
        Component* owner;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    struct ScheduledCall {
        Component* owner;
        double due;
        std::uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };

    void propagateActive(GameObject& object);
    void wake(Component& component);
    void runPendingStarts();
    // The started, enabled components on active objects that have a hook of the phase, in
    // hierarchy order. Rebuilt only when the hierarchy changed or a component started.
    struct PhaseLists {
        std::vector<Component*> fixedUpdate, update, lateUpdate;
    };
    const PhaseLists& phaseLists();
    void runPhase(std::vector<Component*> PhaseLists::*list, void (Component::*hook)());
    void runScheduled();
    void resumeRoutines();
    void resume(RoutineEntry& entry);
    void armWait(Routine::promise_type& promise);
    bool waitOver(const Routine::promise_type& promise) const;
    void endOfFrame();
    void processDestroys();
    void releaseTree(GameObject& object);
    void releaseComponent(Component& component);
    void detachFromParent(GameObject& object);
    // Adds `object`, its subtree and their components to `doomed`.
    static void collect(GameObject& object, Doomed& doomed);
    // Every reference field of a component that stays now reads null where it named something
    // in `doomed`, as a destroyed object reads in the scripts' eyes.
    void forget(const Doomed& doomed);
    void unloadScene();
    void* findService(std::type_index type) const;
    bool runLoad(const std::string& name);

    Time time_;
    Log log_;
    Settings settings_;
    Random random_;
    Screen screen_;
    std::string contentDir_ = ".";
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::uint64_t changes_ = 0;
    PhaseLists phases_;
    std::uint64_t phasesBuiltAt_ = 0;
    bool phasesStale_ = true;  // besides a moved count: a start, roots reordered or cleared
    std::function<void(GameObject&, std::uint32_t)> transformWatcher_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::deque<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<ScheduledCall> scheduled_;
    std::uint64_t scheduleOrder_ = 0;
    std::vector<std::function<void(GameObject&)>> objectListeners_;
    std::vector<std::function<void(Component&)>> componentListeners_;
    std::vector<std::function<void(const std::string&)>> leavingListeners_;
    std::vector<std::function<void()>> builtListeners_;

    std::unique_ptr<SceneSource> sceneSource_;
    std::vector<std::string> sceneList_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    bool quitRequested_ = false;
    std::string fatalError_;
    bool invalidSceneStops_ = true;
    std::set<std::string> failedScenes_;
    int batchDepth_ = 0;
    std::uint64_t sceneLoads_ = 0;
    std::uint64_t lastObjectId_ = 0;

    std::unique_ptr<TypeRegistry> types_;
    std::vector<std::pair<std::type_index, void*>> services_;
};

}  // namespace eng
