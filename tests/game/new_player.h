// A new player who has never seen a walkthrough: it looks only at the one hand on the screen.
// Where a plain hand points, it taps; where a hand points at a tool or an item, it presses
// there, then follows the hand with the finger down, resting wherever the hand rests. It plays
// in-process on a real scene through the real input path, one frame at a time, so that a room
// test can ask whether the hints alone lead a child through it.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/shell/child_play.h"

namespace test {

class NewPlayer {
public:
    static constexpr float kFrame = 1.0f / 60;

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
            act(*hint);
        } else {
            if (down_) lift();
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
        const eng::Vec2 at = onScreen(hint, aim.from);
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
        const eng::Vec2 to = at - finger_;
        const float distance = std::hypot(to.x, to.y);
        constexpr float kStep = 2000 * kFrame;
        finger_ = distance <= kStep ? at : finger_ + to * (kStep / distance);
        push(eng::PointerAction::Kind::Move, finger_);
    }
    void lift() {
        push(eng::PointerAction::Kind::Up, finger_);
        down_ = false;
    }
    void push(eng::PointerAction::Kind kind, eng::Vec2 at) { world_.input().push({kind, at}); }

    eng::World& world_;
    bool down_ = false;
    eng::Vec2 finger_{};
    float wait_ = 0;
    double noHandFor_ = 0;
    double longestWithoutHand_ = 0;
};

}  // namespace test
