// The World runs one game: the scene tree (engine/core/scene_tree.h) together with the
// subsystems that act on it, physics, tweens, input, assets, audio and web requests. It owns them, offers each
// to the tree's components as a service, and runs their phases inside the tree's frame:
//   pointer input first; in each fixed step the held object's drag, fixedUpdate, then
//   physics; tweens after routines.
#pragma once
#include <memory>

#include "engine/core/scene_tree.h"

namespace eng {

class Physics;
class Tweens;
class Input;
class Assets;
class Audio;
class Web;

class World : public SceneTree {
public:
    World();
    ~World() override;

    Physics& physics() { return *physics_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Assets& assets() { return *assets_; }
    Audio& audio() { return *audio_; }
    Web& web() { return *web_; }

protected:
    void stepPhysics(float fixedDelta) override;
    void dispatchInput() override;
    void followFinger(float t) override;
    void updateTweens(float dt) override;

private:
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Web> web_;
};

}  // namespace eng
