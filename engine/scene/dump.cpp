// The state dump. One record per object from World::forEachObject (depth-first), the engine's
// own keys first, then each registered component type's dump hook adds its keys. Rounding is
// done once at the end over the whole document, hooks' numbers included, so no caller has to
// remember it.
#include "engine/scene/dump.h"

#include <cmath>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

Json vec3Json(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Rounds every floating number to 4 decimals; -0 becomes 0.
void roundNumbers(Json& value) {
    if (value.is_number_float()) {
        double rounded = std::round(value.get<double>() * 10000.0) / 10000.0;
        value = rounded == 0 ? 0.0 : rounded;
    } else if (value.is_structured()) {
        for (auto& element : value) roundNumbers(element);
    }
}

Json objectRecord(const GameObject& object) {
    Json record = Json::object();
    record["path"] = object.path();
    record["name"] = object.name();
    record["tag"] = object.tag();
    record["active"] = object.activeSelf();
    record["activeInHierarchy"] = object.activeInHierarchy();
    record["position"] = vec3Json(object.position());
    record["localPosition"] = vec3Json(object.localPosition());
    Json types = Json::array();
    for (auto& component : object.components()) {
        if (component->destroyed() || !component->typeInfo()) continue;
        types.push_back(component->typeName());
        if (component->typeInfo()->dump) component->typeInfo()->dump(*component, record);
    }
    record["components"] = std::move(types);
    return record;
}

}  // namespace

Json stateDump(World& world) {
    Json dump = Json::object();
    dump["scene"] = world.sceneName();
    dump["time"] = world.time().time;
    dump["settings"] = Json::object();
    for (auto& [key, value] : world.settings().all()) dump["settings"][key] = value;
    dump["log"] = world.log().lines();
    Json objects = Json::array();
    world.forEachObject([&](GameObject& object) { objects.push_back(objectRecord(object)); });
    dump["objects"] = std::move(objects);
    dump["statics"] = Json::object();
    for (auto& type : world.types().all())
        for (auto& s : type->statics) dump["statics"][type->name + "." + s.name] = *s.value;
    Json sounds = Json::array();
    for (const SoundEvent& e : world.audio().events())
        sounds.push_back({{"time", e.time},
                          {"kind", soundEventKindName(e.kind)},
                          {"clip", e.clip},
                          {"index", e.index < 0 ? Json(nullptr) : Json(e.index)}});
    dump["sounds"] = std::move(sounds);
    roundNumbers(dump);
    return dump;
}

bool writeStateDump(World& world, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Log lines may carry bytes that are not UTF-8 (file names); replace them rather than fail.
    if (out) out << stateDump(world).dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    out.close();
    if (!out) {
        error = "cannot write the state dump to " + path;
        return false;
    }
    return true;
}

}  // namespace eng
