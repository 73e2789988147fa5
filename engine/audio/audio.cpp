// Audio: clips, the mixer device, and the sources that play clips.
//
// A clip is an Ogg Vorbis file (or a WAV file) under <content>/build/sounds. Its length comes
// from the file's headers, read when the clip is first asked for, device or not; the mixer's
// sample data is decoded only when the clip first plays on an open device. In the browser a
// clip may be asked for before its file has arrived; it is silent until the file is there.
//
// Every sound a source starts is a Voice: the frame time at which it ends (a loop never ends)
// and, with a device, the mixer channel it plays on. "Is playing" is answered from the end
// times alone, on the real-time frame clock, so a headless test and a real device agree to the
// frame on when a one-shot falls silent. The mixer only makes the sound heard.
//
// Channels: a fixed set of kChannels. A sound goes to the first channel that is not playing;
// when all are busy it is simply not heard (its clock still runs). Each start stamps its
// channel with a fresh token, so stopping a source halts a channel only while that channel
// still plays the source's own sound, never one that was reused by another source.
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/scene_tree.h"
#include "engine/core/registry.h"

namespace eng {

// ---- WAV header ----

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

}  // namespace

bool readWavLength(const std::string& path, float& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = "cannot open the file"; return false; }
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    std::uint32_t bytesPerSecond = 0;
    bool haveFormat = false;
    std::uint64_t at = 12;
    while (at + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                error = "the format chunk is too short";
                return false;
            }
            const std::uint16_t channels = le16(fmt + 2);
            const std::uint32_t rate = le32(fmt + 4);
            const std::uint16_t bits = le16(fmt + 14);
            if (channels == 0 || rate == 0 || bits == 0 || bits % 8 != 0) {
                error = "the format chunk names no playable sample format";
                return false;
            }
            bytesPerSecond = rate * channels * (bits / 8u);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) { error = "the data chunk comes before the format chunk"; return false; }
            // A writer that streamed the file may leave the size open; what is there counts.
            const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - body);
            seconds = static_cast<float>(static_cast<double>(present) / bytesPerSecond);
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool readOggLength(const std::string& path, float& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) { error = "cannot open the file"; return false; }
    // In one read: a byte at a time costs a phone's browser a tenth of a second on the music.
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) { error = "cannot read the file"; return false; }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // A page: "OggS", version, flags, granule position (8), serial (4), sequence (4), checksum
    // (4), the segment count and the segment sizes, then the packet bytes.
    constexpr std::size_t kPageHead = 27;
    if (bytes.size() < kPageHead || bytes.compare(0, 4, "OggS") != 0) {
        error = "not an Ogg file (no OggS page)";
        return false;
    }
    const std::size_t firstPacket = kPageHead + data[26];
    // The identification header: 1 "vorbis", version (4), channels (1), sample rate (4).
    if (bytes.size() < firstPacket + 16 || bytes.compare(firstPacket, 7, "\x01vorbis") != 0) {
        error = "the Ogg file holds no Vorbis stream";
        return false;
    }
    const std::uint32_t rate = le32(data + firstPacket + 12);
    if (rate == 0) { error = "the Vorbis header names no sample rate"; return false; }
    const std::uint32_t serial = le32(data + 14);
    // The last page of the stream carries the position of its last sample.
    for (std::size_t at = bytes.rfind("OggS"); at != std::string::npos && at > 0; at = bytes.rfind("OggS", at - 1)) {
        if (at + kPageHead > bytes.size() || le32(data + at + 14) != serial) continue;
        const std::uint64_t granule = std::uint64_t(le32(data + at + 6)) | std::uint64_t(le32(data + at + 10)) << 32;
        if (granule == ~std::uint64_t(0)) continue;  // a page on which no packet ends
        seconds = static_cast<float>(static_cast<double>(granule) / rate);
        return true;
    }
    error = "the Ogg file has no audio pages";
    return false;
}

bool readClipLength(const std::string& path, float& seconds, std::string& error) {
    const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    return ogg ? readOggLength(path, seconds, error) : readWavLength(path, seconds, error);
}

// ---- the service ----

