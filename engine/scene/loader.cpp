// The scene loader. prepare() parses the file once and walks it twice without touching the
// world: first the tree (object keys, transforms, component types and keys), which gives every
// object its path, then every component field through the registry's checks, which may ask
// whether a referenced object, component, sprite or clip exists. All problems are collected,
// one line each, naming the file, the object path and the field. The parsed tree and the flat
// object table (parents before children) are kept for build(), which creates every object and
// component first and then reads the fields, resolving references through the same table.
//
// The file is parsed through a DOM builder that also notes keys given twice in one object (the
// last would silently win) and refuses nesting past kMaxJsonDepth, so no file can run the
// walk out of stack; the tree itself may be kMaxObjectDepth objects deep.
//
// Paths resolve segment by segment through one map from (parent, name) to the siblings of
// that name, built once per file: a bare name that several siblings share is ambiguous (a
// duplicate path) and reported, never silently taken as the first.
#include "engine/core/files.h"
#include "engine/scene/loader.h"

#include <algorithm>
#include <set>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/render/assets.h"
#include "engine/core/platform.h"
#include "engine/core/registry.h"

namespace eng {
namespace {

// Turns a scene file into a checked table of objects, then into live objects in a world.
// SceneLoader::prepare reaches prepareScene, where CheckedDomParser fills a ParsedScene's
// document, TreeWalker lists its objects, and the field and scene checks add lines to one shared
// Problems list. Only an empty list yields a build closure, which owns the ParsedScene and runs
// buildScene later. SceneChecker carries a current place, set with at() before a check so that its
// errors name the right field. prepareAhead runs the same preparation on another thread for the
// next prepare() to collect.
constexpr std::size_t kMaxObjectDepth = 256;                  // far deeper than any real scene
// An object at depth d is container 2d + 1: the root object, the objects list, then an object and
// a children list per level. At depth 256 that is container 513, which leaves about half of the
// 1024 for what components hold.
constexpr std::size_t kMaxJsonDepth = 4 * kMaxObjectDepth;  // objects and their children lists, with room for fields

// Builds the document like Json::parse and notes where an object repeats a key, as JSON
// pointers to that object. Stops (returns false) past kMaxJsonDepth.
class CheckedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    // One entry per repeat: a key given three times in an object is noted twice.
    struct Duplicate {
        std::string owner;  // JSON pointer of the object holding the key
        std::string key;
    };
    std::vector<Duplicate> duplicates;
    // Set when enter() refuses a container, so that callers can tell that stop from other
    // failures: sax_parse only returns false for it and throws nothing.
    bool tooDeep = false;

    // With exceptions allowed, a syntax error is thrown by the base parser with its text, so
    // callers need both a catch and a test of the returned flag.
    explicit CheckedDomParser(Json& root) : Base(root, /*allow_exceptions=*/true) {}

