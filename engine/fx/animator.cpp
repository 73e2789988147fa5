// Keyframe animation.
//
// The animator plays one clip at a time. Each frame it moves the clip time on by the frame's
// game delta times `speed`, fires the events it passed, then poses the tracks at the new time:
// linear interpolation between the two keys around it (held at the first and last key), or for
// a sprite track the last key at or before it. A looping clip wraps to 0 at its length and
// starts a new pass; a non-looping one stops at its length, holding its last pose.
//
// Events: `nextEvent_` is the first event of the current pass not yet fired, so every event
// fires once per pass, in time order, also when one long frame passes several of them. An
// event calls the bindable method of that name on the first component of the animated object
// that registered it, or on the component it names ("target": "path#Type", as buttons do, for
// a method of the room controller). When an event disables the animator, deactivates its object or starts
// another clip, the rest of the frame's events wait: the clip stands at that event's time and
// carries on from there when enabled again.
#include "engine/fx/animator.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/scene_tree.h"
#include "engine/render/graphic.h"

namespace eng {

// Starts the first clip in list order with this name, from 0, even when that clip is already
// running. Other methods notice the restart through `playCount_`, because `clipIndex_` stays the
// same when a clip restarts itself. An unknown name is logged and whatever was playing goes on
// unchanged.
void Animator::play(const std::string& clipName) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name != clipName) continue;
        clipIndex_ = static_cast<int>(i);
        current_ = clipName;
        time_ = 0;
        // An event at time 0 is not fired here. It waits for the next advance, so starting a clip
        // calls no event method.
        nextEvent_ = 0;
        playing_ = true;
        ++playCount_;
        // The first pose is set at once, so no frame shows the old clip's last pose. An inactive
        // animator leaves the scene alone, and its clip is posed by a later update.
        if (isActiveAndEnabled()) sample(clips[i], 0);
        return;
    }
    world().log().line("Animator on \"" + gameObject().path() + "\": no clip \"" + clipName + "\"");
}

void Animator::onEnable() {
    // An index of 0 or more means a clip was already chosen, perhaps by a play() made while the
    // object was inactive, and enabling must not replace it with the default.
    if (clipIndex_ >= 0 || clips.empty()) return;  // resumes where it stood
    std::string first = defaultClip;
    // An empty default silently means the first clip in the list; a name that matches nothing
    // falls back to the same clip but is logged.
    if (first.empty() || std::none_of(clips.begin(), clips.end(), [&](auto& c) { return c.name == first; })) {
        if (!first.empty())
            world().log().line("Animator on \"" + gameObject().path() + "\": no clip \"" + first +
                               "\"; playing \"" + clips.front().name + "\"");
        first = clips.front().name;
    }
    play(first);
}

void Animator::update() {
    if (!isPlaying()) return;
    const float dt = world().time().deltaTime * speed;
    // A negative `speed` ends here too: clips do not run backwards, they stand still.
    if (dt <= 0) return;  // frozen: no time passes, no event fires
    advance(dt);
}

// True while a non-looping clip is running, that is, one that will come to an end by itself. The
// upper bound is checked because `clips` can be replaced with a shorter list while the index
// stays.
bool Animator::finishing() const {
    return isPlaying() && clipIndex_ < static_cast<int>(clips.size()) && !clips[static_cast<std::size_t>(clipIndex_)].loop;
}

// Runs the rest of a non-looping clip in one call, through the same advance() as a normal frame,
// so its remaining events fire in order. A true result means the clip was advanced; an event that
// disables the animator or starts another clip still cuts the run short.
bool Animator::playToEnd() {
    if (!finishing()) return false;
    // The extra 0.001 keeps rounding from leaving the target just short of the length. With length
    // 2 and time 1.5 the step is 0.501, the target 2.001, and advance() takes its end-of-clip
    // branch.
    advance(std::max(clips[static_cast<std::size_t>(clipIndex_)].length - time_, 0.0f) + 0.001f);
    return true;
}

