// A new player who has never seen a walkthrough: a small child who looks only at the one hand
// on the screen. Where a plain hand points, it taps, a few pixels off, and now and then taps
// again quickly; where a hand points at a tool, it presses anywhere on the tool's picture, and
// where it points at an item, by the fingertip; then it follows the hand with the finger down,
// mostly at a quick but human pace and sometimes in a fast sweep, resting wherever the hand
// rests. Everything random comes from its seed. It plays a real room scene in-process through
// the real input path, one frame at a time.
//
// Before following the hand it can play at random for a while (tapping and dragging anywhere
// but on the room buttons), as a child tries things out first.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/dump.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/register.h"
#include "game/shell/child_play.h"

namespace test {

// Loads `scene` from the game's content into `world`, with every game type and the scene list.
inline ::testing::AssertionResult loadContentScene(eng::World& world, const std::string& scene) {
    world.log().setEcho(false);
    world.setContentDir(TH_CONTENT_DIR);
    game::registerGameTypes(world.types());
    std::vector<std::string> scenes;
    std::string error;
    if (!eng::readSceneList(TH_CONTENT_DIR, scenes, error)) return ::testing::AssertionFailure() << error;
    world.setSceneList(scenes);
    world.setSceneSource(std::make_unique<eng::SceneLoader>());
    if (!world.loadSceneNow(scene)) return ::testing::AssertionFailure() << world.fatalError();
    return ::testing::AssertionSuccess();
}

// A rectangle on screen, as the state dump gives it.
struct ScreenArea {
    eng::Vec2 lo, hi;
    bool contains(eng::Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
};

// Where `object`'s picture is drawn on screen, if it draws one.
inline std::optional<ScreenArea> pictureOnScreen(eng::World& world, const eng::GameObject& object) {
    eng::Json record = eng::Json::object();
    eng::addScreenRects(world.input(), object, record);
    if (!record.contains("screen") || !record["screen"].is_array()) return std::nullopt;
    const eng::Json& r = record["screen"];
    return ScreenArea{{r[0].get<float>(), r[1].get<float>()}, {r[2].get<float>(), r[3].get<float>()}};
}

class NewPlayer {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kKeepWorking = 3;  // seconds
    static constexpr float kOff = 6;          // how far off the fingertip a press lands, at most (pixels)
    static constexpr float kStroke = 2000;    // a quick but human stroke, pixels a second
    static constexpr float kSweep = 6000;     // a fast sweep

    NewPlayer(eng::World& world, unsigned seed) : world_(world), random_(seed) {}

    // The hand the screen shows, if any.
    game::Hint* shownHint() {
        // Every scene's guide is the root object "HintGuide"; a scene without one is searched.
        game::HintGuide* guide = nullptr;
        if (eng::GameObject* root = world_.find("HintGuide")) guide = root->getComponent<game::HintGuide>();
        if (!guide)
            world_.forEachObject([&](eng::GameObject& o) {
                if (auto* g = o.getComponent<game::HintGuide>(); g && g->isActiveAndEnabled()) guide = g;
            });
        game::Hint* found = guide && guide->isActiveAndEnabled() ? guide->current() : nullptr;
        return found && found->shown() ? found : nullptr;
    }

    // One frame: look at the hand, act on it, let the game run.
    void frame() {
        // A tool the finger went down on is taken when it is held, or already put to work and
        // gone (a glove that takes a branch at once).
        if (down_ && pressedTool_ && (holds(*pressedTool_) || !pressedTool_->activeInHierarchy())) picked_ = true;
        if (wait_ > 0) {
            wait_ -= kFrame;
        } else if (game::Hint* hint = shownHint()) {
            noHandFor_ = 0;
            heldWithoutHand_ = 0;
            act(*hint);
        } else {
            // A hand that goes while something is worked (a spray on the glass) is waited out
            // with the finger down for a moment, as a child would keep going; then it lifts.
            if (down_ && (heldWithoutHand_ += kFrame) > kKeepWorking) lift();
            noHandFor_ += kFrame;
            longestWithoutHand_ = std::max(longestWithoutHand_, noHandFor_);
        }
        world_.step(kFrame);
    }