    // Plain values call value() only for its side effect of counting list entries. In [5, {"a": 1,
    // "a": 2}] the 5 takes index 0, so the object gets token "1"; without the call it would be
    // noted as entry 0.
    bool null() { value(); return Base::null(); }
    bool boolean(bool v) { value(); return Base::boolean(v); }
    bool number_integer(Json::number_integer_t v) { value(); return Base::number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { value(); return Base::number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& text) { value(); return Base::number_float(v, text); }
    bool string(Json::string_t& v) { value(); return Base::string(v); }
    bool binary(Json::binary_t& v) { value(); return Base::binary(v); }
    // enter() comes first: when it refuses, the base never opens the container and the false
    // return ends the parse.
    bool start_object(std::size_t n) { return enter(true) && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter(false) && Base::start_array(n); }
    // Pops the frame enter() pushed, so frames_ holds exactly the containers still open.
    bool end_object() { frames_.pop_back(); return Base::end_object(); }
    bool end_array() { frames_.pop_back(); return Base::end_array(); }
    bool key(Json::string_t& k) {
        Frame& top = frames_.back();
        // insert() reports whether the key was new to this object. The pointer is built from the
        // frames' tokens alone, so it leads to the object that holds the key, not to the key's
        // value.
        if (!top.keys.insert(k).second) duplicates.push_back({pointer(), k});
        // Kept for value(), which hands it out as the token if this key's value turns out to be a
        // container.
        top.key = k;
        return Base::key(k);
    }

private:
    // One open container. Objects use keys and key, lists use next, and both have a token.
    struct Frame {
        bool isObject = false;
        std::string token;  // this container's key or index in its parent
        std::set<std::string> keys;
        std::string key;    // the key being read (objects)
        std::size_t next = 0;  // the index of the next entry (lists)
    };
    // The token the value about to start has in its parent.
    std::string value() {
        // The document's root value has no parent and so no token.
        if (frames_.empty()) return "";
        Frame& top = frames_.back();
        return top.isObject ? top.key : std::to_string(top.next++);
    }
    bool enter(bool isObject) {
        // Tested before pushing: with 1024 containers open, the 1025th is refused.
        if (frames_.size() >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        Frame frame;
        frame.isObject = isObject;
        // Must be read before the push, while back() is still the parent; afterwards value() would
        // look at the new container itself.
        frame.token = value();
        frames_.push_back(std::move(frame));
        return true;
    }
    std::string pointer() const {
        std::string out;
        // Starts at 1 because the root's token is no part of a JSON pointer. For a key repeated in
        // the second scene object the frames are root, "objects" and "1", giving "/objects/1"; a
        // repeat in the root gives an empty string.
        for (std::size_t i = 1; i < frames_.size(); ++i) {
            out += '/';
            for (char ch : frames_[i].token) {
                // JSON pointers write '~' as "~0" and '/' as "~1", so a key "a/b" becomes "a~1b"
                // and is not taken for two steps.
                if (ch == '~') out += "~0";
                else if (ch == '/') out += "~1";
                else out += ch;
            }
        }
        return out;
    }
    std::vector<Frame> frames_;
};

// Why an object name cannot be found again by its path, or "" when it can.
std::string nameProblem(const std::string& name) {
    // Each refusal guards a piece of the path syntax that resolve() and splitComponentRef() read,
    // so a new special character there needs a test here.
    if (name.empty()) return "is empty";
    if (name.find('\0') != std::string::npos) return "holds a NUL byte";
    if (name.find('/') != std::string::npos) return "holds '/', which separates a path's names";
    if (name.find('#') != std::string::npos) return "holds '#', which starts a component's type";
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return "is nothing but spaces";
    // Looks at every '[' in the name. "Chair[2]" is refused because digits alone fill the
    // brackets; "Chair[]" and "Chair[a]" pass, since resolve() reads neither as an index and looks
    // them up as whole names.
    for (std::size_t open = name.find('['); open != std::string::npos; open = name.find('[', open + 1)) {
        std::size_t close = name.find(']', open);
        if (close != std::string::npos && close > open + 1 &&
            name.find_first_not_of("0123456789", open + 1) == close)
            return "holds \"" + name.substr(open, close - open + 1) + "\", which picks a sibling in a path";
    }
    return "";
}

// A component entry that passed readComponents: its type is known and has a create function.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    // Points at the entry inside ParsedScene::doc, so the document must stay in place and
    // unchanged for as long as the specs are used.
    const Json* json = nullptr;
    bool enabled = true;
};

// One object of the file. The initial values here are what an object gets when its entry leaves
// the key out.
struct ObjectSpec {
    // Index into ParsedScene::objects, less than the object's own index, or -1 for a root object.
    int parent = -1;
    std::string name;
    // The full path from the root, with [k] where siblings share a name, so that it resolves back
    // to this very object.
    std::string path;
    const Json* json = nullptr;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
};

// Everything the checks and the build need from one file. The specs point into doc, so a copy of
// this struct would still refer to the first one's document; it is shared by pointer instead.
struct ParsedScene {
    std::string file;
    Json doc;
    std::vector<ObjectSpec> objects;  // depth-first, parents before children
    // Key: parent index (-1 for the root), '/', name. Value: those siblings in order.
    std::unordered_map<std::string, std::vector<int>> siblingsByName;

    // The parent index keeps equal names under different parents apart: "Door" at the root is
    // "-1/Door", and under object 4 it is "4/Door".
    static std::string key(int parent, const std::string& name) { return std::to_string(parent) + '/' + name; }

    enum class Lookup { Found, Missing, Ambiguous };
    // Resolves "A/B[1]/C". On Ambiguous, `at` is the ambiguous prefix.
    Lookup resolve(const std::string& path, int& index, std::string& at) const {
        // Walks down one name at a time. For "A/B[1]/C" it looks up "-1/A", then "B" under the
        // index found, takes the second B, and looks for "C" under that one. `index` is written
        // only on Found.
        int parent = -1;
        std::size_t start = 0;
        if (path.empty()) return Lookup::Missing;
        while (true) {
            std::size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            bool indexed = false;
            std::size_t k = 0;
            if (!part.empty() && part.back() == ']') {
                std::size_t open = part.rfind('[');
                std::string digits = open == std::string::npos ? "" : part.substr(open + 1, part.size() - open - 2);
                // At most eight digits are read as an index, so stoul cannot overflow. Anything
                // else in brackets leaves the part as a plain name.
                if (!digits.empty() && digits.size() < 9 && digits.find_first_not_of("0123456789") == std::string::npos) {
                    indexed = true;
                    k = std::stoul(digits);
                    part.resize(open);
                }
            }
            auto it = siblingsByName.find(key(parent, part));
            // An empty part, as in "A//B" or a trailing slash, is Missing, and so is an index past
            // the last sibling: with two chairs, "Chair[2]" finds nothing.
            if (part.empty() || it == siblingsByName.end() || k >= it->second.size()) return Lookup::Missing;
            // Only a bare name can be ambiguous; "Chair[0]" is accepted even when there is one
            // Chair.
            if (!indexed && it->second.size() > 1) {
                // Cuts the path after the ambiguous name, so "A/B/C" with two Bs reports "A/B". On
                // the last name slash is npos and the whole path is kept.
                at = path.substr(0, slash);
                return Lookup::Ambiguous;
            }
            parent = it->second[k];
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        index = parent;
        return Lookup::Found;
    }
};

// "Room/Door#Lock" gives path "Room/Door" and type "Lock". Without a '#' the type is empty, which
// the lookups take as a component of any type. The first '#' is enough, as nameProblem keeps it
// out of object names.
void splitComponentRef(const std::string& ref, std::string& path, std::string& type) {
    auto hash = ref.find('#');
    path = ref.substr(0, hash);
    type = hash == std::string::npos ? std::string() : ref.substr(hash + 1);
}

// Collects problems as "file: object "path" field "f": message".
struct Problems {
    std::string file;
    std::vector<std::string> lines;
    void add(const std::string& where, const std::string& message) {
        lines.push_back(file + ": " + where + ": " + message);
    }
};

std::string objectWhere(const std::string& path) { return "object \"" + path + "\""; }
std::string fieldWhere(const std::string& path, const std::string& field) {
    return objectWhere(path) + " field \"" + field + "\"";
}

// What the registry's field checks see while a file is checked.
class SceneChecker : public CheckContext {
public:
    SceneChecker(const ParsedScene& scene, SceneTree& world, Problems& problems)
        : scene_(scene), world_(world), problems_(problems) {}

