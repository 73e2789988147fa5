// The type registry: every component type that scene files may name registers here its
// constructor, its fields, its static integers and its bindable methods. The scene loader, the
// validator and the state dump all read the same declarations.
//
//   types.add<LoadingScript>("LoadingScript")
//       .field("LoadingBar", &LoadingScript::LoadingBar)
//       .field("speed", &LoadingScript::speed)
//       .field("Buttons", &SelectionScript::Buttons, 4)      // at least 4 entries
//       .staticInt("counter", &WebRemoval::counter)
//       .method("playBtn", &MainMenuScript::playBtn);
//
// Declarations that make a scene file's mistakes load errors instead of faults in play:
//   .field(...).required()          this reference must be given and not null
//   .field(...).optional()          exempt from referencesRequired()
//   .referencesRequired()           every object or component reference of the type (scalar
//                                   fields, before and after this call) must be given
//   .method("WindowWork", &G::WindowWork).indexes("Windows")
//                                   a button's argument must be an index into that list of the
//                                   bound component
//   .field("Bees", &G::Bees).distinct()   no entry of the list may name the same thing again
//                                   (a chain or a count would never end)
//   .field("orthographicSize", &Camera::orthographicSize).range(0.001, 1e5)
//                                   a number (or each number of a vector) within these bounds
//   .onePerScene()                  a second component of the type in one scene file is an error
//   .neededIn("Splash")             that scene's file must hold one
// Lists of references never hold null entries as loaded. When something is destroyed, every
// reference field and list entry that named it reads null from then on (see SceneTree::forget).
//
// Field types understood out of the box: float, double, int, bool, std::string, Vec2, Vec3,
// Color, GameObject* (an object path), pointers to components (a path, or "path#Type"),
// const Sprite* (a sprite name), AudioClip* (a clip name), std::vector of any of these, and
// enums through enumField. Anything else goes through custom().
#pragma once
#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

struct Sprite;
class AudioClip;
using Json = nlohmann::json;

// What a field reader may ask of the loader while a scene is being built.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual GameObject* object(const std::string& path) = 0;
    // "path#Type", or a plain path for the first component of that object.
    virtual Component* component(const std::string& ref) = 0;
    virtual const Sprite* sprite(const std::string& name) = 0;
    virtual AudioClip* clip(const std::string& name) = 0;
    // The object being built.
    virtual GameObject& self() = 0;
};

// What a field writer asks when a live component's value is written back out (a snapshot):
// the name that an object or a component reads back under.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json object(const GameObject* object) = 0;
    virtual Json component(const Component* component) = 0;
};

// What a field checker may ask before anything is built. Errors name the field; the loader
// adds the file and the object path.
class CheckContext {
public:
    virtual ~CheckContext() = default;
    virtual void error(const std::string& message) = 0;
    virtual bool objectExists(const std::string& path) = 0;
    // Empty type: any component; otherwise a component registered under that name.
    virtual bool componentExists(const std::string& path, const std::string& typeName) = 0;
    // Is there such a component that `accepts` takes (one that fits the field's C++ type)?
    // Contexts that cannot tell answer as componentExists does.
    virtual bool componentAccepted(const std::string& path, const std::string& typeName,
                                   const std::function<bool(const TypeInfo&)>& accepts) {
        (void)accepts;
        return componentExists(path, typeName);
    }
    virtual bool spriteExists(const std::string& name) = 0;
    virtual bool clipExists(const std::string& name) = 0;
    // The number of entries a component's list field is given in the file (0 when the field is
    // left out), or nullopt when this context cannot tell.
    virtual std::optional<std::size_t> listLength(const std::string& path, const std::string& typeName,
                                                  const std::string& field) {
        (void)path, (void)typeName, (void)field;
        return std::nullopt;
    }
    // For checks that look past their own component (TypeInfo::sceneCheck): the paths of the
    // objects tagged `tag` that carry a component registered as `typeName`, an object's tag, and
    // an error placed at another object's field. Contexts that cannot tell find nothing.
    virtual std::vector<std::string> objectsTagged(const std::string& tag, const std::string& typeName) {
        (void)tag, (void)typeName;
        return {};
    }
    virtual std::string tagOf(const std::string& path) {
        (void)path;
        return {};
    }
    virtual void errorAt(const std::string& path, const std::string& field, const std::string& message) {
        (void)path, (void)field;
        error(message);
    }
};

