// A new player who has never seen the walkthrough: it looks only at the one hand on the screen.
// Where a plain hand points, it taps; where a hand points at a tool or an item, it presses
// there, and then follows the hand with the finger down, resting wherever the hand rests.
// Played in-process on the real kitchen scene through the real input path, it must reach the
// selection with the bedroom unlocked, and never wait long for a hand to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/loader.h"
#include "engine/ui/canvas.h"
#include "game/register.h"
#include "game/shell/child_play.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class NewPlayer {
public:
    explicit NewPlayer(eng::World& world) : world_(world) {}

    // The hand the screen shows, if any.
    game::Hint* shownHint() {
        game::Hint* found = nullptr;
        world_.forEachObject([&](eng::GameObject& o) {
            if (auto* guide = o.getComponent<game::HintGuide>(); guide && guide->isActiveAndEnabled()) found = guide->current();
        });
        return found && found->shown() ? found : nullptr;
    }

    eng::Vec2 onScreen(const game::Hint& hint) {
        const eng::GameObject* hand = hint.hand();
        if (const eng::Canvas* canvas = eng::canvasOf(*hand)) return eng::canvasToScreen(*canvas, hint.touching());
        return eng::Camera::main->worldToScreenPoint(hint.touching()).xy();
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
    void act(game::Hint& hint) {
        eng::Vec2 at = onScreen(hint);
        const bool carry = !hint.Tools.empty() || !hint.Items.empty();
        if (!carry) {  // a button: tap it, and give it a moment
            if (down_) lift();
            push(eng::PointerAction::Kind::Down, at);
            world_.step(kFrame);
            push(eng::PointerAction::Kind::Up, at);
            wait_ = 0.8f;
            return;
        }
        if (!down_ || !hint.carrying()) {  // pick up what the hand shows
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
    }
    void push(eng::PointerAction::Kind kind, eng::Vec2 at) { world_.input().push({kind, at}); }

    eng::World& world_;
    bool down_ = false;
    eng::Vec2 finger_{};
    float wait_ = 0;
    double noHandFor_ = 0;
    double longestWithoutHand_ = 0;
};

}  // namespace

TEST(KitchenNewPlayer, FollowingOnlyTheHandFinishesTheKitchen) {
    eng::World world;
    world.log().setEcho(false);
    world.setContentDir(TH_CONTENT_DIR);
    game::registerGameTypes(world.types());
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(eng::readSceneList(TH_CONTENT_DIR, scenes, error)) << error;
    world.setSceneList(scenes);
    world.setSceneSource(std::make_unique<eng::SceneLoader>());
    ASSERT_TRUE(world.loadSceneNow("Kitchen")) << world.fatalError();

    NewPlayer player(world);
    constexpr double kPatience = 600;  // game seconds; the walkthrough needs about 170
    while (world.sceneName() == "Kitchen" && world.time().time < kPatience) player.frame();

    EXPECT_EQ(world.sceneName(), "Selection") << "stuck in the kitchen after " << world.time().time << " s";
    EXPECT_EQ(world.settings().getInt("Bedroom"), 1);
    // The longest stretch without a hand is a tool gliding away while the next one waits.
    EXPECT_LT(player.longestWithoutHand(), 8) << "a child would not know what to do";
}
