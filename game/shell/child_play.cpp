// The child's-play components (see child_play.h).
//
// Hints: the room's code decides which hint objects are out, exactly as before; the guide only
// decides which one hand is drawn. Every frame, after everything has moved (lateUpdate), it
// takes the ready hints (out, with something to do now), keeps the one with the highest
// Priority (ties: the earliest in its list), draws its hand and hides every other hand. A
// ready hint aims at the tool or item to pick up first, and at its own place (or the held
// item's slot) while that is carried, so the hand never rides on what the finger holds.
// Progress is a change of the chosen hint or of what is carried, or the finger being down;
// after NudgeAfter seconds without any, the hand glides from what to pick up to where it goes
// (or pulses bigger where there is nothing to carry).
#include "game/shell/child_play.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/fx/particles.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/shell/sound_manager.h"
#include "game/tools/world_drag.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr double kBobSeconds = 0.55;    // one bob of a hand, down and up
constexpr double kGlideSeconds = 1.3;   // a nudge's glide from the pick-up to the target
constexpr double kGlideRest = 0.5;      // and its rest at the target before the next glide
constexpr float kNudgeScale = 1.3f;

bool hasEnabledCollider(const eng::GameObject& object) {
    for (auto* collider : object.getComponents<eng::BoxCollider2D>())
        if (!collider->destroyed() && collider->enabled()) return true;
    return false;
}

// Where a finger picks `object` up: the middle of its first working box, which may sit away
// from the object's origin (a bottle held by its body), else the origin.
eng::Vec3 grabPoint(const eng::GameObject& object) {
    for (const auto& component : object.components())
        if (const auto* collider = dynamic_cast<const eng::BoxCollider2D*>(component.get());
            collider && !collider->destroyed() && collider->enabled()) {
            const eng::Vec2 centre = collider->worldBox().centre;
            return {centre.x, centre.y, object.position().z};
        }
    return object.position();
}

// Free to be picked up: shown, and still answering the finger.
bool isFree(const eng::GameObject* item) {
    return item && !item->destroyed() && item->activeInHierarchy() && hasEnabledCollider(*item);
}

// Out for the child to take: shown, and its picture not faded away (a tool used up where it
// stands, like the washroom's soap on its dish, stays active but is no longer there to see).
bool isOut(const eng::GameObject* tool) {
    if (!tool || tool->destroyed() || !tool->activeInHierarchy()) return false;
    const auto* picture = tool->getComponent<eng::Graphic>();
    return !picture || picture->alpha() > 0;
}

// The finger holds `item` or a part of its body.
bool holds(const eng::GameObject* holding, const eng::GameObject* item) {
    return holding && item && eng::sameBody(*holding, *item);
}

eng::GameObject* held(const eng::SceneTree& world) {
    const eng::Input& input = world.service<eng::Input>();
    return input.pointerDown() ? input.worldPressTarget() : nullptr;
}

