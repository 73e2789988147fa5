#include "engine/core/scene_tree.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/registry.h"

namespace eng {

SceneTree::SceneTree() : types_(std::make_unique<TypeRegistry>()) {}

// When releaseAll has already run, the root lists are empty and this second call finds nothing to
// release.
SceneTree::~SceneTree() { releaseAll(); }

// Matches the exact type given to provide(), not a base or derived one, because service() casts
// the void pointer straight back to that type.
void* SceneTree::findService(std::type_index type) const {
    for (const auto& [key, service] : services_)
        if (key == type) return service;
    throw std::logic_error(std::string("no subsystem ") + type.name() + " in this scene tree");
}

void SceneTree::releaseAll() {
    for (auto& root : sceneRoots_) releaseTree(*root);
    for (auto& root : persistentRoots_) releaseTree(*root);
    sceneRoots_.clear();
    persistentRoots_.clear();
    phasesStale_ = true;
    routines_.clear();
    scheduled_.clear();
}

// ---- objects ----

GameObject& SceneTree::createObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, nextObjectId(), std::move(name)));
    // Taken before the pointer is moved into a list; the move changes the owner, not the object's
    // address.
    GameObject& ref = *object;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        sceneRoots_.push_back(std::move(object));
    }
    // Under an inactive parent or inside a batch the object comes out inactive; endBatch settles
    // the second case.
    propagateActive(ref);
    return ref;
}

void SceneTree::destroy(GameObject& object) {
    // The flag keeps an object from being queued twice. releaseTree sets it too, so callbacks
    // during a tear-down cannot queue an object already being released.
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    ++changes_;
    pendingDestroyObjects_.push_back(&object);
}

void SceneTree::destroy(Component& component) {
    if (component.destroyPending_) return;
    // From here on wake, runPendingStarts and collectActive pass the component over, although it
    // stays in memory until the end of the frame.
    component.destroyPending_ = true;
    ++changes_;
    pendingDestroyComponents_.push_back(&component);
}

void SceneTree::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->persistent_) return;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == sceneRoots_.end()) return;
    root->persistent_ = true;
    persistentRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
    phasesStale_ = true;  // the roots' order changed
}

// Returns a snapshot, so callers can run callbacks that add or remove roots. The order also
// decides find: with one "Player" in the scene and one kept across loads, "Player[1]" is the kept
// one.
std::vector<GameObject*> SceneTree::roots() const {
    std::vector<GameObject*> out;
    out.reserve(sceneRoots_.size() + persistentRoots_.size());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    for (auto& r : persistentRoots_) out.push_back(r.get());
    return out;
}

// Splits "A/B[1]/C" into name and index pairs; a bare name means index 0.
static bool parsePath(const std::string& path, std::vector<std::pair<std::string, int>>& parts) {
    std::size_t start = 0;
    // The test is <= so that an empty path or a trailing slash yields an empty part and is
    // refused: for "A/" the second round starts at 2, equal to the size.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return false;
        int index = 0;
        if (part.back() == ']') {
            auto open = part.rfind('[');
            if (open == std::string::npos) return false;
            // For "Button[1]" the size is 9 and the bracket is at 6, so this takes one character
            // from position 7.
            std::string digits = part.substr(open + 1, part.size() - open - 2);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
            if (digits.size() > 9) return false;  // no object has a billion siblings; stoi would throw
            index = std::stoi(digits);
            part = part.substr(0, open);
        }
        parts.emplace_back(part, index);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return !parts.empty();
}

// Goes down one level per part and does not backtrack: if the first "A" has no child "B", "A/B"
// gives nullptr even when a second "A" has one. Inactive objects are found too.
GameObject* SceneTree::find(const std::string& path) const {
    std::vector<std::pair<std::string, int>> parts;
    if (!parsePath(path, parts)) return nullptr;
    std::vector<GameObject*> level = roots();
    GameObject* found = nullptr;
    for (auto& [name, index] : parts) {
        found = nullptr;
        int seen = 0;
        for (GameObject* o : level) {
            if (o->name_ != name) continue;
            // Only siblings of the same name are counted, so among Button, Label, Button the path
            // part "Button[1]" means the third child.
            if (seen++ == index) { found = o; break; }
        }
        if (!found) return nullptr;
        level = found->children();
    }
    return found;
}

void SceneTree::forEachObject(const std::function<void(GameObject&)>& visit) const {
    auto walk = [&visit](auto& self, GameObject& o) -> void {
        visit(o);
        for (auto& c : o.children_) self(self, *c);
    };
    for (GameObject* r : roots()) walk(walk, *r);
}

