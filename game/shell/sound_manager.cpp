// The sound manager, the music object and the sound settings panel (see sound_manager.h).
//
// Settings keys: "BGSound" and "GameSounds", 1 = off, a missing key reads 0 (on). One-shots
// read "GameSounds" on every play rather than caching it, so a switch flipped in one scene
// holds in the next without anyone telling the new manager.
#include "game/shell/sound_manager.h"

#include "engine/scene/world.h"
#include "game/lists.h"
#include "game/scene_ops.h"

namespace game {

SoundManager* SoundManager::instance = nullptr;
BGsoundController* BGsoundController::Instance = nullptr;

namespace {
constexpr const char* kMusicKey = "BGSound";
constexpr const char* kGameSoundsKey = "GameSounds";
constexpr int kOff = 1;

}  // namespace

// ---- SoundManager ----

void SoundManager::awake() {
    instance = this;
    audioSource = getComponent<eng::AudioSource>();
    if (!audioSource)
        world().log().line("SoundManager: no AudioSource on \"" + gameObject().path() + "\"; one-shots are silent");
}

void SoundManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundManager::playFrom(const std::vector<eng::AudioClip*>& clips, const char* arrayName, int i) {
    eng::AudioClip* const* chosen = listSlot(*this, clips, i, arrayName);
    if (!chosen) return;
    if (world().settings().getInt(kGameSoundsKey) != 0) return;
    if (!audioSource || !*chosen) return;
    audioSource->playOneShot(*chosen, i);
}

void SoundManager::PlaySoundsOne(int i) { playFrom(Sound, "Sound", i); }
void SoundManager::PlayWinSound(int i) { playFrom(WinSound, "WinSound", i); }
void SoundManager::PlayToolSound(int i) { playFrom(ToolSound, "ToolSound", i); }

eng::AudioSource* SoundManager::toolLoop(int k) {
    eng::GameObject* child = k >= 0 ? gameObject().child(static_cast<std::size_t>(k)) : nullptr;
    eng::AudioSource* source = child ? child->getComponent<eng::AudioSource>() : nullptr;
    if (!source)
        world().log().line("SoundManager: tool loops has no entry " + std::to_string(k) + " (it has " +
                           std::to_string(gameObject().childCount()) + " children)");
    return source;
}

bool SoundManager::oneShotPlaying() const { return audioSource && audioSource->isPlaying(); }

void SoundManager::playSound(int i) {
    if (instance) instance->PlaySoundsOne(i);
}

void SoundManager::startToolLoop(int k) {
    if (!instance) return;
    if (eng::AudioSource* loop = instance->toolLoop(k); loop && !loop->isPlaying()) loop->play(k);
}

void SoundManager::stopToolLoop(int k) {
    if (!instance) return;
    if (eng::AudioSource* loop = instance->toolLoop(k)) loop->stop();
}

void SoundManager::stopOneShot() {
    if (instance && instance->audioSource) instance->audioSource->stop();
}

void SoundManager::playRandomToolSound() {
    if (!instance) return;
    instance->PlayToolSound(instance->world().random().range(0, static_cast<int>(instance->ToolSound.size())));
}

void SoundManager::playRandomWinSound() {
    if (!instance) return;
    instance->PlayWinSound(instance->world().random().range(0, static_cast<int>(instance->WinSound.size())));
}

void SoundManager::winSoundUnlessBusy() {
    if (instance && !instance->oneShotPlaying()) playRandomWinSound();
}

// ---- BGsoundController ----

void BGsoundController::awake() {
    if (!Instance) {
        Instance = this;
        world().dontDestroyOnLoad(gameObject());
    }
    if (eng::AudioSource* source = music()) source->music = true;  // heard as music in the sound events
    // A parent who turned the music off expects it to stay off when the game starts again.
    if (world().settings().getInt(kMusicKey) == kOff)
        if (eng::AudioSource* source = music()) source->setEnabled(false);
}

void BGsoundController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

eng::AudioSource* BGsoundController::music() const { return getComponent<eng::AudioSource>(); }

// ---- SettingPanel ----

namespace {
eng::AudioSource* currentMusic() {
    return BGsoundController::Instance ? BGsoundController::Instance->music() : nullptr;
}
eng::AudioSource* currentOneShotSource() {
    return SoundManager::instance ? SoundManager::instance->audioSource : nullptr;
}
}  // namespace

void SettingPanel::start() {
    setActive(OffimgMusic, world().settings().getInt(kMusicKey) == kOff);
    setActive(OffImgSound, world().settings().getInt(kGameSoundsKey) == kOff);
}

void SettingPanel::musicOff() {
    setActive(OffimgMusic, true);
    if (eng::AudioSource* source = currentMusic()) source->setEnabled(false);
    world().settings().setInt(kMusicKey, kOff);
    SoundManager::playSound(Sfx::Click);
}

void SettingPanel::MusicOn() {
    setActive(OffimgMusic, false);
    if (eng::AudioSource* source = currentMusic()) source->setEnabled(true);
    world().settings().setInt(kMusicKey, 0);
}

void SettingPanel::VolumeOff() {
    setActive(OffImgSound, true);
    if (eng::AudioSource* source = currentOneShotSource()) source->setEnabled(false);
    world().settings().setInt(kGameSoundsKey, kOff);
    // Asked for after the key is written, so the manager swallows it: switching sound off is silent.
    SoundManager::playSound(Sfx::Click);
}

void SettingPanel::VolumeON() {
    setActive(OffImgSound, false);
    if (eng::AudioSource* source = currentOneShotSource()) source->setEnabled(true);
    world().settings().setInt(kGameSoundsKey, 0);
}

}  // namespace game