// Each turn of the loop handles one pass of the clip, and `dt` is the time still to spend. With
// length 1, time 0.9 and dt 0.3, the first turn fires events up to 1.0 and carries about 0.2 over;
// the second fires events up to 0.2 and poses there. The cap on turns bounds the work when a tiny
// loop meets a long frame.
void Animator::advance(float dt) {
    for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
        // Checked on every turn, since an event in the previous one may have changed the clip
        // list.
        if (clipIndex_ < 0 || clipIndex_ >= static_cast<int>(clips.size())) return;
        const float length = std::max(clips[clipIndex_].length, 0.0f);
        const float target = time_ + dt;
        // Events come before the pose, so what they change in the scene is there when the tracks
        // are applied. On false the pose is already settled, by play() or at the event's time, and
        // the rest of `dt` is dropped.
        if (!fireEventsUpTo(std::min(target, length))) return;
        // Taken after the events have run: a reference held across them would dangle if an event
        // method changed `clips`.
        const AnimationClip& clip = clips[clipIndex_];
        if (target < length) {
            time_ = target;
            sample(clip, time_);
            return;
        }
        // A target exactly at the length lands here as well, so a looping clip shows its start
        // rather than its end at that moment.
        dt = target - length;
        // Without the length test a zero-length loop would use no time per pass and spin until the
        // cap. Its events fire once and not again, because `nextEvent_` is not reset on this path.
        if (!clip.loop || length <= 0) {
            time_ = length;
            sample(clip, length);
            playing_ = clip.loop;  // a zero-length loop just holds its pose
            return;
        }
        time_ = 0;
        // Reset together with `time_`: the new pass must offer its events again from the first.
        nextEvent_ = 0;
        // Nothing is left to spend, so an event at time 0 of the new pass waits for the next
        // advance.
        if (dt <= 0) {
            sample(clip, 0);
            return;
        }
    }
    // Passes left over after the cap are dropped; the clip stands at the start of a pass.
    if (clipIndex_ >= 0 && clipIndex_ < static_cast<int>(clips.size())) sample(clips[clipIndex_], time_);
}

// Fires the waiting events with a time up to and including `until`. True means the caller may go
// on with the same clip; false means an event stopped or replaced it, or the clip is gone from the
// list. It relies on the events being sorted by time, as readClips leaves them, since the loop
// ends at the first later one.
bool Animator::fireEventsUpTo(float until) {
    // The count, not the index, shows whether an event called play(): restarting the same clip
    // keeps the index but must still end this pass.
    const std::uint64_t playing = playCount_;
    const int index = clipIndex_;
    while (index < static_cast<int>(clips.size()) && nextEvent_ < clips[index].events.size() &&
           clips[index].events[nextEvent_].time <= until) {
        // `nextEvent_` moves on before the call, so an event that disables the animator is not
        // fired a second time on resuming.
        const AnimationEvent event = clips[index].events[nextEvent_++];  // a copy: the call may change clips
        fire(event);
        // Must come before the active check: after a play() `time_` belongs to the new clip, and
        // writing the old event's time into it would start that clip in the wrong place.
        if (playCount_ != playing) return false;
        if (!isActiveAndEnabled()) {
            // The clip stands at the event, not at the frame's target, so later events of the
            // frame are still ahead. If events wait at 0.3 and 0.4 and the one at 0.3 disables the
            // animator, time stays 0.3 and the one at 0.4 fires after enabling.
            time_ = event.time;
            if (index < static_cast<int>(clips.size())) sample(clips[index], time_);
            return false;
        }
    }
    return index < static_cast<int>(clips.size());
}

void Animator::fire(const AnimationEvent& event) {
    Component* target = nullptr;
    const MethodInfo* method = nullptr;
    // With a named target no other component is tried: if it is destroyed or lacks the method, the
    // event ends in the warning below.
    if (event.target) {
        if (!event.target->destroyed() && event.target->typeInfo())
            if ((method = event.target->typeInfo()->method(event.method))) target = event.target;
    } else for (auto& c : gameObject().components()) {
        if (c->destroyed() || !c->typeInfo()) continue;
        // The search stops at the first component that has the name, whatever argument the method
        // takes. A later component with a fitting overload is not considered.
        if ((method = c->typeInfo()->method(event.method))) {
            target = c.get();
            break;
        }
    }
    if (!target) {
        warnOnce("Animator on \"" + gameObject().path() + "\": no component has the event method \"" +
                 event.method + "\"");
        return;
    }
    // The kinds must match exactly, with no conversion; an event without an argument does not call
    // a method that expects one.
    if (method->arg != event.arg.kind) {
        warnOnce("Animator on \"" + gameObject().path() + "\": event \"" + event.method +
                 "\" has the wrong argument for " + target->typeName() + "." + event.method);
        return;
    }
    method->call(*target, event.arg);
}