// Ownership is taken out of the old list and put into the new one, so the object keeps its
// address. The new parent must not be the object itself or lie inside its subtree, or the branch
// would own itself.
void SceneTree::reparent(GameObject& object, GameObject* parent, int index) {
    std::unique_ptr<GameObject> owned;
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        auto& list = object.persistent_ ? persistentRoots_ : sceneRoots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &object; });
        owned = std::move(*it);
        list.erase(it);
        // A kept root loses its mark when moved. With a null parent it becomes an ordinary scene
        // root and goes with the next unload; below a kept parent it survives through that parent.
        object.persistent_ = false;
    }
    object.parent_ = parent;
    ++changes_;
    auto& siblings = parent ? parent->children_ : sceneRoots_;
    // The index counts the siblings after the object has been taken out: moving A to 2 in A, B, C
    // inserts into B, C and gives B, C, A.
    if (index >= 0 && static_cast<std::size_t>(index) <= siblings.size())
        siblings.insert(siblings.begin() + index, std::move(owned));
    else
        siblings.push_back(std::move(owned));
    propagateActive(object);
}

// ---- lifecycle ----

void SceneTree::attached(Component& component) {
    ++changes_;
    // On an inactive object nothing runs yet; propagateActive wakes the component when the object
    // becomes active.
    if (component.object_->activeInHierarchy_) wake(component);
}

// Brings a component as far as its state allows: awake once, even when it is disabled, then
// onEnable if it is enabled. Each flag is set before its callback, so a callback that leads back
// here does not repeat it.
void SceneTree::wake(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested afresh because awake may have disabled the component, deactivated its object or asked
    // for destruction. enabledCalled_ pairs each onEnable with one later onDisable.
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy_ && !c.destroyPending_) {
        c.enabledCalled_ = true;
        c.onEnable();
        // Start happens once in a component's life, and startQueued_ keeps it from being queued
        // twice when it is disabled and enabled again before the queue runs.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

// Expects enabled_ to hold the new value already. Disabling a component does not stop its
// routines; deactivating its object does.
void SceneTree::componentEnabledChanged(Component& c) {
    ++changes_;
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        wake(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void SceneTree::activeChanged(GameObject& object) { propagateActive(object); }

// An object is active when its own flag is set, no batch is open and its parent is active. Changes
// run from parent to children, with an object's own components called before those below it.
void SceneTree::propagateActive(GameObject& object) {
    bool should = object.activeSelf_ && batchDepth_ == 0 &&
                  (object.parent_ ? object.parent_->activeInHierarchy_ : true);
    // Children depend on this object only through this value, so when it stands the subtree needs
    // no visit.
    if (should == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = should;
    ++changes_;
    // Copies: callbacks may add components, re-parent or create children.
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    if (should) {
        // Checked before each component, since an earlier one may have deactivated the object in
        // its callback.
        for (Component* c : comps) if (object.activeInHierarchy_) wake(*c);
    } else {
        for (Component* c : comps) {
            stopRoutines(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
        }
    }
    for (GameObject* child : object.children()) {
        // A callback moved this child elsewhere, and reparent has already worked out its activity
        // there.
        if (child->parent_ != &object) continue;
        propagateActive(*child);
    }
}

void SceneTree::beginBatch() { ++batchDepth_; }

void SceneTree::endBatch() {
    // Only the outermost end of nested batches goes on; an unmatched call leaves the depth at 0.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    for (GameObject* root : roots()) propagateActive(*root);
}

void SceneTree::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when next enabled
            c->started_ = true;
            phasesStale_ = true;
            c->start();
        }
    }
}

const SceneTree::PhaseLists& SceneTree::phaseLists() {
    if (!phasesStale_ && phasesBuiltAt_ == changes_) return phases_;
    phases_.fixedUpdate.clear();
    phases_.update.clear();
    phases_.lateUpdate.clear();
    auto walk = [this](auto& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy_) return;
        for (auto& owned : o.components_) {
            Component* c = owned.get();
            if (!c->enabled_ || c->destroyPending_ || !c->started_) continue;
            if (c->hasFixedUpdate_) phases_.fixedUpdate.push_back(c);
            if (c->hasUpdate_) phases_.update.push_back(c);
            if (c->hasLateUpdate_) phases_.lateUpdate.push_back(c);
        }
        for (auto& child : o.children_) self(self, *child);
    };
    for (auto& root : sceneRoots_) walk(walk, *root);
    for (auto& root : persistentRoots_) walk(walk, *root);
    phasesBuiltAt_ = changes_;
    phasesStale_ = false;
    return phases_;
}

void SceneTree::runPhase(std::vector<Component*> PhaseLists::*list, void (Component::*hook)()) {
    // By index: a hook that changes the hierarchy marks the lists for the next phase and leaves
    // this one as it began (what it switched off is skipped, what it added waits for its start).
    const std::vector<Component*>& components = phaseLists().*list;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c->isActiveAndEnabled()) (c->*hook)();
    }
}

