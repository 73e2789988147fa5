// The state dump. One record per object from World::forEachObject (depth-first), the engine's
// own keys first, then each registered component type's dump hook adds its keys. Rounding is
// done once at the end over the whole document, hooks' numbers included, so no caller has to
// remember it.
#include "engine/scene/dump.h"

#include <cmath>
#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/graphic.h"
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

// The size a picture is drawn at, in its object's own units (before the object's scale), or
// nothing when it draws nothing.
std::optional<Vec2> drawnSize(const Component& component) {
    if (!component.isActiveAndEnabled()) return std::nullopt;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&component))
        return sprite->sprite ? std::optional(sprite->drawSize()) : std::nullopt;
    if (const auto* image = dynamic_cast<const Image*>(&component)) return image->size;
    if (const auto* raw = dynamic_cast<const RawImage*>(&component)) return raw->size;
    if (const auto* text = dynamic_cast<const Text*>(&component)) return text->size;
    return std::nullopt;
}

// The screen rectangle a box covers, [x0, y0, x1, y1] in pixels from the bottom left as input
// scripts use them (the bounding box of a rotated box); null when it cannot be placed.
Json screenRect(const Input& input, const GameObject& object, const WorldBox& box) {
    Vec2 lo{}, hi{};
    for (int k = 0; k < 4; ++k) {
        Vec2 corner = box.centre + box.halfX * (k & 1 ? 1.0f : -1.0f) + box.halfY * (k & 2 ? 1.0f : -1.0f);
        std::optional<Vec2> at = input.screenPointOf(object, {corner.x, corner.y, object.position().z});
        if (!at) return nullptr;
        lo = k == 0 ? *at : Vec2{std::min(lo.x, at->x), std::min(lo.y, at->y)};
        hi = k == 0 ? *at : Vec2{std::max(hi.x, at->x), std::max(hi.y, at->y)};
    }
    return Json::array({lo.x, lo.y, hi.x, hi.y});
}

}  // namespace

void addScreenRects(const Input& input, const GameObject& object, Json& record) {
    if (!object.activeInHierarchy()) return;
    bool picture = false, collider = false;
    for (const auto& component : object.components()) {
        if (component->destroyed()) continue;
        if (std::optional<Vec2> size = drawnSize(*component); size && !picture) {
            record["screen"] = screenRect(input, object, worldBoxOf(object.worldMatrix(), *size, {0, 0}));
            picture = true;
        } else if (const auto* box = dynamic_cast<const BoxCollider2D*>(component.get());
                   box && box->isActiveAndEnabled() && !collider) {
            record["colliderScreen"] = screenRect(input, object, box->worldBox());
            collider = true;
        }
    }
}

namespace {

Json objectRecord(const Input& input, const GameObject& object) {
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
    addScreenRects(input, object, record);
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
    world.forEachObject([&](GameObject& object) { objects.push_back(objectRecord(world.input(), object)); });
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
