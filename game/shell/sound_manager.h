// Sound in the game goes through three components.
//
// SoundManager (one per scene, reached through SoundManager::instance) plays one-shot clips by
// index from three arrays on its own audio source, and carries six child objects whose looping
// sources are the tool loops:
//   0 web brush on a web          3 scrub, broom or brush on dirt
//   1 spray bottle or shower      4 cleaning machine on mud or garbage
//   2 sponge, towel, cleaner      5 paint brush on a paint patch
// Every one-shot reads "GameSounds" when it plays: any value but 0 silences it, so a parent's
// choice holds in every scene. Tool loops ignore that key: a child hears the tool working.
//
// BGsoundController keeps the music object (its own looping source) alive across scene loads;
// the first one wins and later ones are left alone. A stored "BGSound" = 1 silences the music
// as soon as the game starts.
//
// SettingPanel holds the music and game-sound switches of the menus and rooms; 1 means off.
//
// An index past an array's end is logged with the array's name and skipped.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace game {

// The one-shot clips of SoundManager::Sound by index, as content/sounds.json lists them (its
// "Sound" list, by clip name). Scenes and walkthroughs rely on these numbers: a new clip goes
// at the end of the list with its name here, and no number ever changes.
namespace Sfx {
inline constexpr int Click = 0;         // click
inline constexpr int Bloop = 1;         // bloop
inline constexpr int Whoosh = 2;        // whoosh
inline constexpr int ChimeSoft = 3;     // chime_soft: a gentle "not this one"
inline constexpr int ChimeUp = 4;       // chime_up
inline constexpr int ChimeDown = 5;     // chime_down
inline constexpr int AirPuff = 6;       // air_puff
inline constexpr int ChimeBright = 7;   // chime_bright
inline constexpr int RoomStart = 8;     // room_start
inline constexpr int WebSwish = 9;      // web_swish
inline constexpr int AirWhirr = 10;     // air_whirr
inline constexpr int MachineDone = 11;  // machine_done
inline constexpr int ItemPop = 12;      // item_pop
inline constexpr int ItemsDone = 13;    // items_done
inline constexpr int FridgeDoor = 14;   // fridge_door
inline constexpr int TreeCrack = 15;    // tree_crack
inline constexpr int GlassShine = 16;   // glass_shine
inline constexpr int FishSplash = 17;   // fish_splash
}  // namespace Sfx

class SoundManager : public eng::Component {
public:
    static SoundManager* instance;  // the manager that woke last; cleared when it goes

    std::vector<eng::AudioClip*> Sound;      // fixed indices, at least 18 entries
    std::vector<eng::AudioClip*> WinSound;   // always picked at random
    std::vector<eng::AudioClip*> ToolSound;  // always picked at random
    eng::AudioSource* audioSource = nullptr; // the one-shot source on this object

    void awake() override;
    void onDestroy() override;

    // One-shots; silent while "GameSounds" is not 0.
    void PlaySoundsOne(int i);
    void PlayWinSound(int i);
    void PlayToolSound(int i);

    // What other components do with the current manager. Each is a no-op when there is none.
    static void playSound(int i);          // Sound i, by its Sfx name
    static void startToolLoop(int k);      // plays child k's loop unless it already plays
    static void stopToolLoop(int k);
    static void stopOneShot();             // stops whatever one-shot is sounding
    static void playRandomToolSound();
    static void playRandomWinSound();
    static void winSoundUnlessBusy();      // a random win sound only if no one-shot sounds

    // Child k's looping source, or nullptr (logged) when the child or its source is missing.
    eng::AudioSource* toolLoop(int k);
    bool oneShotPlaying() const;

    static constexpr int kToolLoops = 6;

private:
    void playFrom(const std::vector<eng::AudioClip*>& clips, const char* arrayName, int i);
};

class BGsoundController : public eng::Component {
public:
    static BGsoundController* Instance;  // the first music object; set once

    void awake() override;
    void onDestroy() override;

    // The music itself: the audio source on this object.
    eng::AudioSource* music() const;
};

// A modal panel: while it is open nothing of the room below reacts.
class SettingPanel : public eng::ModalPanel {
public:
    eng::GameObject* OffimgMusic = nullptr;  // shown while music is off
    eng::GameObject* OffImgSound = nullptr;  // shown while game sounds are off

    void start() override;

    void musicOff();
    void MusicOn();
    void VolumeOff();
    void VolumeON();
};

}  // namespace game