// The check of one entry of a list: errors say "entry N: ...", every question goes to the
// list's own context, so an entry is checked exactly as a field on its own would be.
class EntryCheckContext : public CheckContext {
public:
    EntryCheckContext(CheckContext& list, std::size_t index) : list_(list), index_(index) {}
    void error(const std::string& message) override { list_.error("entry " + std::to_string(index_) + ": " + message); }
    bool objectExists(const std::string& path) override { return list_.objectExists(path); }
    bool componentExists(const std::string& path, const std::string& typeName) override {
        return list_.componentExists(path, typeName);
    }
    bool componentAccepted(const std::string& path, const std::string& typeName,
                           const std::function<bool(const TypeInfo&)>& accepts) override {
        return list_.componentAccepted(path, typeName, accepts);
    }
    bool spriteExists(const std::string& name) override { return list_.spriteExists(name); }
    bool clipExists(const std::string& name) override { return list_.clipExists(name); }
    std::optional<std::size_t> listLength(const std::string& path, const std::string& typeName,
                                          const std::string& field) override {
        return list_.listLength(path, typeName, field);
    }

private:
    CheckContext& list_;
    std::size_t index_;
};

// What one round of destruction frees: the objects (whole subtrees) and the components.
struct Doomed {
    std::unordered_set<const GameObject*> objects;
    std::unordered_set<const Component*> components;
    bool holds(const GameObject* o) const { return objects.count(o) != 0; }
    bool holds(const Component* c) const { return components.count(c) != 0; }
    bool empty() const { return objects.empty() && components.empty(); }
};

struct FieldInfo {
    std::string name;
    std::string kind;  // for messages: "number", "list of objects", ...
    std::size_t minCount = 0;
    bool reference = false;  // an object or component reference (not a list)
    bool required = false;   // must be given, not null
    bool optional = false;   // exempt from TypeInfo::referencesRequired
    std::function<void(const Json&, CheckContext&)> check;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    // The live value in the form `read` takes; empty for fields written through a setter or by
    // the type itself, which cannot be read back.
    std::function<Json(const Component&, WriteContext&)> write;
    // For reference fields and lists of references: sets every reference to something about to
    // be freed to null (list entries keep their places, so fixed indices still mean the same).
    std::function<void(Component&, const Doomed&)> forget;
};

struct StaticInfo {
    std::string name;
    int* value;
};

struct MethodArg {
    enum class Kind { None, Int, String };
    Kind kind = Kind::None;
    int i = 0;
    std::string s;
};

struct MethodInfo {
    std::string name;
    MethodArg::Kind arg = MethodArg::Kind::None;
    std::function<void(Component&, const MethodArg&)> call;
    std::string indexedList;  // a list field of the same type that an int argument indexes
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<StaticInfo> statics;
    std::vector<MethodInfo> methods;
    bool referencesRequired = false;  // every FieldInfo::reference field must be given
    bool onePerScene = false;         // at most one in a scene file
    std::string neededIn;             // a scene that must hold one, or ""
    // Adds this type's entries to an object's record in the state dump ("alpha", "button"...).
    std::function<void(const Component&, Json& record)> dump;
    // Checks what the component needs of the rest of the scene, once per component at load
    // (after every field's own check), given the path of its object.
    std::function<void(const std::string& path, CheckContext&)> sceneCheck;

    const FieldInfo* field(const std::string& n) const {
        for (auto& f : fields) if (f.name == n) return &f;
        return nullptr;
    }
    bool mustBeGiven(const FieldInfo& f) const { return f.required || (referencesRequired && f.reference && !f.optional); }
    const MethodInfo* method(const std::string& n) const {
        for (auto& m : methods) if (m.name == n) return &m;
        return nullptr;
    }
};