    // Sets the place that error() names. It holds until the next call, so it must be called before
    // each check, or a problem is put down to the field checked before.
    void at(const std::string& path, const std::string& field) {
        path_ = path;
        field_ = field;
    }
    void error(const std::string& message) override { problems_.add(fieldWhere(path_, field_), message); }
    // An ambiguous path counts as existing: lookup() has reported it, and a "missing" message on
    // top would mislead.
    bool objectExists(const std::string& path) override { return lookup(path) != nullptr; }
    bool componentExists(const std::string& path, const std::string& typeName) override {
        const ObjectSpec* target = lookup(path);
        if (!target) return false;
        if (target == &ambiguous_) return true;  // already reported
        // A reference without a type needs only some component on the object.
        if (typeName.empty()) return !target->components.empty();
        for (auto& c : target->components)
            if (c.type->name == typeName) return true;
        return false;
    }
    bool componentAccepted(const std::string& path, const std::string& typeName,
                           const std::function<bool(const TypeInfo&)>& accepts) override {
        const ObjectSpec* target = lookup(path);
        if (!target) return false;
        if (target == &ambiguous_) return true;  // already reported
        for (auto& c : target->components)
            if ((typeName.empty() || c.type->name == typeName) && accepts(*c.type)) return true;
        return false;
    }
    std::optional<std::size_t> listLength(const std::string& path, const std::string& typeName,
                                          const std::string& field) override {
        // No answer is given when the length cannot be known: the object or component is not
        // found, or the field is not a list. A field left out is a known length of 0.
        const ObjectSpec* target = lookup(path);
        if (!target || target == &ambiguous_) return std::nullopt;  // reported by the reference check
        // The first component that matches settles the answer, the same one that
        // SceneReader::component picks.
        for (auto& c : target->components) {
            if (!typeName.empty() && c.type->name != typeName) continue;
            if (!c.json->contains(field)) return 0;
            const Json& list = (*c.json)[field];
            return list.is_array() ? std::optional<std::size_t>(list.size()) : std::nullopt;
        }
        return std::nullopt;
    }
    std::vector<std::string> objectsTagged(const std::string& tag, const std::string& typeName) override {
        std::vector<std::string> paths;
        for (const ObjectSpec& object : scene_.objects) {
            // Paths come back in table order, parents before children, and an object appears once
            // even if it holds several components of the type.
            if (object.tag != tag) continue;
            for (const ComponentSpec& c : object.components)
                if (c.type->name == typeName) {
                    paths.push_back(object.path);
                    break;
                }
        }
        return paths;
    }
    std::string tagOf(const std::string& path) override {
        const ObjectSpec* object = lookup(path);
        return object ? object->tag : std::string();
    }
    // Names its own place and leaves the one set by at() alone, so a check can report on another
    // object and carry on.
    void errorAt(const std::string& path, const std::string& field, const std::string& message) override {
        problems_.add(fieldWhere(path, field), message);
    }
    // A room names the same pictures and sounds many times over; each is looked for on disk once.
    bool spriteExists(const std::string& name) override {
        return remembered(spritesThere_, name, [&] { return world_.service<Assets>().spriteExists(name); });
    }
    bool clipExists(const std::string& name) override {
        return remembered(clipsThere_, name, [&] { return world_.service<Audio>().clipExists(name); });
    }

private:
    template <class Look>
    static bool remembered(std::unordered_map<std::string, bool>& seen, const std::string& name, Look look) {
        auto found = seen.find(name);
        if (found != seen.end()) return found->second;
        return seen.emplace(name, look()).first->second;
    }

