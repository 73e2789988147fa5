// What every room needs so that a child who cannot read can play it on their own, as small
// components the scene data puts together (see docs/child-play.md for the recipe):
//
//   Hint           a pointing hand over one thing to do. It knows what a child must do first:
//                  pick up a tool (Tools) or an item (Items), then take it to the target. The
//                  room's code brings the hint out (shows its object); the hand on it is drawn
//                  only while its HintGuide chooses it (docs/child-play.md: who decides).
//   HintGuide      one per scene: of all the hints that could show, shows exactly one (the
//                  highest Priority, then the earliest in its list), none while a dialog or an
//                  overlay is open, and nudges it when nothing has happened for a few seconds.
//   ShowObject     button actions that show or hide an object (a dialog, a panel).
//   OpenScene      a button action that opens a scene by name (a way back to the menu).
//   Celebration    the end of a room: confetti, a happy sound and a star, then its binding.
//   LockedCard     on the cover of a locked card: a tap wiggles the card with a soft sound.
//   NewlyUnlocked  on a card: greets the child the first time its room is found unlocked.
//
// None of them knows a room: they work on the objects and bindings the scene gives them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

#include "engine/tween/tween.h"
#include "game/shell/sound_manager.h"

namespace eng {
class ParticleSystem;
}

namespace game {

// A shake that dies away about `rest`, the rotation it comes back to: four swings in half a second.
eng::Tween wiggle(eng::GameObject& object, float rest);

class Hint : public eng::Component {
public:
    // Tools that do this hint's job (a spray, then a sponge, on the same spots). While one of
    // them is out, the hand points at it until it is picked up, then at this hint's place;
    // while none is out the hint waits. The last one out in the list is the one meant.
    std::vector<eng::GameObject*> Tools;
    // Loose items for this hint's place (rubbish for a bin): the hand points at the first one
    // still free (active, with its collider on), and, while one is held, at ItemTargets[k] (its
    // own slot) or else at this hint's place. The hint waits when no item is free.
    std::vector<eng::GameObject*> Items;
    std::vector<eng::GameObject*> ItemTargets;
    // What the hint is about: it waits while this is hidden, its collider is off or its button
    // does not click.
    eng::GameObject* Target = nullptr;
    // The drawn hand (a child); this component moves it. The first child when not set.
    eng::GameObject* Hand = nullptr;
    // Where the hand's centre sits from the point it touches (its fingertip offset), pointing
    // down; near the top of the screen the hand turns round and sits below the point instead.
    eng::Vec3 Tip{};
    float Bob = 0.18f;  // how high the hand bobs, in its own units (world units or canvas pixels)
    int Priority = 0;

    void awake() override;

    // Whether the room has this hint out and there is something to do for it now.
    bool ready() const;
    // Where the hand should touch now, and where a nudge glides it to (the same when the
    // child has nothing to carry).
    struct Aim {
        eng::Vec3 from;
        eng::Vec3 to;
        bool carrying = false;  // something is held for this hint
    };
    Aim aim() const;

    // Draws the hand at `aim` with its bob, or, when nudging (for `nudgeTime` seconds so far),
    // gliding from aim.from to aim.to and bigger.
    void present(const Aim& aim, double time, bool nudging, double nudgeTime);
    void conceal();
    bool shown() const { return shown_; }
    eng::Vec3 touching() const { return touching_; }  // the point the hand was last drawn at
    bool carrying() const { return carrying_; }       // and whether the finger held its tool then

    eng::GameObject* hand() const;

private:
    bool shown_ = false;
    eng::Vec3 touching_{};
    bool carrying_ = false;
    float handRotation_ = 0;  // as authored; turned half round when the hand points up
    mutable bool hadTarget_ = false;  // a Target was seen, so its going takes the hand with it
};

class HintGuide : public eng::Component {
public:
    std::vector<Hint*> Hints;
    // While any of these shows, no hint is drawn (dialogs, panels, loading screens).
    std::vector<eng::GameObject*> Overlays;
    float NudgeAfter = 4;  // seconds without progress before the shown hint nudges

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

    Hint* current() const { return current_; }
    bool nudging() const { return nudging_; }

    // Glides the hand once from `point` (in the space of the thing touched there, as the
    // hints' own points) to what the current hint is about: a child touched the wrong thing.
    // Nothing happens without a guide in that world or a hint shown.
    static void glideFrom(eng::SceneTree& world, eng::Vec3 point);

private:
    static inline HintGuide* instance_ = nullptr;
    bool gliding_ = false;
    eng::Vec3 glideFrom_{};
    double glideStart_ = 0;

    Hint* current_ = nullptr;
    bool carrying_ = false;
    double idleSince_ = 0;
    bool nudging_ = false;
};

class ShowObject : public eng::Component {
public:
    eng::GameObject* Target = nullptr;

    void Show();
    void Hide();
    void Toggle();  // Show when hidden, Hide when shown: a fold's menu button
};

class OpenScene : public eng::Component {
public:
    std::string Scene;

    void Open();
};

class Celebration : public eng::Component {
public:
    eng::ParticleSystem* Confetti = nullptr;
    eng::GameObject* Star = nullptr;  // shown (its authored tweens make it pop and glow)
    float Seconds = 2.5f;             // how long the party lasts before Then
    std::vector<eng::MethodBinding> Then;

    void Play();  // once; later calls are ignored
    bool played() const { return played_; }

private:
    bool played_ = false;
};

class LockedCard : public eng::Component {
public:
    eng::GameObject* Card = nullptr;  // what wiggles; the parent when not set
    int SoundIndex = Sfx::ChimeSoft;  // of the sound manager's Sound list

    void onPointerClick(const eng::PointerEvent&) override;
    void Wiggle();
};

class NewlyUnlocked : public eng::Component {
public:
    std::string Key;      // the progress key that unlocks the card's room
    int Value = 0;        // its unlocking value
    std::string SeenKey;  // remembers that the child has been greeted
    eng::GameObject* Greeting = nullptr;  // shown with the greeting

    void start() override;
    bool greeted() const { return greeted_; }

private:
    bool greeted_ = false;
};

void registerChildPlayTypes(eng::TypeRegistry& types);

}  // namespace game