// Where a hand centred at `centre` (in its own space: world units, or its canvas's pixels)
// lands on screen: the corners of its box, lowest first.
struct ScreenBox {
    eng::Vec2 lo, hi;
};
ScreenBox screenBox(const eng::GameObject& hand, eng::Vec3 centre) {
    eng::Vec2 half{};
    eng::Vec3 scale = hand.lossyScale();
    if (auto* sprite = hand.getComponent<eng::SpriteRenderer>()) {
        eng::Vec2 size = sprite->drawSize();
        half = {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    } else if (auto* image = hand.getComponent<eng::Image>()) {
        half = {std::abs(image->size.x * scale.x) / 2, std::abs(image->size.y * scale.y) / 2};
    }
    auto toScreen = [&](eng::Vec3 p) -> eng::Vec2 {
        if (const eng::Canvas* canvas = eng::canvasOf(hand)) return eng::canvasToScreen(*canvas, p);
        if (const eng::Camera* camera = eng::Camera::main) return camera->worldToScreenPoint(p).xy();
        return p.xy();
    };
    eng::Vec2 a = toScreen(centre - eng::Vec3{half.x, half.y, 0});
    eng::Vec2 b = toScreen(centre + eng::Vec3{half.x, half.y, 0});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// The hand's place on screen, for the dump: tests check that the one hint shown is fully on
// screen.
void dumpHint(const Hint& hint, eng::Json& record) {
    eng::Json out = {{"shown", hint.shown()}};
    const eng::GameObject* drawn = hint.hand();
    if (hint.shown() && drawn) {
        ScreenBox box = screenBox(*drawn, drawn->position());
        out["screen"] = eng::Json::array({box.lo.x, box.lo.y, box.hi.x, box.hi.y});
        // What the hand touches, and whether it is asking for a carry (pick up, take there) or a tap.
        ScreenBox touch = screenBox(*drawn, hint.touching());
        out["touch"] = eng::Json::array({(touch.lo.x + touch.hi.x) / 2, (touch.lo.y + touch.hi.y) / 2});
        out["carry"] = !hint.Tools.empty() || !hint.Items.empty();
        out["carrying"] = hint.carrying();
    }
    record["hint"] = std::move(out);
}

}  // namespace

// ---- Hint ----

void Hint::awake() {
    if (!Hand) Hand = gameObject().child(0);
    if (!Hand) return;
    handRotation_ = Hand->localRotation();
    // Over everything in the room but what the finger holds (on a canvas the hand draws last
    // and a held tool after it).
    for (auto* sprite : Hand->getComponents<eng::SpriteRenderer>()) sprite->sortingOrder = WorldDrag::kHandOrder;
}

eng::GameObject* Hint::hand() const { return Hand ? Hand : gameObject().child(0); }

bool Hint::ready() const {
    if (!gameObject().activeInHierarchy()) return false;
    // A hand leaves with its target: one whose target is gone has nothing left to point at.
    if (hadTarget_ && !Target) return false;
    if (Target) {
        hadTarget_ = true;
        if (!Target->activeInHierarchy()) return false;
        if (Target->getComponent<eng::BoxCollider2D>() && !hasEnabledCollider(*Target)) return false;
        if (const auto* button = Target->getComponent<eng::Button>(); button && !button->clickable()) return false;
    }
    if (!Tools.empty()) {
        bool out = false;
        for (const eng::GameObject* tool : Tools) out = out || isOut(tool);
        if (!out) return false;
    }
    if (!Items.empty()) {
        const eng::GameObject* holding = held(world());
        bool something = false;
        for (const eng::GameObject* item : Items) something = something || isFree(item) || holds(holding, item);
        if (!something) return false;
    }
    return true;
}

Hint::Aim Hint::aim() const {
    const eng::Vec3 home = gameObject().position();
    const eng::GameObject* holding = held(world());
    if (!Tools.empty()) {
        const eng::GameObject* tool = nullptr;
        for (const eng::GameObject* t : Tools)
            if (isOut(t)) tool = t;
        if (!tool || holds(holding, tool)) return {home, home, tool != nullptr};
        return {grabPoint(*tool), home, false};
    }
    if (!Items.empty()) {
        auto destination = [&](std::size_t k) {
            const eng::GameObject* slot = k < ItemTargets.size() ? ItemTargets[k] : nullptr;
            return slot ? slot->position() : home;
        };
        for (std::size_t k = 0; k < Items.size(); ++k)
            if (holds(holding, Items[k])) return {destination(k), destination(k), true};
        for (std::size_t k = 0; k < Items.size(); ++k)
            if (isFree(Items[k])) return {grabPoint(*Items[k]), destination(k), false};
    }
    return {home, home, false};
}

void Hint::present(const Aim& aim, double time, bool nudging, double nudgeTime) {
    eng::GameObject* drawn = hand();
    if (!drawn) return;
    shown_ = true;
    touching_ = aim.from;
    carrying_ = aim.carrying;
    drawn->setActive(true);
    float bob = static_cast<float>(0.5 - 0.5 * std::cos(2 * kPi * time / kBobSeconds)) * Bob;
    eng::Vec3 point = aim.from;
    float scale = 1;
    if (nudging) {
        double cycle = std::fmod(nudgeTime, kGlideSeconds + kGlideRest);
        float t = static_cast<float>(std::min(1.0, cycle / kGlideSeconds));
        float eased = t * t * (3 - 2 * t);
        point = eng::lerp(aim.from, aim.to, eased);
        float pulse = static_cast<float>(std::abs(std::sin(kPi * nudgeTime / kBobSeconds)));
        scale = kNudgeScale + (aim.from == aim.to ? 0.2f * pulse : 0.0f);
    }
    drawn->setLocalScale({scale, scale, 1});
    // Pointing down from above the point, unless that leaves the top of the screen: then from
    // below, pointing up.
    eng::Vec3 above = point + Tip + eng::Vec3{0, bob, 0};
    bool fits = screenBox(*drawn, above).hi.y <= static_cast<float>(world().screen().height);
    drawn->setPosition(fits ? above : point - Tip - eng::Vec3{0, bob, 0});
    drawn->setLocalRotation(handRotation_ + (fits ? 0.0f : 180.0f));
}

void Hint::conceal() {
    shown_ = false;
    if (eng::GameObject* drawn = hand(); drawn && drawn->activeSelf()) drawn->setActive(false);
}

// ---- HintGuide ----

void HintGuide::awake() { instance_ = this; }

void HintGuide::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void HintGuide::glideFrom(eng::SceneTree& world, eng::Vec3 point) {
    HintGuide* guide = instance_;
    if (!guide || guide->destroyed() || &guide->world() != &world) return;
    guide->gliding_ = true;
    guide->glideFrom_ = point;
    guide->glideStart_ = world.time().time;
}

void HintGuide::lateUpdate() {
    bool covered = false;
    for (const eng::GameObject* overlay : Overlays) covered = covered || (overlay && overlay->activeInHierarchy());

    Hint* best = nullptr;
    if (!covered)
        for (Hint* hint : Hints)
            if (hint && !hint->destroyed() && hint->ready() && (!best || hint->Priority > best->Priority)) best = hint;
    for (Hint* hint : Hints)
        if (hint && hint != best && !hint->destroyed()) hint->conceal();

    const double now = world().time().time;
    if (best != current_) {
        current_ = best;
        idleSince_ = now;
    }
    if (!best) {
        nudging_ = false;
        return;
    }
    Hint::Aim aim = best->aim();
    if (aim.carrying != carrying_ || world().service<eng::Input>().pointerDown()) {
        carrying_ = aim.carrying;
        idleSince_ = now;
    }
    if (gliding_ && now - glideStart_ < kGlideSeconds + kGlideRest) {
        // One glide from where the child was to where the hint is about; the nudge waits.
        idleSince_ = now;
        nudging_ = false;
        best->present({glideFrom_, aim.from, aim.carrying}, now, true, now - glideStart_);
        return;
    }
    gliding_ = false;
    nudging_ = now - idleSince_ >= NudgeAfter;
    best->present(aim, now, nudging_, now - idleSince_ - NudgeAfter);
}

// ---- button actions ----

void ShowObject::Show() {
    if (Target) Target->setActive(true);
    else world().log().line("ShowObject on \"" + gameObject().path() + "\": no Target to show");
    SoundManager::playSound(Sfx::Click);
}

void ShowObject::Hide() {
    if (Target) Target->setActive(false);
    SoundManager::playSound(Sfx::Click);
}

void ShowObject::Toggle() {
    if (Target && Target->activeSelf()) Hide();
    else Show();
}

void OpenScene::Open() {
    SoundManager::playSound(Sfx::Click);
    if (Scene.empty()) {
        world().log().line("OpenScene on \"" + gameObject().path() + "\": no Scene to open");
        return;
    }
    world().loadScene(Scene);
}

// ---- Celebration ----

void Celebration::Play() {
    if (played_) return;
    played_ = true;
    if (Star) Star->setActive(true);
    if (Confetti) Confetti->play();
    SoundManager::playRandomWinSound();
    invoke(
        [this] {
            // The party goes as the room leads on, so its star is not left over the next screen.
            if (Star) Star->setActive(false);
            for (const eng::MethodBinding& binding : Then) binding.invoke();
        },
        Seconds);
}

// ---- wiggles ----

eng::Tween wiggle(eng::GameObject& object, float rest) {
    eng::GameObject* target = &object;
    return object.world()
        .service<eng::Tweens>()
        .value(object, 0, 1, 0.5f,
               [target, rest](float t) {
                   target->setLocalRotation(rest + static_cast<float>(9 * std::sin(t * 8 * kPi) * (1 - t)));
               })
        .ease(eng::Ease::Linear);
}

// ---- LockedCard ----

void LockedCard::onPointerClick(const eng::PointerEvent&) { Wiggle(); }

void LockedCard::Wiggle() {
    SoundManager::playSound(SoundIndex);
    eng::GameObject* card = Card ? Card : gameObject().parent();
    if (!card) return;
    world().service<eng::Tweens>().killTarget(*card);
    wiggle(*card, 0);
}

// ---- NewlyUnlocked ----

void NewlyUnlocked::start() {
    eng::Settings& settings = world().settings();
    if (Key.empty() || settings.getInt(Key) != Value) return;
    if (!SeenKey.empty() && settings.getInt(SeenKey) == 1) return;
    greeted_ = true;
    if (!SeenKey.empty()) settings.setInt(SeenKey, 1);
    if (Greeting) Greeting->setActive(true);
    SoundManager::playRandomWinSound();
    // A happy hop: up to 1.15 times and back, twice.
    eng::GameObject& card = gameObject();
    eng::Vec3 base = card.localScale();
    world().service<eng::Tweens>().value(card, 0, 1, 1.2f, [&card, base](float t) {
        float hop = 1 + 0.15f * static_cast<float>(std::abs(std::sin(t * 2 * kPi)));
        card.setLocalScale({base.x * hop, base.y * hop, base.z});
    }).ease(eng::Ease::Linear);
}

// ---- registration ----

void registerChildPlayTypes(eng::TypeRegistry& types) {
    types.add<Hint>("Hint")
        .field("Tools", &Hint::Tools)
        .field("Items", &Hint::Items)
        .field("ItemTargets", &Hint::ItemTargets)
        .field("Target", &Hint::Target)
        .field("Hand", &Hint::Hand)
        .field("Tip", &Hint::Tip)
        .field("Bob", &Hint::Bob)
        .field("Priority", &Hint::Priority)
        .dump(dumpHint);

    types.add<HintGuide>("HintGuide")
        .onePerScene()
        .field("Hints", &HintGuide::Hints)
        .field("Overlays", &HintGuide::Overlays)
        .field("NudgeAfter", &HintGuide::NudgeAfter)
        .dump([](const HintGuide& guide, eng::Json& record) {
            record["hintGuide"] = {{"current", guide.current() ? guide.current()->gameObject().path() : ""},
                                   {"nudging", guide.nudging()}};
        });

    types.add<ShowObject>("ShowObject")
        .referencesRequired()
        .field("Target", &ShowObject::Target)
        .method("Show", &ShowObject::Show)
        .method("Hide", &ShowObject::Hide)
        .method("Toggle", &ShowObject::Toggle);

    types.add<OpenScene>("OpenScene").field("Scene", &OpenScene::Scene).method("Open", &OpenScene::Open);

    eng::TypeRegistry* registry = &types;
    types.add<Celebration>("Celebration")
        .field("Confetti", &Celebration::Confetti)
        .field("Star", &Celebration::Star)
        .field("Seconds", &Celebration::Seconds)
        .custom(
            "Then", eng::kBindingListKind,
            [registry](const eng::Json& v, eng::CheckContext& ctx) { eng::checkBindingList(v, ctx, *registry); },
            [](Celebration& c, const eng::Json& v, eng::ReadContext& ctx) { c.Then = eng::readBindingList(v, ctx); })
        .method("Play", &Celebration::Play);

    types.add<LockedCard>("LockedCard")
        .field("Card", &LockedCard::Card)
        .field("SoundIndex", &LockedCard::SoundIndex)
        .method("Wiggle", &LockedCard::Wiggle);

    types.add<NewlyUnlocked>("NewlyUnlocked")
        .field("Key", &NewlyUnlocked::Key)
        .field("Value", &NewlyUnlocked::Value)
        .field("SeenKey", &NewlyUnlocked::SeenKey)
        .field("Greeting", &NewlyUnlocked::Greeting);
}

}  // namespace game