    // nullptr when missing; &ambiguous_ (after reporting it) when the path is a duplicate.
    const ObjectSpec* lookup(const std::string& path) {
        int index = -1;
        std::string at;
        // Relies on the finished table: a path to an object further down the file resolves only
        // once the tree walk is over.
        switch (scene_.resolve(path, index, at)) {
            case ParsedScene::Lookup::Found: return &scene_.objects[static_cast<std::size_t>(index)];
            case ParsedScene::Lookup::Missing: return nullptr;
            case ParsedScene::Lookup::Ambiguous:
                error("duplicate path \"" + at + "\": several siblings share that name; pick one as \"" + at +
                      "[k]\"");
                return &ambiguous_;
        }
        return nullptr;
    }

    const ParsedScene& scene_;
    SceneTree& world_;
    Problems& problems_;
    std::string path_, field_;
    ObjectSpec ambiguous_;
    std::unordered_map<std::string, bool> spritesThere_, clipsThere_;
};

// What the registry's field readers see while a scene is built.
class SceneReader : public ReadContext {
public:
    SceneReader(const ParsedScene& scene, SceneTree& world, const std::vector<GameObject*>& objects,
                const std::vector<std::vector<Component*>>& components)
        : scene_(scene), world_(world), objects_(objects), components_(components) {}

    // Must be called before an object's fields are read, since self() dereferences the pointer
    // without a test.
    void setSelf(GameObject& self) { self_ = &self; }
    GameObject& self() override { return *self_; }
    GameObject* object(const std::string& path) override {
        int index = indexOf(path);
        return index < 0 ? nullptr : objects_[static_cast<std::size_t>(index)];
    }
    Component* component(const std::string& ref) override {
        std::string path, type;
        splitComponentRef(ref, path, type);
        int index = indexOf(path);
        if (index < 0) return nullptr;
        // Components are kept in file order, so a reference without a type gets the first one
        // listed.
        for (Component* c : components_[static_cast<std::size_t>(index)])
            if (type.empty() || c->typeName() == type) return c;
        return nullptr;
    }
    const Sprite* sprite(const std::string& name) override { return world_.service<Assets>().sprite(name); }
    AudioClip* clip(const std::string& name) override { return world_.service<Audio>().clip(name); }

private:
    int indexOf(const std::string& path) const {
        int index = -1;
        std::string at;
        // Missing and Ambiguous both become -1, hence null for the caller; by build time the
        // checks have already reported such references.
        return scene_.resolve(path, index, at) == ParsedScene::Lookup::Found ? index : -1;
    }

    const ParsedScene& scene_;
    SceneTree& world_;
    const std::vector<GameObject*>& objects_;
    const std::vector<std::vector<Component*>>& components_;
    GameObject* self_ = nullptr;
};

// Checks values that are not registry fields (an object's own keys) with the same codecs.
template <class T> bool checkValue(const Json& value, SceneChecker& checker, Problems& problems) {
    // The codec reports through the checker, which adds to this same list, so an unchanged length
    // means the value passed. Call checker.at() first, and read the value only on true.
    std::size_t before = problems.lines.size();
    FieldCodec<T>::check(value, checker);
    return problems.lines.size() == before;
}


// "[json.exception.parse_error.101] parse error at line 3, ..." -> "parse error at line 3, ..."
std::string parseErrorText(const std::exception& e) {
    std::string what = e.what();
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

// [x, y, z] or [x, y] (z then `z`), already checked.
Vec3 vec3Of(const Json& v, float z) {
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : z};
}

// Keys read elsewhere in the walker must also be listed here, or a scene that uses them is refused
// for an unknown key.
const char* const kObjectKeys[] = {"name", "tag", "active", "position", "rotation", "scale", "components", "children"};

// Fills ParsedScene from the document by mutual recursion: walkSiblings names the entries of a
// list, and walkObject records one and goes into its children. A bad entry is reported and
// skipped, so one run shows the problems of its siblings too.
class TreeWalker {
public:
    TreeWalker(ParsedScene& scene, SceneTree& world, Problems& problems, SceneChecker& checker)
        : scene_(scene), world_(world), problems_(problems), checker_(checker) {}

