// Audio: clips from Ogg Vorbis (or WAV) files and the sources that play them. With an audio device (a window
// on a machine with sound) sources play through SDL_mixer; without one (headless, or no sound
// device) nothing is heard. Either way "is playing" is answered by one clock, the real time of
// the frame and the clip's length read from its file's headers, so game logic that waits for a
// sound to end behaves the same in tests and in play.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class SceneTree;

class AudioClip {
public:
    std::string name;
    float length = 0;          // seconds, from the file's headers (0 while the file is on its way)
    void* chunk = nullptr;     // the mixer's sample data when a device is open (loaded on first play)
    bool arriving = false;     // named before its file arrived; silent until it has
};

// One sound a source has started: when it ends on the frame clock, and the mixer channel it
// went to (-1 when simulated or when every channel was busy).
struct Voice {
    double endsAt = 0;         // unscaled seconds; ignored for a loop
    bool loop = false;
    int channel = -1;
    std::uint64_t token = 0;   // which start of the channel this is, so a reused channel is left alone
};

// One sound the game asked for and that started (or a loop that was stopped), in the order
// they happened: the state dump lists them so that tests can check what a player heard.
struct SoundEvent {
    enum class Kind { OneShot, LoopStart, LoopStop, MusicStart, MusicStop };
    double time = 0;     // game seconds
    Kind kind = Kind::OneShot;
    std::string clip;
    int index = -1;      // the index the caller asked for (a list entry, a tool loop), -1 for none
};
const char* soundEventKindName(SoundEvent::Kind kind);  // "one-shot", "loop start", ...

class Audio {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;

    explicit Audio(SceneTree& world);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device; false (and simulated sound) when there is none.
    bool openDevice();
    bool hasDevice() const { return device_; }
    // Pauses or resumes everything the mixer plays (the window lost or regained focus).
    void setPaused(bool paused);
    // "click" loads <content>/build/sounds/click.ogg (or click.wav) once; nullptr if neither exists.
    AudioClip* clip(const std::string& name);
    // Whether the clip's file is there, or on its way (see expectLateFiles).
    bool clipExists(const std::string& name) const;
    std::string clipPath(const std::string& name) const;

    // In the browser a sound's file may arrive after the scene that names it (the page fetches
    // it after the first frame); `onTheWay(path)` says whether a missing file is coming. Such a
    // clip is silent until filesArrived() finds its file; a loop sounding by then starts.
    void expectLateFiles(std::function<bool(const std::string& path)> onTheWay);
    void filesArrived();

    // The clock sources are measured on: real seconds, stamped once a frame.
    double now() const;
    // Used by AudioSource: starts a clip on a free mixer channel (when there is a device).
    Voice start(AudioClip& clip, bool loop, float volume);
    void halt(const Voice& voice);
    // A loop started before the device opened (the first scene starts before the window), or
    // before its file arrived, goes on the mixer when it can; these calls keep the list of
    // loops that are sounding.
    void loopStarted(class AudioSource& source);
    void loopStopped(class AudioSource& source);
    // The clips the mixer is sounding now (not paused), by channel; empty without a device.
    std::vector<std::string> heardClips() const;

    // The run's sound events, oldest first; the oldest are let go beyond kMaxEvents.
    static constexpr std::size_t kMaxEvents = 20000;
    void record(SoundEvent::Kind kind, const AudioClip& clip, int index);
    const std::vector<SoundEvent>& events() const { return events_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    bool fileThere(const std::string& name) const;
    bool fileComing(const std::string& name) const;
    // A clip named before its file arrived: true once the file is there (its length read).
    bool settle(AudioClip& clip);

    SceneTree& world_;
    bool device_ = false;
    bool paused_ = false;
    std::vector<SoundEvent> events_;
    std::unique_ptr<Impl> impl_;
};

// The length in seconds of a PCM WAV file, read from its header; false (with a reason) when
// the file is missing or is not a WAV file this game can play.
bool readWavLength(const std::string& path, float& seconds, std::string& error);
// The same for an Ogg Vorbis file: its sample rate over the last page's sample position.
bool readOggLength(const std::string& path, float& seconds, std::string& error);

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    bool music = false;               // its sound events are the music's ("music start", "music stop")

    // `index` is only told to the sound events: which entry the caller asked for.
    void play(int index = -1);                        // the source's clip, from the start
    void playOneShot(AudioClip* clip, int index = -1);// layered over whatever plays
    void stop();                      // everything this source plays
    bool isPlaying() const;           // the clip or any one-shot still sounding

    void onEnable() override;
    void onDisable() override;
    void onDetach() override;

    // The device has just opened, or a clip's file has arrived: a loop that is sounding but not
    // on the mixer starts there (no new event).
    void onMixerReady();

private:
    Voice main_;                      // what play() started
    bool mainPlaying_ = false;
    int mainIndex_ = -1;
    std::vector<Voice> oneShots_;     // finished ones are dropped when the next one starts
};

void registerAudioTypes(class TypeRegistry& types);

}  // namespace eng