// A method bound in scene data (a button's click, an animation event). It holds its target
// by a weak handle, so a binding whose component was destroyed (by a singleton giving way, by
// a room unloading) reads as unbound instead of reaching freed memory.
class MethodBinding {
public:
    MethodBinding() = default;
    MethodBinding(Component* target, const MethodInfo* method, MethodArg arg = {})
        : target_(target), alive_(target ? target->lifetime() : std::weak_ptr<const void>{}), method_(method),
          arg_(std::move(arg)) {}

    // The bound component, or nullptr once it is freed (or, on its own, marked for destruction).
    Component* target() const { return target_ && !alive_.expired() && !target_->destroyed() ? target_ : nullptr; }
    const MethodInfo* method() const { return method_; }
    const MethodArg& arg() const { return arg_; }
    bool valid() const { return target() && method_; }
    void invoke() const {
        if (valid()) method_->call(*target_, arg_);
    }
    // "Type.method(arg)", as in the state dump; "" when unbound.
    std::string describe() const;

private:
    Component* target_ = nullptr;
    std::weak_ptr<const void> alive_;
    const MethodInfo* method_ = nullptr;
    MethodArg arg_;
};
// Checks and reads the JSON form {"target": "path#Type", "method": "name", "arg": 3}.
void checkBinding(const Json& value, CheckContext& ctx, class TypeRegistry& types);
MethodBinding readBinding(const Json& value, ReadContext& ctx);
// The same for a list of bindings (a button's onClick); errors name the entry.
inline constexpr const char* kBindingListKind = "list of {\"target\": \"path#Type\", \"method\": \"name\", \"arg\": ...}";
void checkBindingList(const Json& value, CheckContext& ctx, class TypeRegistry& types);
std::vector<MethodBinding> readBindingList(const Json& value, ReadContext& ctx);

// How a C++ field type reads from JSON. Specialise for new value types.
template <class T, class Enable = void> struct FieldCodec;

namespace detail {
inline void expect(bool ok, CheckContext& ctx, const char* what) {
    if (!ok) ctx.error(std::string("expected ") + what);
}
// A JSON number that a float holds: a huge literal such as 1e39 would become infinity.
inline bool isFloat(const Json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}
inline bool isInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!v.is_number_integer()) return false;
    std::int64_t i = v.get<std::int64_t>();
    return i >= INT_MIN && i <= INT_MAX;
}
inline bool isVec(const Json& v, std::size_t n) {
    if (v.is_array()) {
        if (v.size() != n) return false;
        for (auto& e : v) if (!isFloat(e)) return false;
        return true;
    }
    return false;
}
// A number of the right kind but outside what the field holds gets its own message.
inline void expectNumber(const Json& v, bool fits, CheckContext& ctx, const char* what, const char* range) {
    if (fits) return;
    if (v.is_number()) ctx.error(std::string("expected ") + what + " " + range + ", not " + v.dump());
    else ctx.error(std::string("expected ") + what);
}
}  // namespace detail