    // Adds the objects of one sibling list (and their subtrees) to the table.
    void walkSiblings(const Json& list, int parent, const std::string& listWhere, std::size_t depth = 1) {
        // Root objects are at depth 1, so 256 levels are read and a list at level 257 is reported.
        if (depth > kMaxObjectDepth) {
            problems_.add(listWhere, "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                         " levels; the deeper ones are not read");
            return;
        }
        // Names first: a sibling's path carries [k] only when its name is shared.
        std::unordered_map<std::string, int> nameCount;
        for (auto& entry : list)
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                ++nameCount[entry["name"].get<std::string>()];
        std::unordered_map<std::string, int> seen;
        std::size_t position = 0;
        for (auto& entry : list) {
            // Counts refused entries as well, so the number is the entry's true position in the
            // file's list.
            std::string where = listWhere + " entry " + std::to_string(position++);
            if (!entry.is_object()) {
                problems_.add(where, "expected an object {\"name\": ...}");
                continue;
            }
            if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
                problems_.add(where, "needs a \"name\" (a non-empty string); its subtree is not checked");
                continue;
            }
            std::string name = entry["name"].get<std::string>();
            if (std::string problem = nameProblem(name); !problem.empty()) {
                problems_.add(where + " field \"name\"", "the name " + Json(name).dump() + " " + problem +
                                                              "; its subtree is not checked");
                continue;
            }
            // The siblings Chair, Table, Chair become "Chair[0]", "Table" and "Chair[1]". The
            // count goes up only for accepted names, in step with siblingsByName, so [k] here and
            // in resolve() mean the same object.
            int k = seen[name]++;
            std::string path = parent < 0 ? "" : scene_.objects[static_cast<std::size_t>(parent)].path + "/";
            path += name;
            if (nameCount[name] > 1) path += "[" + std::to_string(k) + "]";
            walkObject(entry, parent, name, path, depth);
        }
    }

private:
    void walkObject(const Json& json, int parent, const std::string& name, const std::string& path, std::size_t depth) {
        // The slot this object will take. It stays right because readObjectKeys adds nothing to
        // the table before the push below.
        int index = static_cast<int>(scene_.objects.size());
        scene_.siblingsByName[ParsedScene::key(parent, name)].push_back(index);
        ObjectSpec objectEntry;
        objectEntry.parent = parent;
        objectEntry.name = name;
        objectEntry.path = path;
        objectEntry.json = &json;
        readObjectKeys(json, objectEntry);
        // Must come before the children are walked: they read this entry's path from the table,
        // and buildScene needs a parent to stand before its children.
        scene_.objects.push_back(std::move(objectEntry));

        if (json.contains("children")) {
            const Json& children = json["children"];
            // The children get the index, not a reference to the entry, because the table may move
            // in memory as it grows.
            if (children.is_array()) walkSiblings(children, index, fieldWhere(path, "children"), depth + 1);
            else problems_.add(fieldWhere(path, "children"), "expected a list of objects");
        }
    }

    // Copies the object's own keys into the spec. A value that fails its check leaves the default
    // in place, and the walk goes on to find further problems.
    void readObjectKeys(const Json& json, ObjectSpec& objectEntry) {
        for (auto& [key, value] : json.items()) {
            bool known = false;
            for (const char* k : kObjectKeys) known = known || key == k;
            if (!known) problems_.add(objectWhere(objectEntry.path), "unknown key \"" + key + "\"");
        }
        checker_.at(objectEntry.path, "tag");
        if (json.contains("tag") && checkValue<std::string>(json["tag"], checker_, problems_))
            objectEntry.tag = json["tag"].get<std::string>();
        checker_.at(objectEntry.path, "active");
        if (json.contains("active") && checkValue<bool>(json["active"], checker_, problems_))
            objectEntry.active = json["active"].get<bool>();
        checker_.at(objectEntry.path, "position");
        if (json.contains("position") && checkValue<Vec3>(json["position"], checker_, problems_))
            objectEntry.position = vec3Of(json["position"], 0);
        checker_.at(objectEntry.path, "rotation");
        if (json.contains("rotation") && checkValue<float>(json["rotation"], checker_, problems_))
            objectEntry.rotation = json["rotation"].get<float>();
        checker_.at(objectEntry.path, "scale");
        // A short [2, 2] becomes (2, 2, 1), so depth is not flattened; the same short form for
        // position leaves z at 0.
        if (json.contains("scale") && checkValue<Vec3>(json["scale"], checker_, problems_))
            objectEntry.scale = vec3Of(json["scale"], 1);
        if (json.contains("components")) {
            if (json["components"].is_array()) readComponents(json["components"], objectEntry);
            else problems_.add(fieldWhere(objectEntry.path, "components"), "expected a list of components");
        }
    }

    // Checks types and key names only. Field values wait for checkFields, because they may refer
    // to objects the walk has not come to yet.
    void readComponents(const Json& list, ObjectSpec& objectEntry) {
        std::size_t position = 0;
        for (auto& entry : list) {
            std::string where = objectWhere(objectEntry.path) + " component " + std::to_string(position++);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                problems_.add(where, "expected {\"type\": \"TypeName\", ...}");
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = world_.types().find(typeName);
            if (!type) {
                problems_.add(where, "unknown component type \"" + typeName + "\"");
                continue;
            }
            // A type may be registered without a create function; buildScene calls it untested, so
            // such types have to stop here.
            if (!type->create) {
                problems_.add(where, typeName + " cannot be created from a scene file");
                continue;
            }
            ComponentSpec component;
            component.type = type;
            component.json = &entry;
            for (auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                // "enabled" belongs to every component and is no registry field, so it is checked
                // and stored here; field() need not know it.
                if (key == "enabled") {
                    checker_.at(objectEntry.path, "enabled");
                    if (checkValue<bool>(value, checker_, problems_)) component.enabled = value.get<bool>();
                } else if (!type->field(key)) {
                    problems_.add(fieldWhere(objectEntry.path, key), typeName + " has no field \"" + key + "\"");
                }
            }
            objectEntry.components.push_back(component);
        }
    }