// ---- routines and scheduled calls ----

void SceneTree::startRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) return;
    // A refused routine is destroyed with the parameter without running any of its body, because
    // it is created suspended.
    if (!owner.object_->activeInHierarchy_ || owner.destroyPending_) {
        log_.line("routine not started: object \"" + owner.object_->path() + "\" is inactive");
        return;
    }
    // Each entry has its own allocation, so the reference resume holds stays good when the routine
    // body starts further routines.
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::move(routine)}));
    resume(*routines_.back());
}

// Only marks, because the caller may be the routine itself and a running coroutine must not be
// destroyed. Such a routine runs on to its next co_await, and a later sweep frees it.
void SceneTree::stopRoutines(Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) e->stopped = true;
}

// Called once the routine has suspended, so the wait counts from the current frame's time:
// WaitForSeconds(7) reached at time 3.5 gets the deadline 10.5.
void SceneTree::armWait(Routine::promise_type& p) {
    WaitState& w = p.wait;
    w.armed = true;
    w.frame = time_.frameCount;
    if (w.kind == WaitState::Kind::GameSeconds) w.deadline = time_.time + w.amount;
    if (w.kind == WaitState::Kind::RealSeconds) w.deadline = time_.unscaledTime + w.amount;
}

bool SceneTree::waitOver(const Routine::promise_type& p) const {
    const WaitState& w = p.wait;
    // A routine started in update on frame 10 is passed over by resumeRoutines in that frame, so
    // even WaitForSeconds(0) lasts until frame 11.
    if (w.frame == time_.frameCount) return false;  // never twice in one frame
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame: return true;
        // The small allowance keeps rounding in the summed frame times from costing an extra
        // frame.
        case WaitState::Kind::GameSeconds: return time_.time + 1e-9 >= w.deadline;
        case WaitState::Kind::RealSeconds: return time_.unscaledTime + 1e-9 >= w.deadline;
        // An empty condition counts as met; calling an empty std::function would throw.
        case WaitState::Kind::Until: return !w.until || w.until();
        case WaitState::Kind::Operation: return !w.operation || w.operation->done();
    }
    return true;
}

void SceneTree::resume(RoutineEntry& e) {
    // While this is set the sweeps leave the entry alone, even if the body stops its own routine.
    e.running = true;
    auto h = e.routine.handle();
    h.resume();
    e.running = false;
    // Looked at before done(), because a routine that threw also ends at its final suspend point
    // and would pass for a normal finish.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            log_.line(std::string("routine stopped by an error: ") + ex.what());
        } catch (...) {
            log_.line("routine stopped by an error");
        }
        e.stopped = true;
        return;
    }
    if (h.done()) {
        e.stopped = true;
        return;
    }
    armWait(h.promise());
}

void SceneTree::resumeRoutines() {
    // Routines started during the loop are appended past this count; startRoutine has already run
    // them to their first wait.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.running) continue;
        if (!waitOver(e.routine.handle().promise())) continue;
        resume(e);
    }
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

void SceneTree::schedule(Component& owner, std::function<void()> call, float delay) {
    // A negative delay counts as 0. The order number makes calls due at the same time run in the
    // order they were scheduled.
    scheduled_.push_back({&owner, time_.time + std::max(0.0f, delay), ++scheduleOrder_, std::move(call)});
}

void SceneTree::cancelScheduled(Component& owner) {
    for (auto& s : scheduled_)
        if (s.owner == &owner) s.cancelled = true;
}

// Due calls are moved out before the first one runs, so a call may schedule more without
// disturbing the loop. One that reschedules itself with no delay runs again next frame, not
// endlessly in this one.
void SceneTree::runScheduled() {
    std::vector<ScheduledCall> due;
    for (auto& s : scheduled_)
        if (!s.cancelled && s.due <= time_.time + 1e-9) {
            due.push_back(std::move(s));
            s.cancelled = true;
        }
    std::erase_if(scheduled_, [](auto& s) { return s.cancelled; });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& s : due) {
        if (s.owner->destroyedCalled_) continue;
        s.call();
    }
}