struct Audio::Impl {
    std::map<std::string, std::unique_ptr<AudioClip>> clips;  // a missing file is kept as nullptr
    std::set<std::string> unplayable;                         // the mixer could not load these
    std::vector<std::uint64_t> channelToken;                  // which start each channel plays
    std::uint64_t lastToken = 0;
    bool ownsSdlAudio = false;
    std::vector<AudioSource*> loops;                          // sounding, in the order started
    std::function<bool(const std::string&)> onTheWay;         // files that will arrive later
};

Audio::Audio(SceneTree& world) : world_(world), impl_(std::make_unique<Impl>()) {}

Audio::~Audio() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : impl_->clips)
        if (clip && clip->chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip->chunk));
    Mix_CloseAudio();
    if (impl_->ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::openDevice() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            world_.log().line(std::string("audio: no sound device (") + SDL_GetError() + "); sound is simulated");
            return false;
        }
        impl_->ownsSdlAudio = true;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        world_.log().line(std::string("audio: no sound device (") + Mix_GetError() + "); sound is simulated");
        if (impl_->ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->ownsSdlAudio = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    impl_->channelToken.assign(kChannels, 0);
    device_ = true;
    for (AudioSource* source : std::vector<AudioSource*>(impl_->loops)) source->onMixerReady();
    return true;
}

void Audio::loopStarted(AudioSource& source) {
    if (std::find(impl_->loops.begin(), impl_->loops.end(), &source) == impl_->loops.end()) impl_->loops.push_back(&source);
}

void Audio::loopStopped(AudioSource& source) { std::erase(impl_->loops, &source); }

void Audio::setPaused(bool paused) {
    paused_ = paused;
    if (!device_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

namespace {
constexpr const char* kSoundExtensions[] = {".ogg", ".wav"};  // the first one found is played
}

std::string Audio::clipPath(const std::string& name) const {
    const std::string base = world_.contentDir() + "/build/sounds/" + name;
    std::error_code ec;
    for (const char* extension : kSoundExtensions)
        if (std::filesystem::is_regular_file(base + extension, ec)) return base + extension;
    return base + kSoundExtensions[std::size(kSoundExtensions) - 1];
}

bool Audio::fileThere(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(clipPath(name), ec);
}

bool Audio::fileComing(const std::string& name) const {
    const std::string base = world_.contentDir() + "/build/sounds/" + name;
    return impl_->onTheWay && std::any_of(std::begin(kSoundExtensions), std::end(kSoundExtensions),
                                          [&](const char* e) { return impl_->onTheWay(base + e); });
}

bool Audio::clipExists(const std::string& name) const { return fileThere(name) || fileComing(name); }

AudioClip* Audio::clip(const std::string& name) {
    auto found = impl_->clips.find(name);
    if (found != impl_->clips.end()) return found->second.get();
    auto& slot = impl_->clips[name];
    if (!fileThere(name)) {
        if (!fileComing(name)) {
            world_.log().line("audio: no clip \"" + name + "\" (" + clipPath(name) + ")");
            return nullptr;
        }
        slot = std::make_unique<AudioClip>();
        slot->name = name;
        slot->arriving = true;
        return slot.get();
    }
    float length = 0;
    std::string error;
    if (!readClipLength(clipPath(name), length, error)) {
        world_.log().line("audio: clip \"" + name + "\" is unreadable: " + error);
        return nullptr;
    }
    slot = std::make_unique<AudioClip>();
    slot->name = name;
    slot->length = length;
    return slot.get();
}

void Audio::expectLateFiles(std::function<bool(const std::string& path)> onTheWay) {
    impl_->onTheWay = std::move(onTheWay);
}

bool Audio::settle(AudioClip& clip) {
    if (!clip.arriving) return true;
    if (!fileThere(clip.name)) return false;
    clip.arriving = false;
    std::string error;
    if (!readClipLength(clipPath(clip.name), clip.length, error)) {
        world_.log().line("audio: clip \"" + clip.name + "\" is unreadable: " + error);
        impl_->unplayable.insert(clip.name);
    }
    return true;
}

void Audio::filesArrived() {
    bool arrived = false;
    for (auto& [name, clip] : impl_->clips)
        if (clip && clip->arriving && settle(*clip)) arrived = true;
    if (!arrived) return;
    for (AudioSource* source : std::vector<AudioSource*>(impl_->loops)) source->onMixerReady();
}

double Audio::now() const { return world_.time().unscaledTime; }

Voice Audio::start(AudioClip& clip, bool loop, float volume) {
    const bool there = settle(clip);
    Voice voice;
    voice.loop = loop;
    voice.endsAt = now() + clip.length;
    voice.token = ++impl_->lastToken;
    if (!there || !device_ || impl_->unplayable.count(clip.name)) return voice;
    if (!clip.chunk) {
        clip.chunk = Mix_LoadWAV(clipPath(clip.name).c_str());
        if (!clip.chunk) {
            world_.log().line("audio: the mixer cannot load \"" + clip.name + "\": " + Mix_GetError());
            impl_->unplayable.insert(clip.name);
            return voice;
        }
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel)) continue;
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0) != channel) break;
        impl_->channelToken[channel] = voice.token;
        voice.channel = channel;
        break;
    }
    return voice;
}