    ParsedScene& scene_;
    SceneTree& world_;
    Problems& problems_;
    SceneChecker& checker_;
};

// Goes through the fields the type declares rather than the keys given, which is how a missing
// required field is noticed. Run it once the table is complete, so that references both up and
// down the file can be found.
void checkFields(const ParsedScene& scene, SceneChecker& checker) {
    for (const ObjectSpec& object : scene.objects) {
        for (const ComponentSpec& component : object.components) {
            for (const FieldInfo& field : component.type->fields) {
                checker.at(object.path, field.name);
                bool given = component.json->contains(field.name);
                // A required field given as null counts as not given. The continue keeps the
                // field's own check from running on a value that is absent or null.
                if (component.type->mustBeGiven(field) && (!given || (*component.json)[field.name].is_null())) {
                    checker.error(std::string(given ? "is null" : "is missing") + "; " + component.type->name +
                                  " needs this " + field.kind);
                    continue;
                }
                // A list with a minimum length may not be left out, even when the type does not
                // otherwise require it. An optional field that is absent passes without a word.
                if (!given && field.minCount > 0) {
                    checker.error("is missing; " + component.type->name + " needs a list of at least " +
                                  std::to_string(field.minCount) + " entries");
                    continue;
                }
                if (given && field.check) field.check((*component.json)[field.name], checker);
            }
        }
    }
    // What components need of other objects (children their rows name, for one).
    for (const ObjectSpec& object : scene.objects)
        for (const ComponentSpec& component : object.components)
            if (component.type->sceneCheck) {
                // These checks concern the whole component, so its type name stands where a
                // field's name would. They run after all the field checks.
                checker.at(object.path, component.type->name);
                component.type->sceneCheck(object.path, checker);
            }
}

// What holds across the whole file: one component of a one-per-scene type (a second camera or
// guide would quietly take over from the first), a camera on the object tagged as the main one,
// and the components this scene must hold.
void checkSceneRules(const ParsedScene& scene, const std::string& sceneName, SceneTree& world, Problems& problems) {
    std::unordered_map<const TypeInfo*, const ObjectSpec*> firstOf;
    for (const ObjectSpec& object : scene.objects) {
        bool camera = false;
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            const TypeInfo* type = object.components[i].type;
            camera = camera || type->name == "Camera";
            if (!type->onePerScene) continue;
            // emplace keeps the entry already there, so a third component is also reported against
            // the first, not the second. Two on the same object count as well.
            auto [first, isFirst] = firstOf.emplace(type, &object);
            if (!isFirst)
                problems.add(objectWhere(object.path) + " component " + std::to_string(i),
                             "a second " + type->name + " in this scene (the first is on \"" + first->second->path +
                                 "\"); a scene has one");
        }
        // Looks only at the component's type, so a Camera with "enabled": false also satisfies the
        // rule.
        if (object.tag == "MainCamera" && !camera)
            problems.add(fieldWhere(object.path, "tag"), "is \"MainCamera\", but the object has no Camera");
    }
    // Types are compared by address. That works because the specs took theirs from this same
    // registry.
    for (auto& type : world.types().all())
        if (type->neededIn == sceneName && !std::any_of(scene.objects.begin(), scene.objects.end(), [&](const ObjectSpec& o) {
                return std::any_of(o.components.begin(), o.components.end(),
                                   [&](const ComponentSpec& c) { return c.type == type.get(); });
            }))
            problems.lines.push_back(scene.file + ": no " + type->name + " on any object; this scene needs one");
}

// Names the place of a key given twice: the object (and field) its JSON pointer leads into.
void reportDuplicate(const ParsedScene& scene, const CheckedDomParser::Duplicate& duplicate, Problems& problems) {
    // Specs are found by the address of their JSON entry, so this must run after the tree walk and
    // on the same document.
    std::unordered_map<const Json*, const ObjectSpec*> objectEntries, componentEntries;
    for (const ObjectSpec& object : scene.objects) {
        objectEntries[object.json] = &object;
        for (const ComponentSpec& c : object.components) componentEntries[c.json] = &object;
    }
    const Json* node = &scene.doc;
    const ObjectSpec* object = nullptr;
    bool inComponent = false;
    std::string field;
    std::size_t start = 1;
    while (start <= duplicate.owner.size() && !duplicate.owner.empty()) {
        std::size_t slash = duplicate.owner.find('/', start);
        std::string token = duplicate.owner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        for (std::size_t at; (at = token.find("~1")) != std::string::npos;) token.replace(at, 2, "/");
        for (std::size_t at; (at = token.find("~0")) != std::string::npos;) token.replace(at, 2, "~");
        node = node->is_array() ? &node->at(std::stoul(token)) : &node->at(token);
        // Reaching a nested object forgets the component and field of the one above, so the
        // innermost listed object is named.
        if (auto it = objectEntries.find(node); it != objectEntries.end()) {
            object = it->second;
            inComponent = false;
            field.clear();
        } else if (auto c = componentEntries.find(node); c != componentEntries.end()) {
            inComponent = true;
            field.clear();
        } else if (inComponent && field.empty()) {
            // Only the first step below a component entry is its field. For
            // "/objects/0/components/1/rows/2" the name is "rows"; the 2 no longer changes it.
            field = token;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const std::string message = "duplicate key \"" + duplicate.key + "\": given twice in one object, only the last would count";
    // Outside any listed object there is no path to name, so the raw pointer is shown, or nothing
    // for a repeat in the root object.
    if (!object) {
        problems.lines.push_back(scene.file + ": " + (duplicate.owner.empty() ? "" : "at " + duplicate.owner + ": ") + message);
    } else if (field.empty()) {
        // The key was repeated directly in the object or component entry, so the key is itself the
        // field to name.
        problems.add(fieldWhere(object->path, duplicate.key), message);
    } else {
        problems.add(fieldWhere(object->path, field), message);
    }
}

// Creates the scene in two passes over the table. It tests no index or type again and relies on
// prepareScene having found no problems.
void buildScene(const ParsedScene& scene, SceneTree& world) {
    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components(scene.objects.size());
    objects.reserve(scene.objects.size());

    // Pass 1: every object and component exists before any field is read.
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectSpec& objectEntry = scene.objects[i];
        // Parents stand earlier in the table, so the parent's pointer is already in the list.
        GameObject* parent = objectEntry.parent < 0 ? nullptr : objects[static_cast<std::size_t>(objectEntry.parent)];
        GameObject& object = world.createObject(objectEntry.name, parent);
        object.setTag(objectEntry.tag);
        object.setLocalPosition(objectEntry.position);
        object.setLocalRotation(objectEntry.rotation);
        object.setLocalScale(objectEntry.scale);
        for (const ComponentSpec& c : objectEntry.components) {
            Component& component = object.addComponent(c.type->create());
            component.setEnabled(c.enabled);
            // Kept in the order of the spec's components, since the second pass pairs the two by
            // position.
            components[i].push_back(&component);
        }
        object.setActive(objectEntry.active);
        objects.push_back(&object);
    }

    // Pass 2: fields in their registration order, so setters may rely on earlier fields.
    SceneReader reader(scene, world, objects, components);
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const ObjectSpec& objectEntry = scene.objects[i];
        reader.setSelf(*objects[i]);
        for (std::size_t c = 0; c < objectEntry.components.size(); ++c) {
            const ComponentSpec& cs = objectEntry.components[c];
            for (const FieldInfo& field : cs.type->fields) {
                // A field left out of the file is not touched and keeps the value the new
                // component came with.
                if (!cs.json->contains(field.name) || !field.read) continue;
                try {
                    // A reader that throws costs only its own field: the failure is logged and the
                    // remaining fields are still read.
                    field.read(*components[i][c], (*cs.json)[field.name], reader);
                } catch (const std::exception& e) {
                    // Checked values should always read; if a reader still fails, say where.
                    world.log().line(scene.file + ": " + fieldWhere(objectEntry.path, field.name) +
                                     ": could not be read: " + e.what());
                }
            }
        }
    }
}

}  // namespace

// For JSON other than scenes. On a syntax or depth error `out` is a discarded value; on a
// duplicate key it still holds the whole document, with the last value of the key, so callers must
// go by the result and not by `out`.
bool parseJsonRefusingDuplicates(const std::string& text, Json& out, std::string& error) {
    out = Json();
    CheckedDomParser parser(out);
    try {
        if (!Json::sax_parse(text, &parser)) {
            error = parser.tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : "not valid JSON";
            out = Json(Json::value_t::discarded);
            return false;
        }
    } catch (const std::exception& e) {
        error = "not valid JSON: " + parseErrorText(e);
        out = Json(Json::value_t::discarded);
        return false;
    }
    if (parser.duplicates.empty()) return true;
    // Only the first repeat is reported, unlike a scene file, where prepareScene lists them all.
    const auto& first = parser.duplicates.front();
    error = "duplicate key \"" + first.key + "\"" + (first.owner.empty() ? "" : " in " + first.owner) +
            ": given twice in one object, only the last would count";
    return false;
}

std::string sceneFilePath(const std::string& contentDir, const std::string& sceneName) {
    return contentDir + "/scenes/" + sceneName + ".json";
}

// Reads the scene names in file order. `names` is left alone until the outer shape has passed, but
// a bad entry further on leaves it holding the names before it, so use it only on true.
bool readSceneList(const std::string& contentDir, std::vector<std::string>& names, std::string& error) {
    std::string file = contentDir + "/scenes/scenes.json";
    std::string text;
    if (!readTextFile(file, text)) {
        error = file + ": cannot be read";
        return false;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        error = file + ": not valid JSON: " + parseErrorText(e);
        return false;
    }
    // One message serves a wrong outer shape and a bad or empty name alike.
    const char* shape = ": expected {\"scenes\": [\"FirstScene\", ...]} with at least one name";
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
        error = file + shape;
        return false;
    }
    names.clear();
    for (auto& entry : doc["scenes"]) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            error = file + shape;
            return false;
        }
        names.push_back(entry.get<std::string>());
    }
    return true;
}

