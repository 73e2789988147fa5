// A new player who has never seen a walkthrough: it looks only at the one hand on the screen.
// Where a plain hand points, it taps; where a hand points at a tool or an item, it presses
// there, and then follows the hand with the finger down, resting wherever the hand rests.
// It plays a real room scene in-process through the real input path, one frame at a time.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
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

class NewPlayer {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kKeepWorking = 3;  // seconds

    explicit NewPlayer(eng::World& world) : world_(world) {}

    // The hand the screen shows, if any.
    game::Hint* shownHint() {
        game::Hint* found = nullptr;
        world_.forEachObject([&](eng::GameObject& o) {
            if (auto* guide = o.getComponent<game::HintGuide>(); guide && guide->isActiveAndEnabled()) found = guide->current();
        });
        return found && found->shown() ? found : nullptr;
    }

    // One frame: look at the hand, act on it, let the game run.
    void frame() {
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

    double longestWithoutHand() const { return longestWithoutHand_; }

private:
    eng::Vec2 onScreen(const game::Hint& hint, eng::Vec3 point) {
        if (const eng::Canvas* canvas = eng::canvasOf(*hint.hand())) return eng::canvasToScreen(*canvas, point);
        return eng::Camera::main->worldToScreenPoint(point).xy();
    }

    void act(game::Hint& hint) {
        const game::Hint::Aim aim = hint.aim();
        eng::Vec2 at = onScreen(hint, aim.from);
        const bool carry = !hint.Tools.empty() || !hint.Items.empty();
        if (!carry) {  // a button: tap it, and give it a moment
            if (down_) lift();
            push(eng::PointerAction::Kind::Down, at);
            world_.step(kFrame);
            push(eng::PointerAction::Kind::Up, at);
            wait_ = 0.8f;
            return;
        }
        if (!down_ || !aim.carrying) {  // pick up what the hand shows
            if (down_) lift();
            push(eng::PointerAction::Kind::Down, at);
            down_ = true;
            finger_ = at;
            return;
        }
        // Carrying: follow the hand, a quick but human stroke (about 2000 px a second).
        eng::Vec2 to = at - finger_;
        float distance = std::hypot(to.x, to.y);
        constexpr float kStep = 2000 * kFrame;
        finger_ = distance <= kStep ? at : finger_ + to * (kStep / distance);
        push(eng::PointerAction::Kind::Move, finger_);
    }
    void lift() {
        push(eng::PointerAction::Kind::Up, finger_);
        down_ = false;
        heldWithoutHand_ = 0;
    }
    void push(eng::PointerAction::Kind kind, eng::Vec2 at) { world_.input().push({kind, at}); }

    eng::World& world_;
    bool down_ = false;
    eng::Vec2 finger_{};
    float wait_ = 0;
    double noHandFor_ = 0;
    double longestWithoutHand_ = 0;
    float heldWithoutHand_ = 0;
};

}  // namespace test