template <> struct FieldCodec<float> {
    static constexpr const char* kind = "number";
    static void check(const Json& v, CheckContext& c) {
        detail::expectNumber(v, detail::isFloat(v), c, kind, "within the float range");
    }
    static void read(float& out, const Json& v, ReadContext&) { out = v.get<float>(); }
    static Json write(float v, WriteContext&) { return v; }
};
template <> struct FieldCodec<double> {
    static constexpr const char* kind = "number";
    static void check(const Json& v, CheckContext& c) {
        detail::expectNumber(v, v.is_number() && std::isfinite(v.get<double>()), c, kind, "that is finite");
    }
    static void read(double& out, const Json& v, ReadContext&) { out = v.get<double>(); }
    static Json write(double v, WriteContext&) { return v; }
};
template <> struct FieldCodec<int> {
    static constexpr const char* kind = "integer";
    static void check(const Json& v, CheckContext& c) {
        detail::expectNumber(v, detail::isInt(v), c, kind, "in the 32-bit range");
    }
    static void read(int& out, const Json& v, ReadContext&) { out = v.get<int>(); }
    static Json write(int v, WriteContext&) { return v; }
};
// An enumeration reads from its number (0, 1, ...), as the scene tools write it.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enumeration number";
    static void check(const Json& v, CheckContext& c) { detail::expect(v.is_number_integer(), c, kind); }
    static void read(E& out, const Json& v, ReadContext&) { out = static_cast<E>(v.get<int>()); }
    static Json write(E v, WriteContext&) { return static_cast<int>(v); }
};
template <> struct FieldCodec<bool> {
    static constexpr const char* kind = "true or false";
    static void check(const Json& v, CheckContext& c) { detail::expect(v.is_boolean(), c, kind); }
    static void read(bool& out, const Json& v, ReadContext&) { out = v.get<bool>(); }
    static Json write(bool v, WriteContext&) { return v; }
};
template <> struct FieldCodec<std::string> {
    static constexpr const char* kind = "string";
    static void check(const Json& v, CheckContext& c) { detail::expect(v.is_string(), c, kind); }
    static void read(std::string& out, const Json& v, ReadContext&) { out = v.get<std::string>(); }
    static Json write(const std::string& v, WriteContext&) { return v; }
};
template <> struct FieldCodec<Vec2> {
    static constexpr const char* kind = "[x, y]";
    static void check(const Json& v, CheckContext& c) { detail::expect(detail::isVec(v, 2), c, kind); }
    static void read(Vec2& out, const Json& v, ReadContext&) { out = {v[0].get<float>(), v[1].get<float>()}; }
    static Json write(Vec2 v, WriteContext&) { return Json::array({v.x, v.y}); }
};
template <> struct FieldCodec<Vec3> {
    static constexpr const char* kind = "[x, y, z] or [x, y]";
    static void check(const Json& v, CheckContext& c) {
        detail::expect(detail::isVec(v, 3) || detail::isVec(v, 2), c, kind);
    }
    static void read(Vec3& out, const Json& v, ReadContext&) {
        out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f};
    }
    static Json write(Vec3 v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};