    // `seconds` of trying things out: taps anywhere, and drags, often of whatever tool or
    // item the hand shows, to anywhere, never on one of `keepOff` (the room buttons: leaving
    // is not playing). The finger is up at the end.
    void playAtRandom(double seconds, const std::vector<std::string>& keepOff) {
        const double end = world_.time().time + seconds;
        while (world_.time().time < end) {
            eng::Vec2 from = somewhere(keepOff);
            if (game::Hint* hint = shownHint(); hint && chance(0.5f)) from = pressPoint(*hint);
            if (insideAny(from, keepOff)) continue;
            push(eng::PointerAction::Kind::Down, from);
            finger_ = from;
            if (chance(0.4f)) {  // a tap
                world_.step(kFrame);
                push(eng::PointerAction::Kind::Up, from);
            } else {  // a drag to somewhere, fast or slow, and a rest there
                eng::Vec2 to = somewhere(keepOff);
                int frames = 6 + static_cast<int>(between(0, 90));
                for (int f = 1; f <= frames; ++f) {
                    world_.step(kFrame);
                    push(eng::PointerAction::Kind::Move, from + (to - from) * (static_cast<float>(f) / frames));
                }
                for (int f = static_cast<int>(between(0, 60)); f > 0; --f) world_.step(kFrame);
                push(eng::PointerAction::Kind::Up, to);
            }
            for (int f = 1 + static_cast<int>(between(0, 40)); f > 0; --f) world_.step(kFrame);
        }
        down_ = false;
    }

    // What the child looks at now: the shown hand's path, or that there is none.
    std::string looksAt() {
        game::Hint* hint = shownHint();
        return hint ? "the hand " + hint->gameObject().path() : std::string("no hand");
    }
    double longestWithoutHand() const { return longestWithoutHand_; }
    // Presses on a tool's picture that did not pick it up, and where the first one was.
    int missedPickUps() const { return missedPickUps_; }
    const std::string& firstMiss() const { return firstMiss_; }

private:
    bool chance(float p) { return std::uniform_real_distribution<float>(0, 1)(random_) < p; }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    eng::Vec2 nearby(eng::Vec2 at) { return at + eng::Vec2{between(-kOff, kOff), between(-kOff, kOff)}; }

    eng::Vec2 somewhere(const std::vector<std::string>& keepOff) {
        const auto& screen = world_.screen();
        for (;;) {
            eng::Vec2 p{between(0, static_cast<float>(screen.width)), between(0, static_cast<float>(screen.height))};
            if (!insideAny(p, keepOff)) return p;
        }
    }
    bool insideAny(eng::Vec2 p, const std::vector<std::string>& names) {
        bool inside = false;
        world_.forEachObject([&](eng::GameObject& o) {
            if (inside || std::find(names.begin(), names.end(), o.name()) == names.end()) return;
            if (auto area = pictureOnScreen(world_, o)) inside = area->contains(p);
        });
        return inside;
    }

    eng::Vec2 onScreen(const game::Hint& hint, eng::Vec3 point) {
        if (const eng::Canvas* canvas = eng::canvasOf(*hint.hand())) return eng::canvasToScreen(*canvas, point);
        return eng::Camera::main->worldToScreenPoint(point).xy();
    }

    // The tool the hand asks to pick up (the last of its tools that is out), if it asks for one.
    static const eng::GameObject* toolOf(const game::Hint& hint) {
        const eng::GameObject* tool = nullptr;
        for (const eng::GameObject* t : hint.Tools)
            if (t && t->activeInHierarchy()) tool = t;
        return tool;
    }

    // Where a press for this hand lands: anywhere on the tool's picture (a little inside its
    // edge), or by the hand's fingertip.
    eng::Vec2 pressPoint(const game::Hint& hint) {
        if (const eng::GameObject* tool = toolOf(hint); tool && !hint.carrying())
            if (auto area = pictureOnScreen(world_, *tool)) {
                eng::Vec2 inset = (area->hi - area->lo) * 0.1f;
                return {between(area->lo.x + inset.x, area->hi.x - inset.x), between(area->lo.y + inset.y, area->hi.y - inset.y)};
            }
        return nearby(onScreen(hint, hint.touching()));
    }