// ---- the frame ----

void SceneTree::step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup = time_.unscaledTime;
    float dt = std::min(realDelta, Time::kMaxDeltaTime) * time_.timeScale;

    runPendingStarts();

    // The finger first, so that physics sees a held tool where it is drawn this frame: before
    // each fixed step the tool is moved along the finger's path (its last step at the finger).
    dispatchInput();

    // Fixed steps.
    time_.fixedAccumulator += dt;
    int steps = 0;
    for (double left = time_.fixedAccumulator; left + 1e-7 >= time_.fixedDeltaTime; left -= time_.fixedDeltaTime) ++steps;
    for (int step = 1; step <= steps; ++step) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        followFinger(static_cast<float>(step) / static_cast<float>(steps));
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        runPhase(&PhaseLists::fixedUpdate, &Component::fixedUpdate);
        stepPhysics(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
    followFinger(1);  // a frame without a fixed step still follows the finger

    time_.deltaTime = dt;
    time_.time += dt;

    runPendingStarts();
    runPhase(&PhaseLists::update, &Component::update);
    runScheduled();
    resumeRoutines();
    updateTweens(dt);
    runPhase(&PhaseLists::lateUpdate, &Component::lateUpdate);

    endOfFrame();
    ++time_.frameCount;
}

void SceneTree::endOfFrame() {
    processDestroys();
    if (scenePending_) {
        // Cleared before loading, so a load requested by the new scene's callbacks is kept for the
        // next frame. The name is copied because such a request overwrites pendingScene_ while
        // runLoad still uses it.
        scenePending_ = false;
        std::string name = pendingScene_;
        runLoad(name);
    }
}

// ---- destruction ----

void SceneTree::releaseComponent(Component& c) {
    // A component can be reached both by its own request and through its object; only the first
    // visit runs the callbacks.
    if (c.destroyedCalled_) return;
    c.destroyedCalled_ = true;
    c.destroyPending_ = true;
    ++changes_;
    if (c.startQueued_) {
        c.startQueued_ = false;
        // The slot is nulled, which runPendingStarts skips and processDestroys sweeps out.
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    }
    stopRoutines(c);
    cancelScheduled(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // onDestroy goes only to components that had awake, and after onDisable. The listeners and
    // onDetach follow in either case.
    if (c.awoken_) c.onDestroy();
    for (auto& l : componentListeners_) l(c);
    c.onDetach();
}

// Runs the callbacks of a subtree without freeing anything; the caller frees it afterwards.
// Components are released from parent to child, while object listeners hear of children before
// their parent.
void SceneTree::releaseTree(GameObject& object) {
    object.destroyPending_ = true;
    ++changes_;
    if (object.activeInHierarchy_) {
        // Disable first, the whole subtree, as a deactivation would.
        bool self = object.activeSelf_;
        // Borrowed to make propagateActive see an inactive object, then put back so that onDestroy
        // reads the object's own setting unchanged.
        object.activeSelf_ = false;
        propagateActive(object);
        object.activeSelf_ = self;
    }
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) releaseComponent(*c);
    for (GameObject* child : object.children()) releaseTree(*child);
    for (auto& l : objectListeners_) l(object);
}

void SceneTree::detachFromParent(GameObject& object) {
    auto drop = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &object; });
        if (it == list.end()) return false;
        // Taken out of the list before it is freed, so the list holds no half-destroyed entry
        // while the destructors run.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        return true;  // freed here, with its subtree
    };
    if (object.parent_) drop(object.parent_->children_);
    else if (!drop(sceneRoots_)) drop(persistentRoots_);
}

void SceneTree::collect(GameObject& object, Doomed& doomed) {
    doomed.objects.insert(&object);
    for (auto& c : object.components_) doomed.components.insert(c.get());
    for (auto& child : object.children_) collect(*child, doomed);
}

void SceneTree::forget(const Doomed& doomed) {
    if (doomed.empty()) return;
    auto visit = [&](auto& self, GameObject& object) -> void {
        // collect added whole subtrees, so everything below a doomed object is doomed too and can
        // be skipped.
        if (doomed.holds(&object)) return;
        for (auto& c : object.components_) {
            if (!c->type_ || doomed.holds(c.get())) continue;
            for (const FieldInfo& f : c->type_->fields)
                if (f.forget) f.forget(*c, doomed);
        }
        for (auto& child : object.children_) self(self, *child);
    };
    for (auto& root : sceneRoots_) visit(visit, *root);
    for (auto& root : persistentRoots_) visit(visit, *root);
}

