/*
 * Looks up registered component types by name and turns text in scene JSON into colours, component
 * references and method bindings. Scene data passes through in two stages: the check functions
 * report mistakes to a CheckContext without building anything, then the read functions turn the
 * same JSON into live values through a ReadContext. The readers repeat few of the checks, so a
 * value must have passed its check before it is read.
 */
#include "engine/core/registry.h"

#include <cctype>
#include <cstdlib>

namespace eng {

// A linear search by exact name. The pointer stays good while more types are added, because the
// list owns each TypeInfo through a unique_ptr and growth moves only the owners.
const TypeInfo* TypeRegistry::find(const std::string& name) const {
    for (auto& t : types_) if (t->name == name) return t.get();
    return nullptr;
}

// add() asks this first, so a second registration under one name extends the existing entry.
TypeInfo* TypeRegistry::findMutable(const std::string& name) {
    for (auto& t : types_) if (t->name == name) return t.get();
    return nullptr;
}

bool FieldCodec<Color>::parseHex(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Every digit is tested beforehand because strtol would quietly turn a bad pair into 0 or
    // accept a sign. On any failure `out` is left untouched.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
    // "#ff8000" gives 255/255, 128/255 and 0/255, about (1, 0.502, 0), with alpha 1 as no fourth
    // pair is given.
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}

static void splitRef(const std::string& ref, std::string& path, std::string& type) {
    auto hash = ref.find('#');
    // Without a '#', `hash` is npos and substr takes the whole string as the path. "Menu#Button"
    // splits into "Menu" and "Button".
    path = ref.substr(0, hash);
    type = hash == std::string::npos ? std::string() : ref.substr(hash + 1);
}

void checkComponentRef(const Json& v, CheckContext& c, const std::function<bool(const TypeInfo&)>& accepts) {
    // Null passes here; whether a field may be null is decided by TypeInfo::mustBeGiven.
    if (v.is_null()) return;
    if (!v.is_string()) { c.error("expected component reference (\"path#Type\")"); return; }
    std::string path, type;
    splitRef(v.get<std::string>(), path, type);
    if (!c.objectExists(path)) { c.error("dangling reference: no object \"" + path + "\""); return; }
    if (!c.componentExists(path, type))
        c.error("dangling reference: object \"" + path + "\" has no component" + (type.empty() ? "" : " " + type));
    else if (accepts && !c.componentAccepted(path, type, accepts))
        c.error("object \"" + path + "\" has no " + (type.empty() ? "component" : type) + " that fits this field");
}

std::string MethodBinding::describe() const {
    // valid() must come first: it proves the target is still alive before target_ is dereferenced.
    if (!valid()) return "";
    std::string out = target_->typeName() + "." + method_->name + "(";
    if (arg_.kind == MethodArg::Kind::Int) out += std::to_string(arg_.i);
    if (arg_.kind == MethodArg::Kind::String) out += arg_.s;
    return out + ")";
}

void checkBinding(const Json& value, CheckContext& ctx, TypeRegistry& types) {
    if (!value.is_object() || !value.contains("target") || !value.contains("method") ||
        !value["target"].is_string() || !value["method"].is_string()) {
        ctx.error("expected {\"target\": \"path#Type\", \"method\": \"name\", \"arg\": ...}");
        return;
    }
    // A dangling target does not end the check, so mistakes in the method or argument are reported
    // in the same pass.
    checkComponentRef(value["target"], ctx);
    std::string path, type;
    splitRef(value["target"].get<std::string>(), path, type);
    const TypeInfo* info = types.find(type);
    if (!info) { ctx.error("binding target needs a registered type after '#'"); return; }
    const MethodInfo* m = info->method(value["method"].get<std::string>());
    if (!m) { ctx.error(type + " has no bindable method \"" + value["method"].get<std::string>() + "\""); return; }
    // A null argument counts as none given.
    bool hasArg = value.contains("arg") && !value["arg"].is_null();
    if (m->arg == MethodArg::Kind::None && hasArg) ctx.error(m->name + " takes no argument");
    if (m->arg == MethodArg::Kind::Int && !(hasArg && value["arg"].is_number_integer())) {
        ctx.error(m->name + " takes an integer argument");
    } else if (m->arg == MethodArg::Kind::Int && !detail::isInt(value["arg"])) {
        ctx.error(m->name + " takes an integer argument in the 32-bit range, not " + value["arg"].dump());
    } else if (m->arg == MethodArg::Kind::Int && !m->indexedList.empty()) {
        // The argument picks an entry of one of the target's lists: it must be there.
        long long index = value["arg"].get<long long>();
        std::optional<std::size_t> length = ctx.listLength(path, type, m->indexedList);
        // Negatives are caught before the cast to size_t, which would wrap them to huge values.
        // With 4 entries, 0 to 3 pass and 4 is an error; with an unknown length only the sign is
        // checked.
        if (index < 0)
            ctx.error(m->name + "(" + std::to_string(index) + "): an index into \"" + m->indexedList + "\" cannot be negative");
        else if (length && static_cast<std::size_t>(index) >= *length)
            ctx.error(m->name + "(" + std::to_string(index) + ") is past the end of " + type + "'s \"" + m->indexedList +
                      "\" (" + std::to_string(*length) + " entries)");
    }
    if (m->arg == MethodArg::Kind::String && !(hasArg && value["arg"].is_string()))
        ctx.error(m->name + " takes a string argument");
}

MethodBinding readBinding(const Json& value, ReadContext& ctx) {
    Component* target = ctx.component(value["target"].get<std::string>());
    if (!target || !target->typeInfo()) return {};
    const MethodInfo* method = target->typeInfo()->method(value["method"].get<std::string>());
    MethodArg arg;
    if (method && method->arg == MethodArg::Kind::Int) { arg.kind = MethodArg::Kind::Int; arg.i = value["arg"].get<int>(); }
    if (method && method->arg == MethodArg::Kind::String) { arg.kind = MethodArg::Kind::String; arg.s = value["arg"].get<std::string>(); }
    // The binding points into the type's `methods` vector, so no method may be added to that type
    // while bindings exist. A null method makes the binding unbound.
    return {target, method, std::move(arg)};
}

void checkBindingList(const Json& value, CheckContext& ctx, TypeRegistry& types) {
    if (!value.is_array()) {
        ctx.error(std::string("expected a ") + kBindingListKind);
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        EntryCheckContext entry(ctx, i);
        checkBinding(value[i], entry, types);
    }
}

std::vector<MethodBinding> readBindingList(const Json& value, ReadContext& ctx) {
    std::vector<MethodBinding> out;
    // Unbound results are kept, so positions match the JSON array.
    for (auto& e : value) out.push_back(readBinding(e, ctx));
    return out;
}

}  // namespace eng