namespace {

// Reads and checks one scene without creating anything in the world. NotFound means the name or
// file is not there, Invalid carries the collected problems, and Ok carries the closure that
// builds the scene.
SceneBuild prepareScene(SceneTree& world, const std::string& sceneName) {
    SceneBuild result;
    const auto& list = world.sceneList();
    // The name becomes part of a file path, so only names from the world's list get that far.
    if (std::find(list.begin(), list.end(), sceneName) == list.end()) {
        result.status = SceneBuild::Status::NotFound;
        result.message = "not in the scene list";
        return result;
    }
    // Shared, because the build closure has to keep the document and the specs pointing into it
    // alive after this function returns.
    auto scene = std::make_shared<ParsedScene>();
    scene->file = sceneFilePath(world.contentDir(), sceneName);
    std::error_code ec;
    std::string text;
    // The error_code overload does not throw, and the test for a regular file turns away a
    // directory of that name before it is read.
    if (!std::filesystem::is_regular_file(scene->file, ec) || !readTextFile(scene->file, text)) {
        result.status = SceneBuild::Status::NotFound;
        result.message = "no file " + scene->file;
        return result;
    }

    Problems problems{scene->file, {}};
    CheckedDomParser parser(scene->doc);
    try {
        if (!Json::sax_parse(text, &parser) && parser.tooDeep)
            problems.lines.push_back(scene->file + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                                     " levels; no scene is that deep");
    } catch (const std::exception& e) {
        problems.lines.push_back(scene->file + ": not valid JSON: " + parseErrorText(e));
    }
    // After a parse problem the document is incomplete, so the walk is skipped rather than
    // reporting faults that follow from the first.
    if (problems.lines.empty()) {
        const Json& doc = scene->doc;
        SceneChecker checker(*scene, world, problems);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            problems.lines.push_back(scene->file + ": expected {\"objects\": [...]}");
        } else {
            for (auto& [key, value] : doc.items())
                if (key != "objects") problems.lines.push_back(scene->file + ": unknown key \"" + key + "\"");
            // The order matters: the walk builds the table, and the duplicate report, the field
            // checks and the scene rules all look things up in it.
            TreeWalker(*scene, world, problems, checker).walkSiblings(doc["objects"], -1, "objects");
            for (const auto& duplicate : parser.duplicates) reportDuplicate(*scene, duplicate, problems);
            checkFields(*scene, checker);
            checkSceneRules(*scene, sceneName, world, problems);
        }
    }