template <> struct FieldCodec<Color> {
    static constexpr const char* kind = "[r, g, b, a] or [r, g, b] (0 to 1) or \"#rrggbb[aa]\"";
    static bool parseHex(const std::string& s, Color& out);
    static void check(const Json& v, CheckContext& c) {
        Color tmp;
        detail::expect(detail::isVec(v, 4) || detail::isVec(v, 3) ||
                           (v.is_string() && parseHex(v.get<std::string>(), tmp)),
                       c, kind);
    }
    static void read(Color& out, const Json& v, ReadContext&) {
        if (v.is_string()) { parseHex(v.get<std::string>(), out); return; }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.f};
    }
    static Json write(Color v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <> struct FieldCodec<GameObject*> {
    static constexpr const char* kind = "object path";
    static void check(const Json& v, CheckContext& c) {
        if (v.is_null()) return;
        if (!v.is_string()) { c.error(std::string("expected ") + kind); return; }
        if (!c.objectExists(v.get<std::string>()))
            c.error("dangling reference: no object \"" + v.get<std::string>() + "\"");
    }
    static void read(GameObject*& out, const Json& v, ReadContext& ctx) {
        out = v.is_null() ? nullptr : ctx.object(v.get<std::string>());
    }
    static Json write(const GameObject* v, WriteContext& ctx) { return ctx.object(v); }
};
// `accepts`, when given, says whether a component type fits the field (see FieldCodec<T*>).
void checkComponentRef(const Json& v, CheckContext& c, const std::function<bool(const TypeInfo&)>& accepts = {});
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kind = "component reference (\"path#Type\")";
    static void check(const Json& v, CheckContext& c) {
        // A probe instance tells whether a registered type is, or derives from, T.
        checkComponentRef(v, c, [](const TypeInfo& type) {
            if (!type.create) return false;
            std::unique_ptr<Component> probe = type.create();
            return dynamic_cast<T*>(probe.get()) != nullptr;
        });
    }
    static void read(T*& out, const Json& v, ReadContext& ctx) {
        out = nullptr;
        if (v.is_null()) return;
        const std::string ref = v.get<std::string>();
        if (ref.find('#') == std::string::npos) {
            // A plain path means the object's first component of this field's type, which need
            // not be its first component.
            if (GameObject* object = ctx.object(ref)) out = object->getComponent<T>();
            return;
        }
        out = dynamic_cast<T*>(ctx.component(ref));
    }
    static Json write(const T* v, WriteContext& ctx) { return ctx.component(v); }
};
template <> struct FieldCodec<const Sprite*> {
    static constexpr const char* kind = "sprite name";
    static void check(const Json& v, CheckContext& c) {
        if (v.is_null()) return;
        if (!v.is_string()) { c.error(std::string("expected ") + kind); return; }
        if (!c.spriteExists(v.get<std::string>())) c.error("no sprite \"" + v.get<std::string>() + "\"");
    }
    static void read(const Sprite*& out, const Json& v, ReadContext& ctx) {
        out = v.is_null() ? nullptr : ctx.sprite(v.get<std::string>());
    }
    static Json write(const Sprite* v, WriteContext&);  // its name (the sprite type is not known here)
};
template <> struct FieldCodec<AudioClip*> {
    static constexpr const char* kind = "clip name";
    static void check(const Json& v, CheckContext& c) {
        if (v.is_null()) return;
        if (!v.is_string()) { c.error(std::string("expected ") + kind); return; }
        if (!c.clipExists(v.get<std::string>())) c.error("no clip \"" + v.get<std::string>() + "\"");
    }
    static void read(AudioClip*& out, const Json& v, ReadContext& ctx) {
        out = v.is_null() ? nullptr : ctx.clip(v.get<std::string>());
    }
    static Json write(const AudioClip* v, WriteContext&);  // its name
};
template <class E> struct FieldCodec<std::vector<E>> {
    static std::string kindText() { return std::string("list of ") + FieldCodec<E>::kind; }
    static void check(const Json& v, CheckContext& c) {
        if (!v.is_array()) { c.error("expected " + kindText()); return; }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_pointer_v<E>) {
                // Code walks these lists without looking for holes.
                if (v[i].is_null()) {
                    c.error("entry " + std::to_string(i) + ": null; every entry must name one");
                    continue;
                }
            }
            EntryCheckContext indexed(c, i);
            FieldCodec<E>::check(v[i], indexed);
        }
    }
    static void read(std::vector<E>& out, const Json& v, ReadContext& ctx) {
        out.clear();
        out.reserve(v.size());
        for (auto& e : v) {
            E item{};
            FieldCodec<E>::read(item, e, ctx);
            out.push_back(std::move(item));
        }
    }
    static Json write(const std::vector<E>& v, WriteContext& ctx)
        requires requires(const E& e, WriteContext& c) { FieldCodec<E>::write(e, c); }
    {
        Json out = Json::array();
        for (const E& e : v) out.push_back(FieldCodec<E>::write(e, ctx));
        return out;
    }
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A data member. minCount: the least number of entries a list must have.
    template <class V> TypeBuilder& field(const std::string& name, V T::*member, std::size_t minCount = 0) {
        FieldInfo f;
        f.name = name;
        f.kind = kindOf<V>();
        f.minCount = minCount;
        f.reference = isReference<V>();
        if constexpr (isVector<V>::value) {
            f.check = [minCount](const Json& v, CheckContext& c) {
                FieldCodec<V>::check(v, c);
                if (v.is_array() && v.size() < minCount)
                    c.error("list has " + std::to_string(v.size()) + " entries, needs at least " +
                            std::to_string(minCount));
            };
        } else {
            f.check = [](const Json& v, CheckContext& c) { FieldCodec<V>::check(v, c); };
        }
        f.read = [member](Component& comp, const Json& v, ReadContext& ctx) {
            FieldCodec<V>::read(static_cast<T&>(comp).*member, v, ctx);
        };
        if constexpr (requires(const V& v, WriteContext& ctx) { FieldCodec<V>::write(v, ctx); })
            f.write = [member](const Component& comp, WriteContext& ctx) {
                return FieldCodec<V>::write(static_cast<const T&>(comp).*member, ctx);
            };
        if constexpr (isReference<V>()) {
            f.forget = [member](Component& comp, const Doomed& doomed) {
                V& p = static_cast<T&>(comp).*member;
                if (p && doomed.holds(p)) p = nullptr;
            };
        } else if constexpr (isVector<V>::value) {
            if constexpr (isReference<typename V::value_type>()) {
                f.forget = [member](Component& comp, const Doomed& doomed) {
                    for (auto& p : static_cast<T&>(comp).*member)
                        if (p && doomed.holds(p)) p = nullptr;
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A value passed through a setter (for fields with invariants, such as a clamped fill), and
    // read back through `getter` when one is given.
    template <class V, class Setter> TypeBuilder& property(const std::string& name, Setter setter) {
        return property<V>(name, setter, nullptr);
    }
    template <class V, class Setter, class Getter>
    TypeBuilder& property(const std::string& name, Setter setter, Getter getter) {
        FieldInfo f;
        f.name = name;
        f.kind = kindOf<V>();
        f.reference = isReference<V>();
        f.check = [](const Json& v, CheckContext& c) { FieldCodec<V>::check(v, c); };
        f.read = [setter](Component& comp, const Json& v, ReadContext& ctx) {
            V value{};
            FieldCodec<V>::read(value, v, ctx);
            setter(static_cast<T&>(comp), value);
        };
        if constexpr (!std::is_null_pointer_v<Getter>)
            f.write = [getter](const Component& comp, WriteContext& ctx) {
                return FieldCodec<V>::write(getter(static_cast<const T&>(comp)), ctx);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class E>
    TypeBuilder& enumField(const std::string& name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
        FieldInfo f;
        f.name = name;
        f.kind = "one of";
        for (auto& [n, _] : *table) f.kind += " \"" + n + "\"";
        f.check = [table, kind = f.kind](const Json& v, CheckContext& c) {
            if (v.is_string())
                for (auto& [n, _] : *table) if (n == v.get<std::string>()) return;
            c.error("expected " + kind);
        };
        f.read = [table, member](Component& comp, const Json& v, ReadContext&) {
            for (auto& [n, e] : *table)
                if (n == v.get<std::string>()) static_cast<T&>(comp).*member = e;
        };
        f.write = [table, member](const Component& comp, WriteContext&) {
            for (auto& [n, e] : *table)
                if (e == static_cast<const T&>(comp).*member) return Json(n);
            return table->empty() ? Json() : Json(table->front().first);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // Any JSON shape, checked and read by the type itself.
    TypeBuilder& custom(const std::string& name, const std::string& kind,
                        std::function<void(const Json&, CheckContext&)> check,
                        std::function<void(T&, const Json&, ReadContext&)> read) {
        FieldInfo f;
        f.name = name;
        f.kind = kind;
        f.check = std::move(check);
        f.read = [read = std::move(read)](Component& comp, const Json& v, ReadContext& ctx) {
            read(static_cast<T&>(comp), v, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // The field registered last must be given, and not null.
    TypeBuilder& required() {
        if (!info_.fields.empty()) info_.fields.back().required = true;
        return *this;
    }
    // The reference registered last may be left out or null, even under referencesRequired().
    TypeBuilder& optional() {
        if (!info_.fields.empty()) info_.fields.back().optional = true;
        return *this;
    }
    // Every object or component reference of this type must be given (see optional()).
    TypeBuilder& referencesRequired() {
        info_.referencesRequired = true;
        return *this;
    }
    // The list registered last may not name one thing twice (compared as written).
    TypeBuilder& distinct() {
        return alsoCheck([](const Json& v, CheckContext& c) {
            if (!v.is_array()) return;
            for (std::size_t i = 0; i < v.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (v[i].is_string() && v[i] == v[j]) {
                        c.error("entry " + std::to_string(i) + ": names \"" + v[i].get<std::string>() + "\" again (entry " +
                                std::to_string(j) + "); each entry must be a different one");
                        break;
                    }
        });
    }
    // The number registered last (or each number of the vector) must lie from `low` to `high`.
    TypeBuilder& range(double low, double high) {
        return alsoCheck([low, high](const Json& v, CheckContext& c) {
            auto outside = [&](const Json& n) { return n.is_number() && !(n.get<double>() >= low && n.get<double>() <= high); };
            auto say = [&](const Json& n) {
                std::ostringstream bounds;
                bounds.precision(15);
                bounds << "expected a number from " << low << " to " << high << ", not " << n.dump();
                return bounds.str();
            };
            if (outside(v)) c.error(say(v));
            if (v.is_array())
                for (const Json& n : v)
                    if (outside(n)) {
                        c.error(say(n));
                        break;
                    }
        });
    }
    // A scene file may hold one component of this type at most.
    TypeBuilder& onePerScene() {
        info_.onePerScene = true;
        return *this;
    }
    // The scene `sceneName` must hold one (say, the component that moves the game on from it).
    TypeBuilder& neededIn(const std::string& sceneName) {
        info_.neededIn = sceneName;
        return *this;
    }
    // The method registered last takes an index into the list field `listField` of the same
    // type: a binding's argument past that list's end is a load error.
    TypeBuilder& indexes(const std::string& listField) {
        if (!info_.methods.empty()) info_.methods.back().indexedList = listField;
        return *this;
    }
    TypeBuilder& dump(std::function<void(const T&, Json& record)> fn) {
        info_.dump = [fn = std::move(fn)](const Component& c, Json& record) { fn(static_cast<const T&>(c), record); };
        return *this;
    }
    TypeBuilder& sceneCheck(std::function<void(const std::string& path, CheckContext&)> fn) {
        info_.sceneCheck = std::move(fn);
        return *this;
    }
    TypeBuilder& staticInt(const std::string& name, int* value) {
        info_.statics.push_back({name, value});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        info_.methods.push_back({name, MethodArg::Kind::None,
                                 [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }, {}});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) {
        info_.methods.push_back({name, MethodArg::Kind::Int,
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); }, {}});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        info_.methods.push_back({name, MethodArg::Kind::String,
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); }, {}});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        info_.methods.push_back({name, MethodArg::Kind::String,
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); }, {}});
        return *this;
    }

private:
    // Runs `more` after the last field's own check.
    TypeBuilder& alsoCheck(std::function<void(const Json&, CheckContext&)> more) {
        if (info_.fields.empty()) return *this;
        FieldInfo& f = info_.fields.back();
        f.check = [first = std::move(f.check), more = std::move(more)](const Json& v, CheckContext& c) {
            if (first) first(v, c);
            more(v, c);
        };
        return *this;
    }
    template <class V> struct isVector : std::false_type {};
    template <class V> struct isVector<std::vector<V>> : std::true_type {};
    template <class V> static constexpr bool isReference() {
        if constexpr (std::is_pointer_v<V>) {
            // Sprites and clips are assets, not references; they may be incomplete types here.
            using P = std::remove_cv_t<std::remove_pointer_t<V>>;
            if constexpr (std::is_same_v<P, Sprite> || std::is_same_v<P, AudioClip>) return false;
            else return std::is_same_v<P, GameObject> || std::is_base_of_v<Component, P>;
        } else {
            return false;
        }
    }
    template <class V> static std::string kindOf() {
        if constexpr (isVector<V>::value) return FieldCodec<V>::kindText();
        else return FieldCodec<V>::kind;
    }
    TypeInfo& info_;
};

class TypeRegistry {
public:
    TypeRegistry();  // with the engine's own types registered
    // Registers T under `name` (T must be default-constructible). Registering a name twice
    // replaces nothing and returns the first registration's builder.
    template <class T> TypeBuilder<T> add(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        if (auto* existing = findMutable(name)) return TypeBuilder<T>(*existing);
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T>)
            info->create = [] {
                auto made = std::make_unique<T>();
                made->template noteType<T>();
                return std::unique_ptr<Component>(std::move(made));
            };
        TypeInfo& ref = *info;
        byType_[ref.type] = &ref;
        types_.push_back(std::move(info));
        return TypeBuilder<T>(ref);
    }
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const {
        auto it = byType_.find(type);
        return it == byType_.end() ? nullptr : it->second;
    }
    template <class T> const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    TypeInfo* findMutable(const std::string& name);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