void Audio::halt(const Voice& voice) {
    if (!device_ || voice.channel < 0 || voice.channel >= kChannels) return;
    if (impl_->channelToken[voice.channel] != voice.token) return;  // reused by another sound
    Mix_HaltChannel(voice.channel);
    impl_->channelToken[voice.channel] = 0;
}

std::vector<std::string> Audio::heardClips() const {
    std::vector<std::string> heard;
    // Asked of our own flag: the mixer marks a pause with the tick count, 0 in SDL's first millisecond.
    if (!device_ || paused_) return heard;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!Mix_Playing(channel)) continue;
        const void* chunk = Mix_GetChunk(channel);
        for (const auto& [name, clip] : impl_->clips)
            if (clip && clip->chunk == chunk) heard.push_back(name);
    }
    return heard;
}

// ---- sound events ----

const char* soundEventKindName(SoundEvent::Kind kind) {
    switch (kind) {
        case SoundEvent::Kind::OneShot: return "one-shot";
        case SoundEvent::Kind::LoopStart: return "loop start";
        case SoundEvent::Kind::LoopStop: return "loop stop";
        case SoundEvent::Kind::MusicStart: return "music start";
        case SoundEvent::Kind::MusicStop: return "music stop";
    }
    return "?";
}

void Audio::record(SoundEvent::Kind kind, const AudioClip& clip, int index) {
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({world_.time().time, kind, clip.name, index});
}

// ---- the source ----

void AudioSource::play(int index) {
    if (!isActiveAndEnabled() || !clip) return;
    if (mainPlaying_) world().service<Audio>().halt(main_);
    main_ = world().service<Audio>().start(*clip, loop, volume);
    mainPlaying_ = true;
    if (loop) world().service<Audio>().loopStarted(*this);
    else world().service<Audio>().loopStopped(*this);
    mainIndex_ = index;
    using Kind = SoundEvent::Kind;
    world().service<Audio>().record(music ? Kind::MusicStart : loop ? Kind::LoopStart : Kind::OneShot, *clip, index);
}

void AudioSource::playOneShot(AudioClip* oneShot, int index) {
    if (!isActiveAndEnabled() || !oneShot) return;
    Audio& audio = world().service<Audio>();
    const double now = audio.now();
    std::erase_if(oneShots_, [now](const Voice& v) { return v.endsAt <= now; });
    oneShots_.push_back(audio.start(*oneShot, false, volume));
    audio.record(SoundEvent::Kind::OneShot, *oneShot, index);
}

void AudioSource::stop() {
    if (mainPlaying_) world().service<Audio>().halt(main_);
    // A loop (or the music) that was sounding is heard to stop; a finished one-shot clip is not.
    if (mainPlaying_ && clip && (loop || music))
        world().service<Audio>().record(music ? SoundEvent::Kind::MusicStop : SoundEvent::Kind::LoopStop, *clip, mainIndex_);
    mainPlaying_ = false;
    world().service<Audio>().loopStopped(*this);
    for (const Voice& v : oneShots_) world().service<Audio>().halt(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const double now = world().service<Audio>().now();
    if (mainPlaying_ && (main_.loop || now < main_.endsAt)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [now](const Voice& v) { return now < v.endsAt; });
}

void AudioSource::onMixerReady() {
    if (!mainPlaying_ || !main_.loop || main_.channel >= 0 || !clip) return;
    main_ = world().service<Audio>().start(*clip, true, volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDetach() { stop(); }

void registerAudioTypes(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("music", &AudioSource::music);
}

}  // namespace eng
