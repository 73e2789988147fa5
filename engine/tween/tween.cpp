// Tweens and authored tweens.
//
// Data: every tween is one plain record in a flat vector, kept in creation order. Handles carry
// a rising id, so a handle finds its record by binary search. Targets are raw pointers: the
// world tells us of every object and component just before it is freed, and the tweens on it
// are marked dead there and then.
//
// Update: one walk over the vector. A record adds the frame's delta to its elapsed time (a
// double, so long tweens do not drift); once the delay is over it captures its start value,
// then writes the eased value for its current loop into the target and runs its step and
// completion callbacks for the loop ends it crossed. Callbacks run in the middle of that walk,
// so nothing they do changes the vector: tweens created meanwhile wait in a pending list that
// joins after the walk, killed tweens are only marked, and the dead are swept out after it.
#include "engine/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/graphic.h"
#include "engine/core/registry.h"

namespace eng {

namespace {

// Frame deltas are floats; summed, 25 frames of 0.02f fall short of 0.5 s by about 1e-8 s.
// A microsecond of slack keeps "done after d seconds" on the frame that reaches d.
constexpr double kTimeSlack = 1e-6;

enum class Property : std::uint8_t { Position, LocalPosition, Scale, Rotation, Alpha, Tint, Value };

// Up to four channels: x, y, z; or r, g, b, a; or a single float in [0].
using Channels = std::array<float, 4>;

Channels channels(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Channels channels(Color c) { return {c.r, c.g, c.b, c.a}; }
Channels channels(float f) { return {f, 0, 0, 0}; }
Vec3 toVec3(const Channels& c) { return {c[0], c[1], c[2]}; }
Color toColor(const Channels& c) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

struct TweenRecord {
    std::uint64_t id = 0;
    GameObject* object = nullptr;  // the target, or the owner of a fade, colour or value tween
    Graphic* graphic = nullptr;    // fade and colour
    Property property = Property::Position;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool keep = false;      // stays after completion, to be restarted
    bool started = false;   // start value captured
    bool paused = false;
    bool finished = false;  // completed (only a kept tween is still here then)
    bool dead = false;      // swept out after the current walk
    int loops = 1;          // -1: forever
    int loopsDone = 0;
    std::uint32_t restarts = 0;  // tells a callback's caller that the tween was restarted under it
    float duration = 0;
    float delay = 0;
    double elapsed = 0;     // since the (re)start, delay included
    Channels from{};        // captured at start (given, for a value tween)
    Channels to{};          // as given (an offset when relative)
    Channels end{};         // resolved at start
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void(float)> setter;
    std::string tag;
};

struct Tweens::Impl {
    std::vector<TweenRecord> live;
    std::vector<TweenRecord> pending;  // created during a walk
    std::uint64_t lastId = 0;
    bool updating = false;

    // Both lists are in rising id order, and every pending id is above every live one.
    TweenRecord* find(std::uint64_t id) {
        for (auto* list : {&live, &pending}) {
            auto it = std::lower_bound(list->begin(), list->end(), id,
                                       [](const TweenRecord& r, std::uint64_t v) { return r.id < v; });
            if (it != list->end() && it->id == id) return &*it;
        }
        return nullptr;
    }

    template <class Visit> void forEach(Visit visit) {
        for (auto& r : live) visit(r);
        for (auto& r : pending) visit(r);
    }
};

// ---- eases ----

float applyEase(Ease ease, float t) {
    constexpr float pi = 3.14159265358979323846f;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f ? std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
            if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
    return t;
}

// ---- reading and writing targets ----

namespace {

Channels readTarget(const TweenRecord& r) {
    switch (r.property) {
        case Property::Position: return channels(r.object->position());
        case Property::LocalPosition: return channels(r.object->localPosition());
        case Property::Scale: return channels(r.object->localScale());
        case Property::Rotation: return channels(r.object->localRotation());
        case Property::Alpha: return channels(r.graphic->alpha());
        case Property::Tint: return channels(r.graphic->color());
        case Property::Value: return r.from;
    }
    return r.from;
}

void writeTarget(TweenRecord& r, const Channels& v) {
    switch (r.property) {
        case Property::Position: r.object->setPosition(toVec3(v)); break;
        case Property::LocalPosition: r.object->setLocalPosition(toVec3(v)); break;
        case Property::Scale: r.object->setLocalScale(toVec3(v)); break;
        case Property::Rotation: r.object->setLocalRotation(v[0]); break;
        case Property::Alpha: r.graphic->setAlpha(v[0]); break;
        case Property::Tint: r.graphic->setColor(toColor(v)); break;
        case Property::Value: if (r.setter) r.setter(v[0]); break;
    }
}

void captureStart(TweenRecord& r) {
    r.from = readTarget(r);
    for (std::size_t i = 0; i < 4; ++i) r.end[i] = r.relative ? r.from[i] + r.to[i] : r.to[i];
    r.started = true;
}

// The value at fraction t (0..1) of loop `loop` (from 0). Blended as a * (1 - k) + b * k, so
// that a loop's ends are its exact start and end values.
Channels valueAt(const TweenRecord& r, int loop, float t) {
    bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    float k = applyEase(r.ease, backwards ? 1 - t : t);
    float offset = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0;
    Channels out;
    for (std::size_t i = 0; i < 4; ++i) {
        float step = r.end[i] - r.from[i];
        float a = offset == 0 ? r.from[i] : r.from[i] + step * offset;
        float b = offset == 0 ? r.end[i] : a + step;
        out[i] = a * (1 - k) + b * k;
    }
    return out;
}

// The last loop's end: the current loop's for a tween that loops forever.
int finalLoop(const TweenRecord& r) { return r.loops < 0 ? r.loopsDone : r.loops - 1; }

// Runs one of the record's callbacks. The callback is moved out while it runs, so that it may
// replace itself; false when the callback killed or restarted the tween.
bool runCallback(TweenRecord& r, std::function<void()> TweenRecord::*slot) {
    if (!(r.*slot)) return true;
    std::uint32_t restarts = r.restarts;
    std::function<void()> callback = std::move(r.*slot);
    r.*slot = nullptr;
    callback();
    if (!(r.*slot)) r.*slot = std::move(callback);
    return !r.dead && r.restarts == restarts;
}

// One frame of one tween. `r` stays put during the walk (nothing is added to or removed from
// the live list then), so it may be used after callbacks.
void advance(TweenRecord& r, float dt) {
    r.elapsed += dt;
    if (r.elapsed + kTimeSlack < r.delay) return;
    if (!r.started) captureStart(r);
    std::uint32_t restarts = r.restarts;

    double played = std::max(0.0, r.elapsed - r.delay);
    int reached = 0;  // loops ended by now
    float t = 0;
    if (r.duration <= 0) {
        reached = r.loops < 0 ? r.loopsDone + 1 : r.loops;  // forever: one loop a frame
        t = 1;
    } else {
        double loopsPlayed = (played + kTimeSlack) / r.duration;
        reached = static_cast<int>(std::min(loopsPlayed, 1e9));
        t = static_cast<float>(std::clamp((played - reached * static_cast<double>(r.duration)) / r.duration, 0.0, 1.0));
    }
    bool completing = r.loops >= 0 && reached >= r.loops;
    if (completing) reached = r.loops;

    if (completing) writeTarget(r, valueAt(r, r.loops - 1, 1));
    else writeTarget(r, valueAt(r, reached, t));
    if (r.dead || r.restarts != restarts) return;  // a value setter may do anything

    if (!r.onStepComplete) r.loopsDone = reached;  // a very short loop may end thousands of times a frame
    while (r.loopsDone < reached) {
        ++r.loopsDone;
        if (!runCallback(r, &TweenRecord::onStepComplete)) return;
    }
    if (!completing) return;
    r.finished = true;
    if (!runCallback(r, &TweenRecord::onComplete)) return;
    if (!r.keep) r.dead = true;
}

TweenRecord* liveRecord(Tweens* owner, std::uint64_t id) {
    if (!owner || id == 0) return nullptr;
    TweenRecord* r = owner->impl().find(id);
    return r && !r->dead ? r : nullptr;
}

}  // namespace

// ---- the service ----

Tweens::Tweens(SceneTree& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world_.onObjectDestroyed([this](GameObject& object) {
        impl_->forEach([&](TweenRecord& r) {
            if (r.object == &object) r.dead = true;
        });
    });
    world_.onComponentDestroyed([this](Component& component) {
        impl_->forEach([&](TweenRecord& r) {
            if (r.graphic && static_cast<Component*>(r.graphic) == &component) r.dead = true;
        });
    });
}

Tweens::~Tweens() = default;

namespace {
TweenRecord makeRecord(Property property, GameObject& object, float duration) {
    TweenRecord r;
    r.property = property;
    r.object = &object;
    r.duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    return r;
}
}  // namespace

static Tween addRecord(Tweens& tweens, Tweens::Impl& s, TweenRecord record) {
    record.id = ++s.lastId;
    std::uint64_t id = record.id;
    (s.updating ? s.pending : s.live).push_back(std::move(record));
    return Tween(&tweens, id);
}

// A tween of one of the target's own properties towards `to`.
template <class End>
static Tween addTo(Tweens& tweens, Tweens::Impl& s, Property property, GameObject& target, End to, float duration) {
    TweenRecord r = makeRecord(property, target, duration);
    r.to = channels(to);
    return addRecord(tweens, s, std::move(r));
}

Tween Tweens::move(GameObject& target, Vec3 to, float duration) {
    return addTo(*this, *impl_, Property::Position, target, to, duration);
}

Tween Tweens::localMove(GameObject& target, Vec3 to, float duration) {
    return addTo(*this, *impl_, Property::LocalPosition, target, to, duration);
}

Tween Tweens::scale(GameObject& target, Vec3 to, float duration) {
    return addTo(*this, *impl_, Property::Scale, target, to, duration);
}

Tween Tweens::rotate(GameObject& target, float toDegrees, float duration) {
    return addTo(*this, *impl_, Property::Rotation, target, toDegrees, duration);
}

Tween Tweens::fade(Graphic& target, float toAlpha, float duration) {
    TweenRecord r = makeRecord(Property::Alpha, target.gameObject(), duration);
    r.graphic = &target;
    r.to = channels(toAlpha);
    return addRecord(*this, *impl_, std::move(r));
}

Tween Tweens::color(Graphic& target, Color to, float duration) {
    TweenRecord r = makeRecord(Property::Tint, target.gameObject(), duration);
    r.graphic = &target;
    r.to = channels(to);
    return addRecord(*this, *impl_, std::move(r));
}

Tween Tweens::value(GameObject& owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenRecord r = makeRecord(Property::Value, owner, duration);
    r.from = channels(from);
    r.to = channels(to);
    r.setter = std::move(setter);
    return addRecord(*this, *impl_, std::move(r));
}

void Tweens::update(float dt) {
    Impl& s = *impl_;
    if (s.updating) return;  // a callback calling update: the walk in progress covers this frame
    s.updating = true;
    for (TweenRecord& r : s.live)
        if (!r.dead && !r.paused && !r.finished) advance(r, dt);
    s.updating = false;
    std::erase_if(s.live, [](const TweenRecord& r) { return r.dead; });
    for (auto& r : s.pending) s.live.push_back(std::move(r));
    s.pending.clear();
}

void Tweens::killTarget(const GameObject& target, bool complete) {
    // Ids first: completion callbacks may create tweens and so move the records.
    std::vector<std::uint64_t> ids;
    impl_->forEach([&](TweenRecord& r) {
        if (!r.dead && r.object == &target) ids.push_back(r.id);
    });
    for (std::uint64_t id : ids) Tween(this, id).kill(complete);
}

namespace {
bool ends(const TweenRecord& r) { return !r.dead && !r.paused && !r.finished && r.loops >= 0; }
}  // namespace

bool Tweens::finishing() const {
    bool any = false;
    impl_->forEach([&](TweenRecord& r) { any = any || ends(r); });
    return any;
}

void Tweens::finishRunning() {
    Impl& s = *impl_;
    if (s.updating) return;
    // A few rounds: a hand-over may start the next tool's entrance, which may hand over again.
    for (int round = 0; round < 16 && finishing(); ++round) {
        s.updating = true;
        for (TweenRecord& r : s.live)
            if (ends(r)) advance(r, static_cast<float>(r.delay + static_cast<double>(r.duration) * r.loops + 1));
        s.updating = false;
        std::erase_if(s.live, [](const TweenRecord& r) { return r.dead; });
        for (auto& r : s.pending) s.live.push_back(std::move(r));
        s.pending.clear();
    }
}

std::vector<Tweens::Rest> Tweens::endlessRests() const {
    std::vector<Rest> rests;
    impl_->forEach([&](TweenRecord& r) {
        if (r.dead || r.loops >= 0 || !r.started || r.property == Property::Value) return;
        Rest rest;
        rest.object = r.object;
        rest.graphic = r.graphic;
        rest.what = static_cast<Rest::What>(r.property);
        for (int i = 0; i < 4; ++i) rest.value[i] = r.from[static_cast<std::size_t>(i)];
        rests.push_back(rest);
    });
    return rests;
}

std::size_t Tweens::count() const {
    std::size_t n = 0;
    impl_->forEach([&](TweenRecord& r) { n += r.dead ? 0 : 1; });
    return n;
}

// ---- handles ----

Tween& Tween::delay(float seconds) {
    if (auto* r = liveRecord(owner_, id_)) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::ease(Ease e) {
    if (auto* r = liveRecord(owner_, id_)) r->ease = e;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto* r = liveRecord(owner_, id_)) {
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* r = liveRecord(owner_, id_)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
    if (auto* r = liveRecord(owner_, id_)) r->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::id(std::string tweenId) {
    if (auto* r = liveRecord(owner_, id_)) r->tag = std::move(tweenId);
    return *this;
}

Tween& Tween::relative(bool on) {
    if (auto* r = liveRecord(owner_, id_)) r->relative = on;
    return *this;
}

Tween& Tween::keepAfterCompletion(bool keep) {
    if (auto* r = liveRecord(owner_, id_)) r->keep = keep;
    return *this;
}

bool Tween::alive() const { return liveRecord(owner_, id_) != nullptr; }

bool Tween::playing() const {
    auto* r = liveRecord(owner_, id_);
    return r && !r->paused && !r->finished;
}

void Tween::pause() {
    if (auto* r = liveRecord(owner_, id_)) r->paused = true;
}

void Tween::play() {
    if (auto* r = liveRecord(owner_, id_)) r->paused = false;
}

void Tween::restart() {
    auto* r = liveRecord(owner_, id_);
    if (!r) return;
    if (r->started) writeTarget(*r, r->from);  // back to the start value it captured
    r = liveRecord(owner_, id_);               // a value setter may have killed it
    if (!r) return;
    r->elapsed = 0;
    r->loopsDone = 0;
    r->finished = false;
    r->paused = false;
    ++r->restarts;
}

void Tween::kill(bool complete) {
    auto* r = liveRecord(owner_, id_);
    if (!r) return;
    bool runCompletion = complete && !r->finished;
    if (runCompletion) {
        if (!r->started) captureStart(*r);
        writeTarget(*r, valueAt(*r, finalLoop(*r), 1));
        r = liveRecord(owner_, id_);
        if (!r) return;
    }
    r->dead = true;
    if (!runCompletion || !r->onComplete) return;
    // Moved out first: the callback may create tweens, which can move this record.
    std::function<void()> callback = std::move(r->onComplete);
    callback();
}

// ---- authored tweens ----

Tween AuthoredTween::create() {
    Tweens& tweens = world().service<Tweens>();
    GameObject& object = gameObject();
    Tween tween;
    switch (kind) {
        case Kind::Move: tween = tweens.move(object, to, duration); break;
        case Kind::LocalMove: tween = tweens.localMove(object, to, duration); break;
        case Kind::Scale: tween = tweens.scale(object, to, duration); break;
        case Kind::Rotate: tween = tweens.rotate(object, angle, duration); break;
        case Kind::Fade:
        case Kind::Color: {
            auto* graphic = object.getComponent<Graphic>();
            if (!graphic) {
                world().log().line("authored tween \"" + id + "\" on \"" + object.path() + "\": no sprite or image to " +
                                   (kind == Kind::Fade ? "fade" : "colour") + "; skipped");
                return {};
            }
            tween = kind == Kind::Fade ? tweens.fade(*graphic, endAlpha, duration)
                                       : tweens.color(*graphic, endColor, duration);
            break;
        }
    }
    tween.delay(delay).ease(ease).loops(loops, loopType).relative(relative).id(id).keepAfterCompletion();
    return tween;
}

void AuthoredTween::start() {
    if (autoPlay && !tween_.alive()) tween_ = create();
}

void AuthoredTween::onDestroy() { tween_.kill(); }

void AuthoredTween::restart() {
    if (tween_.alive()) tween_.restart();
    else tween_ = create();
}

void AuthoredTween::pause() { tween_.pause(); }

void AuthoredTween::play() {
    if (tween_.alive()) tween_.play();
    else tween_ = create();
}

void AuthoredTween::restartById(GameObject& object, const std::string& id) {
    for (auto* tween : object.getComponents<AuthoredTween>())
        if (tween->id == id) tween->restart();
}

void AuthoredTween::pauseById(GameObject& object, const std::string& id) {
    for (auto* tween : object.getComponents<AuthoredTween>())
        if (tween->id == id) tween->pause();
}

void AuthoredTween::playById(GameObject& object, const std::string& id) {
    for (auto* tween : object.getComponents<AuthoredTween>())
        if (tween->id == id) tween->play();
}

// ---- scene data ----

void registerTweenTypes(TypeRegistry& types) {
    using A = AuthoredTween;
    auto seconds = [](float A::*member) {
        return std::pair{
            [](const Json& v, CheckContext& c) {
                if (!v.is_number() || v.get<double>() < 0) c.error("expected a number of seconds, 0 or more");
            },
            [member](A& tween, const Json& v, ReadContext&) { tween.*member = v.get<float>(); }};
    };
    auto [checkDuration, readDuration] = seconds(&A::duration);
    auto [checkDelay, readDelay] = seconds(&A::delay);
    types.add<A>("AuthoredTween")
        .field("id", &A::id)
        .enumField("kind", &A::kind,
                   {{"move", A::Kind::Move}, {"localMove", A::Kind::LocalMove}, {"scale", A::Kind::Scale},
                    {"rotate", A::Kind::Rotate}, {"fade", A::Kind::Fade}, {"color", A::Kind::Color}})
        .field("to", &A::to)
        .field("angle", &A::angle)
        .field("endAlpha", &A::endAlpha)
        .field("endColor", &A::endColor)
        .custom("duration", "number of seconds, 0 or more", checkDuration, readDuration)
        .custom("delay", "number of seconds, 0 or more", checkDelay, readDelay)
        .enumField("ease", &A::ease,
                   {{"linear", Ease::Linear}, {"inQuad", Ease::InQuad}, {"outQuad", Ease::OutQuad},
                    {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
                    {"inOutCubic", Ease::InOutCubic}, {"inSine", Ease::InSine}, {"outSine", Ease::OutSine},
                    {"inOutSine", Ease::InOutSine}, {"inBack", Ease::InBack}, {"outBack", Ease::OutBack},
                    {"inOutBack", Ease::InOutBack}, {"outBounce", Ease::OutBounce},
                    {"outElastic", Ease::OutElastic}})
        .custom(
            "loops", "integer: -1 (forever) or 1 or more",
            [](const Json& v, CheckContext& c) {
                if (!v.is_number_integer() || (v.get<long long>() < 1 && v.get<long long>() != -1) ||
                    v.get<long long>() > 1000000000)
                    c.error("expected an integer: -1 (forever) or 1 or more");
            },
            [](A& tween, const Json& v, ReadContext&) { tween.loops = v.get<int>(); })
        .enumField("loopType", &A::loopType,
                   {{"restart", LoopType::Restart}, {"yoyo", LoopType::Yoyo}, {"incremental", LoopType::Incremental}})
        .field("relative", &A::relative)
        .field("autoPlay", &A::autoPlay);
}

}  // namespace eng