    if (!problems.lines.empty()) {
        result.status = SceneBuild::Status::Invalid;
        // One problem stands alone as a single line. Two give a first line ending in "2 problems",
        // then each on its own line.
        if (problems.lines.size() > 1)
            result.message = scene->file + ": " + std::to_string(problems.lines.size()) + " problems\n";
        for (std::size_t i = 0; i < problems.lines.size(); ++i)
            result.message += (i ? "\n" : "") + problems.lines[i];
        return result;
    }
    result.status = SceneBuild::Status::Ok;
    // The closure builds into the world it is handed, but the specs hold TypeInfo pointers from
    // the registry of the world that was prepared, so that registry must still exist when it runs.
    result.build = [scene](SceneTree& w) { buildScene(*scene, w); };
    return result;
}

}  // namespace

SceneLoader::~SceneLoader() {
    // The task works on a world it holds by reference, so it has to be over before the loader
    // goes.
    if (ahead_.valid()) ahead_.wait();
}

SceneBuild SceneLoader::prepare(SceneTree& world, const std::string& sceneName) {
    // What was prepared ahead serves the next load only: kept for a later one, its file could
    // have changed since it was read.
    if (ahead_.valid()) {
        // get() waits for the task and empties the future, so a result is used at most once. One
        // prepared for another scene is dropped here, and the scene asked for is prepared on the
        // calling thread.
        SceneBuild ahead = ahead_.get();
        if (aheadName_ == sceneName) return ahead;
    }
    return prepareScene(world, sceneName);
}

// Does nothing without threads, leaving the whole work to prepare(), or when this scene is already
// under way or ready.
void SceneLoader::prepareAhead(SceneTree& world, const std::string& sceneName) {
    if (!kHasThreads || (ahead_.valid() && aheadName_ == sceneName)) return;
    // Waiting keeps to one task at a time; the old result is then dropped when the future is
    // replaced.
    if (ahead_.valid()) ahead_.wait();  // another scene's, not asked for after all
    aheadName_ = sceneName;
    // The name is captured by value, as the caller's string may be gone before the task ends. The
    // world is captured by reference and must outlive the task, and what prepareScene reads from
    // it (scene list, types, assets, audio) is used from the other thread.
    ahead_ = std::async(std::launch::async, [&world, sceneName] { return prepareScene(world, sceneName); });
}

}  // namespace eng