namespace {

// Needs at least one key, sorted by time. With keys at 0 and 2 whose x is 10 and 20, t = 0.5 gives
// a fraction of 0.25 and x = 12.5.
Vec3 valueAt(const std::vector<AnimationKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above guarantee that it exists and has a
    // key before it, so both neighbours can be read. Two inner keys at the same time make a step:
    // at that time the later one in the list already counts.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    const AnimationKey& b = *after;
    const AnimationKey& a = *(after - 1);
    const float span = b.time - a.time;
    return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// Needs at least one key, sorted by time. With keys at 0, 0.1 and 0.2, t = 0.15 gives the sprite
// of the key at 0.1; before the first key the first sprite is used.
const Sprite* spriteAt(const std::vector<AnimationKey>& keys, float t) {
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    return after == keys.begin() ? keys.front().sprite : (after - 1)->sprite;
}

}  // namespace

// Poses the scene for time t without touching the clip time or the events, so it can be called
// again at the same time. Tracks are applied in list order, so of two tracks on the same property
// of one object the later wins.
void Animator::sample(const AnimationClip& clip, float t) {
    for (const AnimationTrack& track : clip.tracks) {
        // valueAt and spriteAt read the first key unchecked, and readClips can leave a track with
        // none.
        if (track.keys.empty()) continue;
        // The path is looked up on each sample, so a child that was destroyed or renamed is
        // noticed and no stale pointer is kept.
        GameObject* target = resolve(track.target);
        if (!target) {
            warnOnce("Animator on \"" + gameObject().path() + "\": no child \"" + track.target + "\"");
            continue;
        }
        switch (track.property) {
            case AnimationTrack::Property::LocalPosition: target->setLocalPosition(valueAt(track.keys, t)); break;
            case AnimationTrack::Property::LocalScale: target->setLocalScale(valueAt(track.keys, t)); break;
            // Rotation and alpha are single numbers, which readClips stores in x; y and z go
            // unused.
            case AnimationTrack::Property::Rotation: target->setLocalRotation(valueAt(track.keys, t).x); break;
            case AnimationTrack::Property::Alpha:
                if (auto* graphic = target->getComponent<Graphic>()) graphic->setAlpha(valueAt(track.keys, t).x);
                else warnOnce("Animator on \"" + gameObject().path() + "\": \"" + target->path() + "\" has no graphic to fade");
                break;
            case AnimationTrack::Property::Sprite:
                // An object with both a SpriteRenderer and an Image gets the sprite on the
                // renderer alone.
                if (auto* renderer = target->getComponent<SpriteRenderer>()) renderer->sprite = spriteAt(track.keys, t);
                else if (auto* image = target->getComponent<Image>()) image->sprite = spriteAt(track.keys, t);
                else warnOnce("Animator on \"" + gameObject().path() + "\": \"" + target->path() + "\" has no sprite or image");
                break;
        }
    }
}

// "Arm/Hand[1]": child names from this object down, [k] picking the k-th of siblings that share a name.
GameObject* Animator::resolve(const std::string& path) {
    // An empty path skips the loop and gives the animated object itself. For "Arm/Hand[1]" the
    // first turn finds the first "Arm" and the second finds the second "Hand" below it. A step
    // that finds nothing sets `at` to null, which ends the walk and is returned.
    GameObject* at = &gameObject();
    std::size_t from = 0;
    while (at && from < path.size()) {
        std::size_t slash = path.find('/', from);
        std::string segment = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        from = slash == std::string::npos ? path.size() : slash + 1;
        std::size_t wanted = 0;
        // Only the last bracket is taken as the index, so a child really named "Hand[1]" is
        // reached as "Hand[1][0]".
        if (auto open = segment.rfind('['); open != std::string::npos && segment.back() == ']') {
            wanted = static_cast<std::size_t>(std::atoi(segment.c_str() + open + 1));
            segment.resize(open);
        }
        GameObject* found = nullptr;
        for (std::size_t i = 0, seen = 0; i < at->childCount() && !found; ++i) {
            GameObject* child = at->child(i);
            // Destroyed children are skipped before counting, so the index counts live siblings of
            // that name.
            if (child->destroyed() || child->name() != segment) continue;
            if (seen++ == wanted) found = child;
        }
        at = found;
    }
    return at;
}

// Tracks are sampled every frame, so one bad path would otherwise flood the log. The whole text is
// the key: the same problem on another child or method is still logged, once for this animator.
void Animator::warnOnce(const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    world().log().line(message);
}

// ---- the scene form ----

namespace {

using Property = AnimationTrack::Property;

// The names accepted in the scene form. A new property also needs a case in sample(), its value
// rule in checkKey and a place in the error text of checkClips.
const std::vector<std::pair<std::string, Property>> kProperties = {
    {"localPosition", Property::LocalPosition}, {"localScale", Property::LocalScale},
    {"rotation", Property::Rotation},           {"alpha", Property::Alpha},
    {"sprite", Property::Sprite},
};

// Null stands for both a value that is not a string and an unknown name. The pointer leads into
// `kProperties`, which does not change, so callers may keep it.
const Property* propertyNamed(const Json& v) {
    if (!v.is_string()) return nullptr;
    for (auto& [name, property] : kProperties)
        if (name == v.get<std::string>()) return &property;
    return nullptr;
}

// Reports keys other than the allowed ones; true when the value is an object at all.
bool checkKeys(const Json& v, const std::string& where, std::initializer_list<const char*> allowed, CheckContext& ctx) {
    if (!v.is_object()) {
        ctx.error(where + ": expected an object");
        return false;
    }
    for (const auto& item : v.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            ctx.error(where + ": unknown key \"" + key + "\"");
    }
    // Unknown keys do not make this false, so callers go on and report further problems in the
    // same object.
    return true;
}

// Both ends count as inside, and a missing key or a value that is not a number gives false. As a
// float 0.45 is about 0.44999999, so an unrounded 0.45 would seem to lie beyond a clip of that
// very length.
bool isNumberIn(const Json& v, const char* key, float lo, float hi) {
    // Compared as the float it will be stored as, so a key at exactly a length like 0.45 fits.
    return v.contains(key) && v[key].is_number() && v[key].get<float>() >= lo && v[key].get<float>() <= hi;
}

float numberOr(const Json& v, const char* key, float fallback) {
    return v.contains(key) && v[key].is_number() ? v[key].get<float>() : fallback;
}

// Which value a key needs depends on its track's property: a sprite name, a vector or a single
// number. A "value" on a sprite key, or a "sprite" on another, is let through without a look at
// its content.
void checkKey(const Json& key, const std::string& where, Property property, float length, CheckContext& ctx) {
    if (!checkKeys(key, where, {"time", "value", "sprite"}, ctx)) return;
    if (!isNumberIn(key, "time", 0, length))
        ctx.error(where + ": expected \"time\", a number from 0 to the clip's length");
    if (property == Property::Sprite) {
        if (!key.contains("sprite") || !key["sprite"].is_string()) ctx.error(where + ": expected \"sprite\", a sprite name");
        else if (!ctx.spriteExists(key["sprite"].get<std::string>()))
            ctx.error(where + ": no sprite \"" + key["sprite"].get<std::string>() + "\"");
    } else if (property == Property::LocalPosition || property == Property::LocalScale) {
        if (!key.contains("value") || !(detail::isVec(key["value"], 3) || detail::isVec(key["value"], 2)))
            ctx.error(where + ": expected \"value\", [x, y, z] or [x, y]");
    } else if (!key.contains("value") || !key["value"].is_number()) {
        ctx.error(where + ": expected \"value\", a number");
    }
}

// Checks at load time what fire() will need: a method of that name whose argument kind equals the
// given one. The kinds are worked out just as readClips does.
void checkEvent(const Json& event, const std::string& where, float length, TypeRegistry& types, CheckContext& ctx) {
    if (!checkKeys(event, where, {"time", "method", "arg", "target"}, ctx)) return;
    if (!isNumberIn(event, "time", 0, length))
        ctx.error(where + ": expected \"time\", a number from 0 to the clip's length");
    if (!event.contains("method") || !event["method"].is_string()) {
        ctx.error(where + ": expected \"method\", a method name");
        return;
    }
    const std::string name = event["method"].get<std::string>();
    MethodArg::Kind given = MethodArg::Kind::None;
    // A null "arg" counts as no argument. A number written as 1.5 is refused, since bindable
    // methods here take an integer or a string.
    if (event.contains("arg") && !event["arg"].is_null()) {
        if (event["arg"].is_number_integer()) given = MethodArg::Kind::Int;
        else if (event["arg"].is_string()) given = MethodArg::Kind::String;
        else { ctx.error(where + ": \"arg\" must be an integer or a string"); return; }
    }
    if (event.contains("target")) {
        // A named target: its type must have the method, with this argument.
        const Json& target = event["target"];
        // The type is what follows the first '#': "Room/Door#Lock" looks for the method on the
        // type "Lock".
        std::size_t hash = target.is_string() ? target.get<std::string>().find('#') : std::string::npos;
        if (hash == std::string::npos) {
            ctx.error(where + ": expected \"target\" as \"path#Type\"");
            return;
        }
        checkComponentRef(target, ctx);
        const TypeInfo* type = types.find(target.get<std::string>().substr(hash + 1));
        const MethodInfo* m = type ? type->method(name) : nullptr;
        if (!m || m->arg != given)
            ctx.error(where + ": " + (type ? type->name : std::string("the target")) + " has no bindable method \"" +
                      name + "\" that takes this argument");
        return;
    }
    // The object's other components are not known here: some registered type must have it.
    bool named = false;
    // One type with both the name and the argument is enough to pass. Whether the animated object
    // carries such a component shows when the event fires, and fire() then warns. `named` picks
    // the message: wrong argument or unknown method.
    for (auto& type : types.all()) {
        const MethodInfo* m = type->method(name);
        if (!m) continue;
        named = true;
        if (m->arg == given) return;
    }
    ctx.error(where + (named ? ": no bindable method \"" + name + "\" takes this argument"
                             : ": no component type has a bindable method \"" + name + "\""));
}

// Reports through `ctx` and goes on to the next entry where it can, so one run shows many
// problems. `where` grows on the way down, for example to clips[0] ("Walk").tracks[1].keys[2].
void checkClips(const Json& v, TypeRegistry& types, CheckContext& ctx) {
    if (!v.is_array()) { ctx.error("expected a list of clips"); return; }
    std::vector<std::string> names;
    for (std::size_t c = 0; c < v.size(); ++c) {
        const Json& clip = v[c];
        std::string where = "clips[" + std::to_string(c) + "]";
        if (!checkKeys(clip, where, {"name", "length", "loop", "tracks", "events"}, ctx)) continue;
        if (!clip.contains("name") || !clip["name"].is_string()) {
            ctx.error(where + ": expected \"name\", a string");
        } else {
            const std::string name = clip["name"].get<std::string>();
            where += " (\"" + name + "\")";
            // play() takes the first match, so a second clip of the same name could never be
            // started.
            if (std::find(names.begin(), names.end(), name) != names.end()) ctx.error(where + ": a second clip of that name");
            names.push_back(name);
        }
        if (!isNumberIn(clip, "length", 1e-4f, 1e6f)) ctx.error(where + ": expected \"length\", a positive number");
        if (clip.contains("loop") && !clip["loop"].is_boolean()) ctx.error(where + ": \"loop\" must be true or false");
        // A missing length counts as 0 here, so keys and events later than 0 are reported along
        // with the length itself.
        const float length = numberOr(clip, "length", 0);
        if (clip.contains("tracks")) {
            if (!clip["tracks"].is_array()) ctx.error(where + ": \"tracks\" must be a list");
            else
                for (std::size_t t = 0; t < clip["tracks"].size(); ++t) {
                    const Json& track = clip["tracks"][t];
                    const std::string at = where + ".tracks[" + std::to_string(t) + "]";
                    if (!checkKeys(track, at, {"target", "property", "keys"}, ctx)) continue;
                    if (track.contains("target") && !track["target"].is_string())
                        ctx.error(at + ": \"target\" must be a child path");
                    const Property* property = track.contains("property") ? propertyNamed(track["property"]) : nullptr;
                    // The keys cannot be judged without a property, so the track's remaining
                    // checks are skipped.
                    if (!property) {
                        ctx.error(at + ": expected \"property\", one of \"localPosition\" \"localScale\" \"rotation\" \"alpha\" \"sprite\"");
                        continue;
                    }
                    if (!track.contains("keys") || !track["keys"].is_array() || track["keys"].empty()) {
                        ctx.error(at + ": expected \"keys\", a list of at least one key");
                        continue;
                    }
                    for (std::size_t k = 0; k < track["keys"].size(); ++k)
                        checkKey(track["keys"][k], at + ".keys[" + std::to_string(k) + "]", *property, length, ctx);
                }
        }
        if (clip.contains("events")) {
            if (!clip["events"].is_array()) ctx.error(where + ": \"events\" must be a list");
            else
                for (std::size_t e = 0; e < clip["events"].size(); ++e)
                    checkEvent(clip["events"][e], where + ".events[" + std::to_string(e) + "]", length, types, ctx);
        }
    }
}

// Reads what checkClips passed; anything malformed is left at its default, never thrown on.
void readClips(Animator& animator, const Json& v, ReadContext& ctx) {
    // The new list replaces the old one rather than adding to it.
    animator.clips.clear();
    if (!v.is_array()) return;
    for (const Json& c : v) {
        if (!c.is_object()) continue;
        AnimationClip clip;
        if (c.contains("name") && c["name"].is_string()) clip.name = c["name"].get<std::string>();
        // Without a usable length the clip keeps the default that AnimationClip itself sets.
        clip.length = numberOr(c, "length", clip.length);
        if (c.contains("loop") && c["loop"].is_boolean()) clip.loop = c["loop"].get<bool>();
        if (c.contains("tracks") && c["tracks"].is_array())
            for (const Json& t : c["tracks"]) {
                const Property* property = t.is_object() && t.contains("property") ? propertyNamed(t["property"]) : nullptr;
                if (!property || !t.contains("keys") || !t["keys"].is_array()) continue;
                AnimationTrack track;
                track.property = *property;
                if (t.contains("target") && t["target"].is_string()) track.target = t["target"].get<std::string>();
                for (const Json& k : t["keys"]) {
                    if (!k.is_object()) continue;
                    AnimationKey key;
                    key.time = numberOr(k, "time", 0);
                    if (k.contains("value")) {
                        const Json& value = k["value"];
                        // A single number goes into x, where sample() reads rotation and alpha.
                        if (value.is_number()) key.value = {value.get<float>(), 0, 0};
                        else if (detail::isVec(value, 3) || detail::isVec(value, 2)) FieldCodec<Vec3>::read(key.value, value, ctx);
                    }
                    if (k.contains("sprite") && k["sprite"].is_string()) key.sprite = ctx.sprite(k["sprite"].get<std::string>());
                    track.keys.push_back(key);
                }
                // The searches in valueAt and spriteAt need ascending times. The sort is stable
                // because the written order of keys at the same time decides which side of a step
                // each one is on.
                std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
                clip.tracks.push_back(std::move(track));
            }
        if (c.contains("events") && c["events"].is_array())
            for (const Json& e : c["events"]) {
                // An event without a method name has nothing to call and is dropped, while a
                // missing time reads as 0.
                if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) continue;
                AnimationEvent event;
                event.time = numberOr(e, "time", 0);
                event.method = e["method"].get<std::string>();
                if (e.contains("arg") && e["arg"].is_number_integer()) {
                    event.arg.kind = MethodArg::Kind::Int;
                    event.arg.i = e["arg"].get<int>();
                } else if (e.contains("arg") && e["arg"].is_string()) {
                    event.arg.kind = MethodArg::Kind::String;
                    event.arg.s = e["arg"].get<std::string>();
                }
                if (e.contains("target") && e["target"].is_string()) event.target = ctx.component(e["target"].get<std::string>());
                clip.events.push_back(std::move(event));
            }
        // fireEventsUpTo stops at the first event that is too late, so an unsorted list would hold
        // back earlier ones behind it. Being stable, the sort lets events at the same time fire in
        // the order written.
        std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        animator.clips.push_back(std::move(clip));
    }
}

}  // namespace

// Ties the scene form to the animator: checkClips judges the "clips" value and readClips turns it
// into clips. The check holds the registry by reference, so the registry must live as long as the
// check can be called; in return it sees types added after this one.
void registerAnimatorTypes(TypeRegistry& types) {
    types.add<Animator>("Animator")
        .custom(
            "clips", "list of animation clips",
            [&types](const Json& v, CheckContext& ctx) { checkClips(v, types, ctx); }, readClips)
        .field("defaultClip", &Animator::defaultClip)
        .field("speed", &Animator::speed);
}

}  // namespace eng
