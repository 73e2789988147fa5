// Audio: clips from WAV files and the sources that play them. With an audio device (a window
// on a machine with sound) sources play through SDL_mixer; without one (headless, or no sound
// device) the same sources run on a simulated clock, so "is playing" stays true for a clip's
// length either way and game logic behaves the same in tests and in play.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World;

class AudioClip {
public:
    std::string name;
    float length = 0;          // seconds
    void* chunk = nullptr;     // the mixer's sample data when a device is open
};

class Audio {
public:
    explicit Audio(World& world);
    ~Audio();

    // Opens the sound device; false (and simulated sound) when there is none.
    bool openDevice();
    bool hasDevice() const { return device_; }
    // "click" loads <content>/build/sounds/click.wav once; nullptr if it does not exist.
    AudioClip* clip(const std::string& name);
    bool clipExists(const std::string& name) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    World& world_;
    bool device_ = false;
    std::unique_ptr<Impl> impl_;
};

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void play();                      // the source's clip, from the start
    void playOneShot(AudioClip* clip);// layered over whatever plays
    void stop();                      // everything this source plays
    bool isPlaying() const;           // the clip or any one-shot still sounding

    void onEnable() override;
    void onDisable() override;
    void onDetach() override;

    struct State;
    std::shared_ptr<State> state;
};

void registerAudioTypes(class TypeRegistry& types);

}  // namespace eng
