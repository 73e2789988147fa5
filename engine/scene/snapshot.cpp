// Scene memory (see snapshot.h). A snapshot is checked whole against the freshly built scene
// before any of it is applied, so a file that does not fit costs nothing but itself.
#include "engine/scene/snapshot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/fx/animator.h"
#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/render/graphic.h"
#include "engine/render/renderer.h"
#include "engine/core/platform.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace eng {

// The sprite and clip types are not known to the registry header: their names are written here.
Json FieldCodec<const Sprite*>::write(const Sprite* v, WriteContext&) { return v ? Json(v->name) : Json(nullptr); }
Json FieldCodec<AudioClip*>::write(const AudioClip* v, WriteContext&) { return v ? Json(v->name) : Json(nullptr); }

namespace {
namespace fs = std::filesystem;

constexpr int kVersion = 1;

std::string fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The scene file's hash: a snapshot of another version of the scene does not fit it.
std::string sceneFileHash(World& world) {
    std::string text;
    if (!readTextFile(sceneFilePath(world.contentDir(), world.sceneName()), text)) return "no file";
    return fnv1a(text);
}

Json vec3(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
bool isVec3(const Json& v) { return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number(); }
Vec3 toVec3(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The scene's own objects (not those kept across loads), depth-first.
template <class Visit> void forEachSceneObject(World& world, Visit visit) {
    world.forEachObject([&](GameObject& object) {
        if (!object.keptAcrossLoads() && !object.destroyed()) visit(object);
    });
}

std::vector<Animator*> passesToFinish(World& world) {
    std::vector<Animator*> animators;
    forEachSceneObject(world, [&](GameObject& object) {
        for (Animator* animator : object.getComponents<Animator>())
            if (animator->isActiveAndEnabled() && animator->finishing()) animators.push_back(animator);
    });
    return animators;
}

// Something that will end by itself is under way: a tween, or a pass of an animation, whose
// callbacks and events still have to move the room on.
bool moving(World& world) { return world.tweens().finishing() || !passesToFinish(world).empty(); }

// Plays out what is under way, so that the room is kept where it was going: the callbacks and
// events (hand-overs to the next tool) run now. They may start more; a few rounds play those.
void settle(World& world) {
    for (int round = 0; round < 16 && moving(world); ++round) {
        world.tweens().finishRunning();
        for (Animator* animator : passesToFinish(world))
            if (!animator->destroyed() && animator->isActiveAndEnabled()) animator->playToEnd();
    }
}

SceneMemory* memoryOf(World& world) {
    SceneMemory* found = nullptr;
    forEachSceneObject(world, [&](GameObject& object) {
        if (!found) found = object.getComponent<SceneMemory>();
    });
    return found;
}

// Live objects and components named by the paths they were built with.
class BuiltNames : public WriteContext {
public:
    explicit BuiltNames(const SceneMemory& memory) : memory_(memory) {}
    Json object(const GameObject* object) override {
        if (!object || object->destroyed()) return nullptr;
        auto it = memory_.builtPaths.find(object->id());
        return it == memory_.builtPaths.end() ? Json(nullptr) : Json(it->second);
    }
    Json component(const Component* component) override {
        if (!component || component->destroyed() || component->typeName().empty()) return nullptr;
        Json path = object(&component->gameObject());
        return path.is_null() ? path : Json(path.get<std::string>() + "#" + component->typeName());
    }

private:
    const SceneMemory& memory_;
};

// The fresh scene, found by built path: both for checking a snapshot and for reading it back.
class FreshScene : public ReadContext, public CheckContext {
public:
    FreshScene(World& world, const SceneMemory& memory) : world_(world) {
        forEachSceneObject(world, [&](GameObject& object) {
            auto it = memory.builtPaths.find(object.id());
            if (it != memory.builtPaths.end()) byPath[it->second] = &object;
        });
    }
    std::map<std::string, GameObject*> byPath;
    std::string firstError;

    // ReadContext
    GameObject* object(const std::string& path) override {
        auto it = byPath.find(path);
        return it == byPath.end() ? nullptr : it->second;
    }
    Component* component(const std::string& ref) override {
        auto hash = ref.find('#');
        GameObject* owner = object(ref.substr(0, hash));
        if (!owner) return nullptr;
        std::string type = hash == std::string::npos ? "" : ref.substr(hash + 1);
        for (auto& c : owner->components())
            if (!c->destroyed() && (type.empty() || c->typeName() == type)) return c.get();
        return nullptr;
    }
    const Sprite* sprite(const std::string& name) override { return world_.assets().sprite(name); }
    AudioClip* clip(const std::string& name) override { return world_.audio().clip(name); }
    GameObject& self() override { return *self_; }
    void setSelf(GameObject& self) { self_ = &self; }

    // CheckContext
    void error(const std::string& message) override {
        if (skipLengths && message.rfind("list has ", 0) == 0) return;
        if (firstError.empty()) firstError = where + ": " + message;
    }
    bool skipLengths = false;
    bool objectExists(const std::string& path) override { return object(path) != nullptr; }
    bool componentExists(const std::string& path, const std::string& typeName) override {
        return component(typeName.empty() ? path : path + "#" + typeName) != nullptr;
    }
    bool spriteExists(const std::string& name) override { return sprite(name) != nullptr; }
    bool clipExists(const std::string& name) override { return clip(name) != nullptr; }
    std::string where;

private:
    World& world_;
    GameObject* self_ = nullptr;
};

// A list of references read from a scene file never holds null, but one kept from play does
// where something it named was destroyed: those entries read back as null, the others are
// checked as a scene file's would be (its length aside, which the holes change).
void checkKeptValue(const FieldInfo& field, const Json& value, FreshScene& fresh) {
    if (!value.is_array() || std::none_of(value.begin(), value.end(), [](const Json& e) { return e.is_null(); })) {
        field.check(value, fresh);
        return;
    }
    Json present = Json::array();
    for (const Json& entry : value)
        if (!entry.is_null()) present.push_back(entry);
    fresh.skipLengths = true;
    field.check(present, fresh);
    fresh.skipLengths = false;
}

// The live components of `object` that the snapshot's list names, matched in order by type:
// a component the list leaves out was destroyed in play.
bool matchComponents(const GameObject& object, const Json& records, std::vector<Component*>& matched,
                     std::vector<Component*>& gone) {
    std::size_t next = 0;
    for (auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (next < records.size() && records[next].is_object() && records[next].value("type", "") == c->typeName()) {
            matched.push_back(c.get());
            ++next;
        } else {
            gone.push_back(c.get());
        }
    }
    return next == records.size();
}

// Moves a snapshot that cannot be used out of the way, so that the scene starts fresh and the
// file stays for support.
void setAside(World& world, const std::string& path, const std::string& why) {
    std::string aside = freeAsideName(path);
    std::error_code ec;
    if (!aside.empty()) fs::rename(path, aside, ec);
    keepWrittenFiles();  // the browser keeps its files only when told
    world.log().line("scene memory: " + path + " " + why + "; " +
                     (aside.empty() || ec ? "it could not be moved aside" : "moved aside to " + aside) +
                     "; \"" + world.sceneName() + "\" starts fresh");
}

// A save written off the frame reports here, on the main thread, when it is done.
void finishWriting(World& world, SceneMemory& memory) {
    if (!memory.writing.valid()) return;
    std::string problem = memory.writing.get();
    if (!problem.empty()) world.log().line(problem);
}

void forget(World& world, const std::string& sceneName) {
    std::string path = snapshotPath(world.settings().path(), sceneName);
    std::error_code ec;
    if (path.empty() || !fs::remove(path, ec)) return;
    keepWrittenFiles();
    world.log().line("scene memory: \"" + sceneName + "\" starts fresh next time");
}

// The snapshot is taken on the frame; its write (the syncs can take long on a phone's storage)
// goes to a thread of its own when `offTheFrame`. The browser has no threads, and its files are
// in memory until they are kept: there it is written at once.
void save(World& world, SceneMemory& memory, bool offTheFrame) {
    memory.lastSave = world.time().time;
    memory.changesAtSave = world.hierarchyChanges();
    memory.played = false;
    std::string path = snapshotPath(world.settings().path(), world.sceneName());
    if (path.empty()) return;
    finishWriting(world, memory);
    auto write = [path, text = snapshotText(world, memory)] {
        std::string problem;
        if (!writeFileSafely(path, text, problem)) return "scene memory: could not save " + path + ": " + problem;
        return std::string();
    };
#if defined(__EMSCRIPTEN__)
    offTheFrame = false;
#endif
    if (offTheFrame) {
        memory.writing = std::async(std::launch::async, std::move(write));
        return;
    }
    std::string problem = write();
    if (!problem.empty()) world.log().line(problem);
}

// The room as the child made it, for the room list's card: drawn once as a finished visit is
// left, its overlays (the celebration, the loading screen on the way out) put away first. A
// window draws it unseen with the pictures it already holds; headless, a renderer of its own
// decodes them, here under the scene change rather than in play.
void takePicture(World& world, SceneMemory& memory) {
    for (GameObject* overlay : memory.Overlays)
        if (overlay) overlay->setActive(false);
    std::string path = picturePath(world.settings().path(), world.sceneName());
    if (path.empty()) return;
    Renderer* renderer = world.assets().drawnBy();
    std::unique_ptr<Renderer> own;
    if (!renderer || !renderer->drawsOffscreen()) {
        own = Renderer::createSoftware(world.screen().width, world.screen().height);
        renderer = own.get();
    }
    if (renderer && renderer->savePicture(world, path)) keepWrittenFiles();
}

// A visit is over when it is left for itself (replay) or after its celebration.
void leave(World& world, const std::string& next) {
    SceneMemory* memory = memoryOf(world);
    if (!memory) return;
    finishWriting(world, *memory);  // so that nothing written late brings a deleted file back
    if (next == world.sceneName()) {
        forget(world, world.sceneName());
        return;
    }
    settle(world);
    if (memory->Finished && memory->Finished->activeInHierarchy()) {
        takePicture(world, *memory);
        forget(world, world.sceneName());
        return;
    }
    save(world, *memory, /*offTheFrame=*/false);
}

void built(World& world) {
    SceneMemory* memory = memoryOf(world);
    if (!memory) return;
    forEachSceneObject(world, [&](GameObject& object) { memory->builtPaths[object.id()] = object.path(); });
    memory->lastSave = world.time().time;
    memory->changesAtSave = world.hierarchyChanges();
    std::string path = snapshotPath(world.settings().path(), world.sceneName());
    std::error_code ec;
    if (path.empty() || !fs::exists(path, ec)) return;
    std::string text;
    if (!readTextFile(path, text)) {
        setAside(world, path, "cannot be read");
        return;
    }
    Json snapshot = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (snapshot.is_discarded()) {
        setAside(world, path, "is cut short or not JSON");
        return;
    }
    std::string problem;
    if (!restoreSnapshot(world, *memory, snapshot, problem)) {
        setAside(world, path, problem);
        return;
    }
    world.log().line("scene memory: \"" + world.sceneName() + "\" continues where it was left");
}


}  // namespace

void SceneMemory::lateUpdate() {
    auto& w = static_cast<World&>(world());
    // A room the child is not playing has nothing new to keep: no writes while it stands.
    played = played || w.input().pointerDown() || w.hierarchyChanges() != changesAtSave;
    if (!played || w.time().time - lastSave < saveEvery) return;
    // Only while nothing moves on its own and no finger is down: such a moment is kept whole.
    if (writing.valid() && writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (w.input().pointerDown() || moving(w)) return;
    save(w, *this, /*offTheFrame=*/true);
}

std::string picturePath(const std::string& settingsPath, const std::string& sceneName) {
    if (settingsPath.empty() || sceneName.empty()) return "";
    return (fs::path(settingsPath).parent_path() / (sceneName + ".picture.png")).string();
}

std::string snapshotPath(const std::string& settingsPath, const std::string& sceneName) {
    if (settingsPath.empty() || sceneName.empty()) return "";
    return (fs::path(settingsPath).parent_path() / (sceneName + ".snapshot.json")).string();
}

std::string snapshotText(World& world, const SceneMemory& memory) {
    BuiltNames names(memory);
    // An endless loop is kept at the value it returns to, not wherever it happens to be.
    std::map<const GameObject*, std::vector<Tweens::Rest>> rests;
    for (const Tweens::Rest& rest : world.tweens().endlessRests()) rests[rest.object].push_back(rest);

    Json objects = Json::array();
    std::set<const GameObject*> overlays(memory.Overlays.begin(), memory.Overlays.end());
    forEachSceneObject(world, [&](GameObject& object) {
        Json path = names.object(&object);
        if (path.is_null()) return;  // made in play: the scene makes it again if it needs it
        Vec3 position = object.localPosition(), scale = object.localScale();
        float rotation = object.localRotation();
        std::map<const Graphic*, Color> colours;
        for (const Tweens::Rest& rest : rests[&object]) {
            const float* v = rest.value;
            switch (rest.what) {
                case Tweens::Rest::What::Position:
                    position = object.parent() ? object.parent()->inverseTransformPoint({v[0], v[1], v[2]})
                                               : Vec3{v[0], v[1], v[2]};
                    break;
                case Tweens::Rest::What::LocalPosition: position = {v[0], v[1], v[2]}; break;
                case Tweens::Rest::What::Scale: scale = {v[0], v[1], v[2]}; break;
                case Tweens::Rest::What::Rotation: rotation = v[0]; break;
                case Tweens::Rest::What::Alpha: {
                    Color c = rest.graphic->color();
                    c.a = v[0];
                    colours[rest.graphic] = c;
                    break;
                }
                case Tweens::Rest::What::Tint: colours[rest.graphic] = {v[0], v[1], v[2], v[3]}; break;
            }
        }
        Json components = Json::array();
        for (auto& c : object.components()) {
            if (c->destroyed() || !c->typeInfo()) continue;
            Json fields = Json::object();
            for (const FieldInfo& f : c->typeInfo()->fields)
                if (f.write) fields[f.name] = f.write(*c, names);
            if (auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic && colours.count(graphic))
                fields["color"] = FieldCodec<Color>::write(colours[graphic], names);
            components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
        }
        objects.push_back({{"path", path},
                           {"parent", names.object(object.parent())},
                           {"index", object.siblingIndex()},
                           {"active", object.activeSelf() && !overlays.count(&object)},
                           {"position", vec3(position)},
                           {"rotation", rotation},
                           {"scale", vec3(scale)},
                           {"components", std::move(components)}});
    });
    Json statics = Json::object();
    for (auto& type : world.types().all())
        for (auto& s : type->statics) statics[type->name + "." + s.name] = *s.value;
    // The state is dumped once, for its check and for the file.
    const std::string state = Json{{"objects", std::move(objects)}, {"statics", std::move(statics)}}.dump();
    Json head = {{"version", kVersion}, {"scene", world.sceneName()}, {"sceneFile", sceneFileHash(world)}, {"check", fnv1a(state)}};
    std::string text = head.dump();
    text.pop_back();  // the closing brace: the state goes in before it
    return text + ",\"state\":" + state + "}\n";
}

bool restoreSnapshot(World& world, SceneMemory& memory, const Json& snapshot, std::string& problem) {
    if (!snapshot.is_object() || snapshot.value("version", 0) != kVersion || !snapshot.contains("state")) {
        problem = "is not a scene snapshot";
        return false;
    }
    if (snapshot.value("scene", "") != world.sceneName()) {
        problem = "is a snapshot of \"" + snapshot.value("scene", "") + "\"";
        return false;
    }
    if (snapshot.value("sceneFile", "") != sceneFileHash(world)) {
        problem = "was taken from another version of the scene file";
        return false;
    }
    const Json& state = snapshot["state"];
    if (snapshot.value("check", "") != fnv1a(state.dump())) {
        problem = "fails its check (it was changed or damaged)";
        return false;
    }
    if (!state.is_object() || !state.contains("objects") || !state["objects"].is_array() ||
        !state.contains("statics") || !state["statics"].is_object()) {
        problem = "has no objects or statics";
        return false;
    }

    // Check everything first.
    FreshScene fresh(world, memory);
    struct Planned {
        GameObject* object;
        GameObject* parent;
        const Json* record;
        std::vector<Component*> components;
    };
    std::vector<Planned> plan;
    std::vector<Component*> goneComponents;
    std::map<std::string, bool> listed;
    for (const Json& record : state["objects"]) {
        if (!record.is_object() || !record.contains("path") || !record["path"].is_string()) {
            problem = "has an object without a path";
            return false;
        }
        const std::string path = record["path"].get<std::string>();
        fresh.where = "object \"" + path + "\"";
        GameObject* object = fresh.object(path);
        const Json parent = record.value("parent", Json());
        GameObject* parentObject = parent.is_string() ? fresh.object(parent.get<std::string>()) : nullptr;
        if (!object || (parent.is_string() && !parentObject) || !(parent.is_string() || parent.is_null()) ||
            !record.value("index", Json()).is_number_integer() || !record.value("active", Json()).is_boolean() ||
            !isVec3(record.value("position", Json())) || !isVec3(record.value("scale", Json())) ||
            !record.value("rotation", Json()).is_number() || !record.value("components", Json()).is_array()) {
            problem = "does not fit the scene at " + fresh.where;
            return false;
        }
        listed[path] = true;
        Planned planned{object, parentObject, &record, {}};
        if (!matchComponents(*object, record["components"], planned.components, goneComponents)) {
            problem = "does not fit the scene at the components of " + fresh.where;
            return false;
        }
        for (std::size_t i = 0; i < planned.components.size(); ++i) {
            const Json& c = record["components"][i];
            if (!c.value("enabled", Json()).is_boolean() || !c.value("fields", Json()).is_object()) {
                problem = "does not fit the scene at the components of " + fresh.where;
                return false;
            }
            const TypeInfo& type = *planned.components[i]->typeInfo();
            for (auto& [name, value] : c["fields"].items()) {
                const FieldInfo* f = type.field(name);
                fresh.where = "object \"" + path + "\", " + type.name + "." + name;
                if (!f || !f->write) {
                    problem = "does not fit the scene at " + fresh.where;
                    return false;
                }
                checkKeptValue(*f, value, fresh);
                if (!fresh.firstError.empty()) {
                    problem = "does not fit the scene at " + fresh.firstError;
                    return false;
                }
            }
        }
        plan.push_back(std::move(planned));
    }
    std::map<std::string, int*> statics;
    for (auto& type : world.types().all())
        for (auto& s : type->statics) statics[type->name + "." + s.name] = s.value;
    for (auto& [name, value] : state["statics"].items()) {
        if (!statics.count(name) || !detail::isInt(value)) {
            problem = "does not fit the program at the counter " + name;
            return false;
        }
    }

    // Then apply: what was destroyed in play goes, the rest takes its kept state. Activity comes
    // last, so that what wakes up finds its fields already as they were.
    // Destruction lands at the end of the first frame: hidden and switched off now, they are
    // neither drawn nor touched in it.
    for (auto& [path, object] : fresh.byPath)
        if (!listed.count(path)) {
            object->setActive(false);
            world.destroy(*object);
        }
    for (Component* component : goneComponents) {
        component->setEnabled(false);
        world.destroy(*component);
    }
    for (Planned& p : plan) {
        const Json& record = *p.record;
        int index = record["index"].get<int>();
        if (p.object->parent() != p.parent || p.object->siblingIndex() != index)
            p.object->setParent(p.parent, /*worldPositionStays=*/false, index);
        p.object->setLocalPosition(toVec3(record["position"]));
        p.object->setLocalRotation(record["rotation"].get<float>());
        p.object->setLocalScale(toVec3(record["scale"]));
        fresh.setSelf(*p.object);
        for (std::size_t i = 0; i < p.components.size(); ++i) {
            Component& component = *p.components[i];
            for (auto& [name, value] : record["components"][i]["fields"].items())
                component.typeInfo()->field(name)->read(component, value, fresh);
        }
    }
    for (Planned& p : plan)
        for (std::size_t i = 0; i < p.components.size(); ++i)
            p.components[i]->setEnabled((*p.record)["components"][i]["enabled"].get<bool>());
    for (Planned& p : plan) p.object->setActive((*p.record)["active"].get<bool>());
    for (auto& [name, value] : state["statics"].items()) *statics[name] = value.get<int>();
    return true;
}

void keepCurrentScene(World& world) { leave(world, ""); }

void installSceneMemory(World& world) {
    world.onSceneLeaving([&world](const std::string& next) { leave(world, next); });
    world.onSceneBuilt([&world] { built(world); });
}

void registerSceneMemoryTypes(TypeRegistry& types) {
    types.add<SceneMemory>("SceneMemory")
        .field("Finished", &SceneMemory::Finished)
        .field("Overlays", &SceneMemory::Overlays)
        .field("saveEvery", &SceneMemory::saveEvery);
}

}  // namespace eng