    void act(game::Hint& hint) {
        const bool carry = !hint.Tools.empty() || !hint.Items.empty();
        if (!carry) {  // a button: tap it, now and then twice or three times quickly; then a moment
            if (down_) lift();
            eng::Vec2 at = pressPoint(hint);
            int taps = chance(0.3f) ? 2 + static_cast<int>(between(0, 2)) : 1;
            for (int k = 0; k < taps; ++k) {
                if (k > 0)
                    for (int f = static_cast<int>(between(0.2f, 0.45f) / kFrame); f > 1; --f) world_.step(kFrame);
                push(eng::PointerAction::Kind::Down, at);
                world_.step(kFrame);
                push(eng::PointerAction::Kind::Up, at);
            }
            wait_ = 0.8f;
            return;
        }
        if (!hint.carrying()) {  // pick up what the hand shows
            if (down_) {
                lift();
                if (pressedTool_ && !picked_) {  // the press took nothing: a child looks again, then tries again
                    if (missedPickUps_++ == 0) firstMiss_ = pressedTool_->path();
                    wait_ = 0.3f;
                    pressedTool_ = nullptr;
                    return;
                }
            }
            finger_ = pressPoint(hint);
            pressedTool_ = toolOf(hint);
            picked_ = false;
            push(eng::PointerAction::Kind::Down, finger_);
            down_ = true;
            off_ = {between(-kOff, kOff), between(-kOff, kOff)};
            speed_ = chance(0.25f) ? kSweep : kStroke;
            return;
        }
        picked_ = true;
        if (pressedTool_ && !following(*pressedTool_)) {  // held, but it stays behind: let go, try again
            if (missedPickUps_++ == 0) firstMiss_ = pressedTool_->path();
            lift();
            pressedTool_ = nullptr;
            wait_ = 0.3f;
            return;
        }
        // Carrying: follow the hand's fingertip, a few pixels off.
        eng::Vec2 at = onScreen(hint, hint.touching()) + off_;
        eng::Vec2 to = at - finger_;
        float distance = std::hypot(to.x, to.y);
        const float step = speed_ * kFrame;
        finger_ = distance <= step ? at : finger_ + to * (step / distance);
        push(eng::PointerAction::Kind::Move, finger_);
    }
    bool holds(const eng::GameObject& tool) {
        const eng::GameObject* held = world_.input().pointerDown() ? world_.input().worldPressTarget() : nullptr;
        return held && (held == &tool || tool.isAncestorOf(*held) || held->isAncestorOf(tool));
    }
    // Whether a tool comes with the finger: the finger is on its picture, or close by (its
    // working end sits a little off the fingertip).
    bool following(const eng::GameObject& tool) {
        constexpr float kNear = 60;
        auto area = pictureOnScreen(world_, tool);
        return !area || ScreenArea{area->lo - eng::Vec2{kNear, kNear}, area->hi + eng::Vec2{kNear, kNear}}.contains(finger_);
    }
    void lift() {
        push(eng::PointerAction::Kind::Up, finger_);
        down_ = false;
        heldWithoutHand_ = 0;
    }
    void push(eng::PointerAction::Kind kind, eng::Vec2 at) { world_.input().push({kind, at}); }

    eng::World& world_;
    std::mt19937 random_;
    bool down_ = false;
    eng::Vec2 finger_{};
    eng::Vec2 off_{};
    float speed_ = kStroke;
    const eng::GameObject* pressedTool_ = nullptr;  // the tool the finger went down on
    bool picked_ = false;                            // and whether it came up with the finger
    float wait_ = 0;
    double noHandFor_ = 0;
    double longestWithoutHand_ = 0;
    float heldWithoutHand_ = 0;
    int missedPickUps_ = 0;
    std::string firstMiss_;
};

}  // namespace test