void SceneTree::processDestroys() {
    // Callbacks may destroy more; go on until nothing is pending.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        std::vector<Component*> comps;
        // Requests made by the callbacks below go into the emptied lists and are handled in the
        // next round.
        comps.swap(pendingDestroyComponents_);
        Doomed doomed;
        for (Component* c : comps) {
            doomed.components.insert(c);
            releaseComponent(*c);
        }
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroyObjects_);
        // An object whose ancestor is also going needs no separate pass.
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            bool underAnother = false;
            // With both A and A/B queued only A is kept; freeing A frees B, and a separate pass
            // would touch freed memory.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) underAnother = true;
            if (!underAnother) tops.push_back(o);
        }
        // The order matters: doomed addresses are gathered while the subtrees are whole, callbacks
        // run while the objects exist, references are cleared, and only then is memory freed.
        for (GameObject* o : tops) collect(*o, doomed);
        for (GameObject* o : tops) releaseTree(*o);
        forget(doomed);
        for (Component* c : comps) {
            if (doomed.holds(c->object_)) continue;  // freed with its object below
            // The object stays without this component, so its counts of listening components must
            // drop with it.
            if (c->hearsStay_) --c->object_->stayListeners_;
            if (c->hearsTriggers_) --c->object_->triggerListeners_;
            std::erase_if(c->object_->components_, [&](auto& p) { return p.get() == c; });
        }
        for (GameObject* o : tops) detachFromParent(*o);
    }
    std::erase(pendingStart_, nullptr);
    std::erase_if(routines_, [](auto& e) { return e->stopped && !e->running; });
}

// ---- scenes ----

void SceneTree::loadScene(const std::string& name) {
    // A later request in the same frame replaces an earlier one.
    pendingScene_ = name;
    scenePending_ = true;
}

void SceneTree::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        log_.line("scene index " + std::to_string(buildIndex) + " is not in the scene list; staying in \"" +
                  sceneName_ + "\"");
        return;
    }
    loadScene(sceneList_[static_cast<std::size_t>(buildIndex)]);
}

void SceneTree::setFatalError(std::string message) {
    // The first message is kept when several failures follow; quitting is requested each time.
    if (fatalError_.empty()) fatalError_ = std::move(message);
    quitRequested_ = true;
}

// Removes the scene's roots and leaves those kept across loads. Every root is released before the
// first is freed, so callbacks can still reach objects in neighbouring trees.
void SceneTree::unloadScene() {
    std::vector<GameObject*> roots;
    Doomed doomed;
    for (auto& r : sceneRoots_) {
        roots.push_back(r.get());
        collect(*r, doomed);
    }
    for (GameObject* o : roots) releaseTree(*o);
    forget(doomed);  // what is kept across loads lets go of the scene's objects
    for (GameObject* o : roots) detachFromParent(*o);
    pendingDestroyObjects_.clear();
    processDestroys();
}

bool SceneTree::runLoad(const std::string& name) {
    if (!sceneSource_) {
        log_.line("no scene source; cannot load \"" + name + "\"");
        return false;
    }
    SceneBuild prepared = sceneSource_->prepare(*this, name);
    if (prepared.status == SceneBuild::Status::NotFound) {
        failedScenes_.insert(name);
        log_.line("scene \"" + name + "\" not found" + (prepared.message.empty() ? "" : ": " + prepared.message) +
                  (sceneName_.empty() ? "" : "; staying in \"" + sceneName_ + "\""));
        return false;
    }
    if (prepared.status == SceneBuild::Status::Invalid) {
        failedScenes_.insert(name);
        log_.line(prepared.message);
        if (invalidSceneStops_ || sceneName_.empty()) setFatalError(prepared.message);
        else log_.line("scene \"" + name + "\" cannot be loaded; staying in \"" + sceneName_ + "\"");
        return false;
    }
    if (!sceneName_.empty())
        for (auto& listener : leavingListeners_) listener(name);
    processDestroys();
    unloadScene();
    sceneName_ = name;
    ++sceneLoads_;
    beginBatch();
    prepared.build(*this);
    endBatch();
    for (auto& listener : builtListeners_) listener();
    return true;
}

// Frees the current scene before returning, so it must not be called from a component's callback:
// step still holds pointers to the old components.
bool SceneTree::loadSceneNow(const std::string& name) { return runLoad(name); }

}  // namespace eng
