/*
 * Builds small WAV and Ogg files byte by byte, writes them into a temporary content folder and
 * checks how a World's audio loads, plays and records them. The file builders feed writeClip,
 * which must run before a test asks for a clip unless the test is about late files. Playback tests
 * make a source, start it and move time on by stepping the world. The parameterised tests run
 * twice, once simulated and once on SDL's dummy device, where the mixer's own channel count is
 * compared too. The last test plays hand-made clips without files and reads back the recorded
 * events.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Low byte first, as RIFF and Ogg store their numbers: 0x1234 is written as 34 12, whatever the
// byte order of the machine.
void put16(std::string& s, std::uint16_t v) { s += char(v & 0xff); s += char(v >> 8); }
void put32(std::string& s, std::uint32_t v) { put16(s, v & 0xffff); put16(s, v >> 16); }

// A silent PCM WAV of `seconds`; `extraChunk` is inserted before the data (odd sizes get padded).
std::string wavBytes(float seconds, int rate = 44100, int channels = 1, int bits = 16,
                     const std::string& extraChunk = "") {
    // Adding a half rounds to the nearest whole frame instead of cutting off: 0.25 s at 22050 Hz
    // is 5512.5, which gives 5513 frames.
    const std::uint32_t frames = std::uint32_t(seconds * rate + 0.5f);
    // A frame holds one sample for each channel, so those 5513 frames in 16-bit stereo take 5513 *
    // 2 * 2 = 22052 bytes.
    const std::uint32_t dataSize = frames * channels * (bits / 8);
    std::string body = "WAVE";
    body += "fmt ";
    // The size of the format chunk: the six fields below take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, so
    // adding a field means changing this number.
    put32(body, 16);
    // Format tag 1 stands for uncompressed PCM.
    put16(body, 1);
    put16(body, std::uint16_t(channels));
    put32(body, std::uint32_t(rate));
    // Bytes per second, for example 44100 * 1 * 16 / 8 = 88200; the next field is the size of one
    // frame in bytes.
    put32(body, std::uint32_t(rate * channels * bits / 8));
    put16(body, std::uint16_t(channels * bits / 8));
    put16(body, std::uint16_t(bits));
    if (!extraChunk.empty()) {
        body += "LIST";
        put32(body, std::uint32_t(extraChunk.size()));
        body += extraChunk;
        // RIFF chunks start at even offsets, but the pad byte is not counted in the chunk's size:
        // "abc" states 3 and takes 4 bytes. A reader that skips by the stated size alone would
        // miss the data chunk by one byte.
        if (extraChunk.size() % 2) body += '\0';
    }
    body += "data";
    put32(body, dataSize);
    body += std::string(dataSize, '\0');
    std::string out = "RIFF";
    // The RIFF size counts what follows it, "WAVE" included, but not the eight bytes of "RIFF" and
    // the size itself, so the body has to be complete first.
    put32(out, std::uint32_t(body.size()));
    return out + body;
}

// One Ogg page of `body` (one segment per 255 bytes); the reader does not check the checksum.
std::string oggPage(std::uint32_t serial, std::uint64_t granule, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += '\0';
    // The granule position is a 64-bit number, low half first. On a Vorbis audio page it counts
    // the samples up to the end of the page, which is where a clip's length can be read.
    put32(page, std::uint32_t(granule));
    put32(page, std::uint32_t(granule >> 32));
    put32(page, serial);
    // The page sequence number and then the checksum, both left at zero.
    put32(page, 0);
    put32(page, 0);
    std::string segments;
    std::size_t left = body.size();
    // A segment shorter than 255 bytes ends a packet, so 300 bytes give the sizes 255 and 45, and
    // exactly 255 bytes give 255 and 0. The body runs at least once, so an empty page still gets
    // one segment of size 0.
    do {
        segments += char(std::min<std::size_t>(left, 255));
        left -= std::min<std::size_t>(left, 255);
    } while (left > 0 || segments.back() == char(255));
    // The segment count is a single byte, so a body may have at most 255 segments, which is 65024
    // bytes with the closing short one.
    page += char(segments.size());
    return page + segments + body;
}

// The pages of an Ogg Vorbis file: the identification header at `rate`, then audio pages
// ending at `samples`; `otherStream` adds a later page of another stream (to be ignored).
std::string oggBytes(std::uint32_t rate, std::uint64_t samples, bool otherStream = false) {
    // The identification header comes to 30 bytes: 7 for the type and "vorbis", 4 for the version,
    // 1 for the channels, 4 for the rate and 14 zeros for the remaining fields.
    std::string id = "\x01vorbis";
    put32(id, 0);
    id += char(1);
    put32(id, rate);
    id += std::string(14, '\0');
    std::string out = oggPage(7, 0, id) + oggPage(7, 0, "\x03vorbis comments");
    // The first audio page stops at half the samples, so a reader that took its position for the
    // end would report half the length.
    out += oggPage(7, samples / 2, std::string(300, 'a'));
    out += oggPage(7, samples, std::string(40, 'b'));
    // Serial 9 marks another stream. Were its position taken for the last one, 22050 samples at
    // 44100 Hz would read as 2 s instead of 0.5 s.
    if (otherStream) out += oggPage(9, samples * 4, std::string(10, 'c'));
    return out;
}

// Sets SDL_AUDIODRIVER for the life of the guard.
class AudioDriverGuard {
public:
    explicit AudioDriverGuard(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        had_ = old != nullptr;
        // Copied before setenv, because the pointer from getenv may no longer be valid once the
        // environment changes.
        if (old) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverGuard() {
        if (had_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Tells a variable that was not set from one that was, so the destructor removes it in the
    // first case and restores the old text in the second.
    bool had_ = false;
    std::string saved_;
};

// A world whose content folder is a fresh temporary directory with a few clips in it.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test: several builds may run these tests at once.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have names such as "LoopPlaysUntilStopped/Dummy"; the slash would
        // otherwise make a nested folder.
        std::replace(test.begin(), test.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("th_audio_" + std::to_string(getpid()) + "_" + test);
        // Process ids are used again, so a folder left by a run that was cut short could still
        // hold clips under this name.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "build" / "sounds");
        world.setContentDir(dir_.string());
        world.log().setEcho(false);
        writeClip("half", wavBytes(0.5f));
        writeClip("second", wavBytes(1.0f));
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeClip(const std::string& name, const std::string& bytes, const char* extension = ".wav") {
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk when the method returns.
        std::ofstream(dir_ / "build" / "sounds" / (name + extension), std::ios::binary) << bytes;
    }
    // Real time passes in frames of 0.05 s.
    void advance(float seconds) {
        // The half rounds to the nearest number of frames, so 0.4 s gives 8 even if the float
        // division lands just below it. One long step would not do the same, since a frame's game
        // time is capped at 0.1 s.
        for (int i = 0; i < int(seconds / 0.05f + 0.5f); ++i) world.step(0.05f);
    }
    AudioSource& makeSource(const std::string& clipName, bool loop = false) {
        // The new object is active, so the component is enabled inside addComponent, before its
        // clip and loop are set. Nothing sounds until the test calls play.
        auto& source = world.createObject("Speaker").addComponent<AudioSource>();
        source.clip = world.audio().clip(clipName);
        source.loop = loop;
        return source;
    }

    fs::path dir_;
    World world;
};

}  // namespace

TEST_F(AudioFixture, ClipLengthComesFromTheWavHeader) {
    struct Case { const char* name; std::string bytes; float seconds; };
    const std::vector<Case> cases = {
        {"mono", wavBytes(0.5f), 0.5f},
        {"stereo_low_rate", wavBytes(0.25f, 22050, 2, 16), 0.25f},
        {"eight_bit", wavBytes(2.0f, 8000, 1, 8), 2.0f},
        {"odd_chunk_before_data", wavBytes(0.75f, 44100, 1, 16, "abc"), 0.75f},
    };
    for (const Case& c : cases) {
        writeClip(c.name, c.bytes);
        AudioClip* clip = world.audio().clip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        // The tolerance covers the rounding to whole frames: 5513 frames at 22050 Hz last 0.25002
        // s.
        EXPECT_NEAR(clip->length, c.seconds, 1e-3) << c.name;
        EXPECT_EQ(world.audio().clip(c.name), clip) << "loaded once: " << c.name;
    }
}

TEST_F(AudioFixture, OggClipLengthComesFromItsRateAndLastPage) {
    struct Case { const char* name; std::string bytes; float seconds; };
    const std::vector<Case> cases = {
        {"music", oggBytes(44100, 44100 * 3), 3.0f},
        {"low_rate", oggBytes(22050, 11025), 0.5f},
        {"another_stream_after", oggBytes(44100, 22050, true), 0.5f},
    };
    for (const Case& c : cases) {
        writeClip(c.name, c.bytes, ".ogg");
        AudioClip* clip = world.audio().clip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_NEAR(clip->length, c.seconds, 1e-3) << c.name;
    }
    // What ships is the Ogg file; a WAV of the same name is an older build's.
    writeClip("both", wavBytes(2.0f));
    // Both files have to be there before the first request, because a loaded clip is kept. The
    // lengths differ, 2 s against 1 s, so the check below shows which file was read.
    writeClip("both", oggBytes(44100, 44100), ".ogg");
    EXPECT_EQ(fs::path(world.audio().clipPath("both")).extension(), ".ogg");
    ASSERT_NE(world.audio().clip("both"), nullptr);
    EXPECT_NEAR(world.audio().clip("both")->length, 1.0f, 1e-3);
}

TEST_F(AudioFixture, BrokenOggClipIsNullAndSaysWhy) {
    // The first page takes 28 bytes of header and 30 of body, so the second "OggS" stands at
    // offset 58. Searching from 40 skips the one at 0, and the "headers_only" case keeps just the
    // identification page.
    const std::string good = oggBytes(44100, 44100);
    struct Case { const char* name; std::string bytes; const char* reason; };
    const std::vector<Case> cases = {
        {"not_ogg", "RIFF but not really", "not an Ogg file"},
        {"not_vorbis", oggPage(7, 0, "OpusHead and more bytes here"), "no Vorbis stream"},
        {"headers_only", good.substr(0, good.find("OggS", 40)), "no audio pages"},
    };
    for (const Case& c : cases) {
        writeClip(c.name, c.bytes, ".ogg");
        EXPECT_EQ(world.audio().clip(c.name), nullptr) << c.name;
        // Stops the test here if nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(world.log().lines().empty());
        EXPECT_NE(world.log().lines().back().find(c.reason), std::string::npos) << world.log().lines().back();
    }
}

TEST_F(AudioFixture, MissingOrBrokenClipIsNullAndLogged) {
    writeClip("noise", "this is not a wav file");
    // Twenty bytes hold "RIFF", its size, "WAVE", "fmt " and the chunk size, so none of the 16
    // promised format bytes follow.
    std::string truncated = wavBytes(0.5f).substr(0, 20);  // ends inside the format chunk
    writeClip("truncated", truncated);
    EXPECT_FALSE(world.audio().clipExists("nothing"));
    EXPECT_EQ(world.audio().clip("nothing"), nullptr);
    // Existence is about the file being there, not about its content: the same clip exists and
    // still loads as null.
    EXPECT_TRUE(world.audio().clipExists("noise"));
    EXPECT_EQ(world.audio().clip("noise"), nullptr);
    EXPECT_EQ(world.audio().clip("truncated"), nullptr);
    // One line for each failed load, in the order of the requests; the clipExists calls add none.
    ASSERT_EQ(world.log().lines().size(), 3u);
    EXPECT_NE(world.log().lines()[0].find("\"nothing\""), std::string::npos);
    EXPECT_NE(world.log().lines()[1].find("\"noise\""), std::string::npos);
    EXPECT_NE(world.log().lines()[2].find("\"truncated\""), std::string::npos);
}

TEST_F(AudioFixture, NoDriverMeansSimulatedSound) {
    {
        AudioDriverGuard driver("no_such_driver");
        EXPECT_FALSE(world.audio().openDevice());
    }
    EXPECT_FALSE(world.audio().hasDevice());
    auto& source = makeSource("half");
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

// The same behaviours without a device and with SDL's "dummy" device, which plays into nothing.
class AudioSourceTest : public AudioFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base comes first: it makes the folder and clips that both variants need. The
        // simulated variant then returns without opening a device.
        AudioFixture::SetUp();
        if (!GetParam()) return;
        // The guard ends with SetUp. The variable matters while the device is being opened, and
        // the device stays open for the test itself.
        AudioDriverGuard driver("dummy");
        ASSERT_TRUE(world.audio().openDevice());
    }
    // With a device the mixer must really be playing (or not) too.
    void expectMixerChannels(int count) {
        if (GetParam()) {
            // Channel -1 asks SDL_mixer for the number of channels playing on the whole device, so
            // sounds of other sources count as well.
            EXPECT_EQ(Mix_Playing(-1), count);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Device, AudioSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dummy" : "Simulated"; });

TEST_P(AudioSourceTest, OneShotSoundsForItsClipLength) {
    auto& source = makeSource("second");
    // The one-shot is shorter than the source's own 1 s clip, so silence at 0.6 s shows that the
    // length came from the clip handed in.
    source.playOneShot(world.audio().clip("half"));
    advance(0.4f);
    EXPECT_TRUE(source.isPlaying());
    advance(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, OneShotsLayerAndAnyOneKeepsTheSourcePlaying) {
    auto& source = makeSource("second");
    source.playOneShot(world.audio().clip("second"));
    advance(0.3f);
    // Started at 0.3 s, this one ends at 0.8 s, while the first goes on until 1.0 s.
    source.playOneShot(world.audio().clip("half"));
    expectMixerChannels(2);
    advance(0.6f);  // 0.9 s: the long one still sounds, the short one has ended
    EXPECT_TRUE(source.isPlaying());
    advance(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, PlayRestartsTheClipFromTheStart) {
    auto& source = makeSource("half");
    source.play();
    advance(0.4f);
    // Restarted at 0.4 s, the clip now ends at 0.9 s instead of 0.5 s: it still sounds at 0.8 s
    // and is over at 1.0 s. The single channel shows that the old playback was replaced, not
    // layered.
    source.play();
    advance(0.4f);
    EXPECT_TRUE(source.isPlaying());
    expectMixerChannels(1);
    advance(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSourceTest, LoopPlaysUntilStopped) {
    auto& source = makeSource("half", /*loop=*/true);
    source.play();
    advance(3.0f);
    EXPECT_TRUE(source.isPlaying());
    expectMixerChannels(1);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    expectMixerChannels(0);
}

TEST_F(AudioFixture, LoopsSoundingBeforeTheDeviceOpensGoOnTheMixerWhenItDoes) {
    // The first scene starts its music before the window (and its sound device) exists.
    auto& music = makeSource("second", /*loop=*/true);
    music.music = true;
    music.play();
    auto& stopped = makeSource("half", /*loop=*/true);
    stopped.play();
    stopped.stop();
    makeSource("half").play();  // a one-shot is over by the time anyone could hear it
    // Counted after all the starts and stops above, so any event added by opening the device would
    // show.
    const std::size_t events = world.audio().events().size();
    AudioDriverGuard driver("dummy");
    ASSERT_TRUE(world.audio().openDevice());
    EXPECT_EQ(world.audio().heardClips(), std::vector<std::string>{"second"});
    EXPECT_EQ(world.audio().events().size(), events) << "the same music going on, not a new start";
    music.stop();
    // With the music gone nothing is left, so neither the stopped loop nor the one-shot was given
    // a channel.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_P(AudioSourceTest, AClipWhoseFileIsOnItsWayStartsWhenItArrives) {
    // As in the browser, where the page fetches the music after the first frame.
    const fs::path sounds = dir_ / "build" / "sounds";
    const std::set<std::string> coming = {(sounds / "music.wav").string(), (sounds / "tick.wav").string(),
                                          (sounds / "broken.wav").string()};
    // The callback holds a reference to the set above, which therefore has to live as long as the
    // audio may ask about paths.
    world.audio().expectLateFiles([&](const std::string& path) { return coming.count(path) > 0; });
    EXPECT_TRUE(world.audio().clipExists("music")) << "a scene may name it";
    EXPECT_FALSE(world.audio().clipExists("gone"));
    auto& music = makeSource("music", /*loop=*/true);
    music.music = true;
    AudioClip* tick = world.audio().clip("tick");
    AudioClip* broken = world.audio().clip("broken");
    // An awaited clip is a real object before its file exists. The pointers stay good, and the
    // lengths checked after the arrival are read through them.
    ASSERT_NE(music.clip, nullptr);
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(world.audio().clip("gone"), nullptr) << "a file nobody brings is missing";
    ASSERT_EQ(world.log().lines().size(), 1u) << "only the missing clip is logged";

    music.play();
    music.playOneShot(tick);  // silent: its file is not there
    // The source counts as playing although the mixer has nothing to sound yet; this is what lets
    // the music begin once its file is in.
    EXPECT_TRUE(music.isPlaying());
    expectMixerChannels(0);
    world.audio().filesArrived();  // nothing has arrived yet
    expectMixerChannels(0);

    writeClip("music", wavBytes(3.0f));
    writeClip("tick", wavBytes(0.5f));
    writeClip("broken", "not a sound");
    world.audio().filesArrived();
    EXPECT_FLOAT_EQ(music.clip->length, 3.0f);
    EXPECT_FLOAT_EQ(tick->length, 0.5f);
    expectMixerChannels(1);  // the music; a one-shot asked for before its file came is not played late
    ASSERT_EQ(world.log().lines().size(), 2u);
    EXPECT_EQ(world.log().lines()[1], "audio: clip \"broken\" is unreadable: not a WAV file (no RIFF/WAVE header)");
    // A clip found unreadable on arrival keeps its object, but playing it takes no channel and
    // does not log the failure again.
    music.playOneShot(broken);
    expectMixerChannels(1);
    EXPECT_EQ(world.log().lines().size(), 2u);
    EXPECT_EQ(std::count_if(world.audio().events().begin(), world.audio().events().end(),
                            [](const SoundEvent& e) { return e.kind == SoundEvent::Kind::MusicStart; }), 1)
        << "the same music going on, not a new start";
}

TEST_F(AudioFixture, ALateClipWhoseFileIsInPlaysBeforeTheArrivalIsTold) {
    const std::string late = (dir_ / "build" / "sounds" / "late.wav").string();
    world.audio().expectLateFiles([&](const std::string& path) { return path == late; });
    AudioDriverGuard driver("dummy");
    ASSERT_TRUE(world.audio().openDevice());
    auto& source = makeSource("half");
    AudioClip* clip = world.audio().clip("late");
    // Written after the clip was requested and without a call to filesArrived, so the play request
    // itself has to find the file.
    writeClip("late", wavBytes(1.0f));
    source.playOneShot(clip);
    EXPECT_EQ(world.audio().heardClips(), std::vector<std::string>{"late"});
    advance(0.9f);
    EXPECT_TRUE(source.isPlaying()) << "for the length its file gives";
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_P(AudioSourceTest, DisabledSourceIgnoresPlayRequests) {
    auto& source = makeSource("half", /*loop=*/true);
    source.setEnabled(false);
    source.play();
    source.playOneShot(world.audio().clip("second"));
    EXPECT_FALSE(source.isPlaying());
    expectMixerChannels(0);
    source.setEnabled(true);
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceTest, DisablingOrDeactivatingStopsEverything) {
    auto& source = makeSource("half", /*loop=*/true);
    source.play();
    source.playOneShot(world.audio().clip("second"));
    // Ends the loop and the layered one-shot together. Activating the object again does not bring
    // them back, since playOnAwake was not set.
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    expectMixerChannels(0);
    source.gameObject().setActive(true);
    EXPECT_FALSE(source.isPlaying()) << "not played on awake";
    source.play();
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    expectMixerChannels(0);
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto& object = world.createObject("Music");
    // Inactive while it is being set up, so that the first enabling happens after clip, loop and
    // playOnAwake have their values.
    object.setActive(false);
    auto& source = object.addComponent<AudioSource>();
    source.clip = world.audio().clip("half");
    source.loop = true;
    source.playOnAwake = true;
    EXPECT_FALSE(source.isPlaying()) << "its object is inactive";
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSourceTest, StoppingOneSourceLeavesAnotherSourcesSoundAlone) {
    auto& first = makeSource("half");
    auto& second = makeSource("half", /*loop=*/true);
    first.play();
    // The mixer's channel is freed without the source being told, so the first source may still
    // remember a channel that the second now uses. Its stop must not silence that one.
    if (GetParam()) Mix_HaltChannel(-1);  // as if the first clip had run out on the device
    second.play();                        // so it gets the channel the first one had
    first.stop();
    EXPECT_TRUE(second.isPlaying());
    expectMixerChannels(1);
}

TEST_P(AudioSourceTest, HeardClipsAreThoseTheMixerSoundsUnpaused) {
    auto& music = makeSource("second", true);
    music.play();
    makeSource("half").play();
    using Names = std::vector<std::string>;
    const Names both = {"second", "half"};
    // Simulated sources count as playing but are not heard, so the list stays empty without a
    // device.
    EXPECT_EQ(world.audio().heardClips(), GetParam() ? both : Names{});
    world.audio().setPaused(true);
    EXPECT_EQ(world.audio().heardClips(), Names{}) << "paused is not heard";
    world.audio().setPaused(false);
    music.stop();
    EXPECT_EQ(world.audio().heardClips(), GetParam() ? Names{"half"} : Names{});
}

TEST_P(AudioSourceTest, DestroyedSourceFallsSilent) {
    auto& source = makeSource("half", /*loop=*/true);
    source.play();
    world.destroy(source.gameObject());
    // Destruction waits for the end of the frame, so a step is needed before the channel is free.
    // The source reference must not be used after it.
    world.step(0.05f);
    expectMixerChannels(0);
}

TEST(SoundEvents, WhatStartsAndWhatStopsIsRecordedInOrderWithTheAskedIndex) {
    World world;
    AudioClip click{"click", 0.2f, nullptr};
    AudioClip hum{"hum", 1.0f, nullptr};
    AudioClip tune{"tune", 5.0f, nullptr};
    auto& oneShots = world.createObject("OneShots").addComponent<AudioSource>();
    auto& loop = world.createObject("Loop").addComponent<AudioSource>();
    loop.clip = &hum;
    loop.loop = true;
    auto& music = world.createObject("Music").addComponent<AudioSource>();
    music.clip = &tune;
    music.loop = true;
    music.music = true;

    oneShots.playOneShot(&click, 0);
    world.step(0.5f);
    loop.stop();          // silent: nothing heard to stop
    // The index given here comes back on the matching stop event; a play without one is recorded
    // with -1.
    loop.play(3);
    loop.stop();
    music.play();
    music.setEnabled(false);
    oneShots.setEnabled(false);
    oneShots.playOneShot(&click, 0);  // a disabled source ignores it

    const auto& events = world.audio().events();
    // The silent stop, the disabling of the one-shot source and the ignored request add no events.
    // The size is asserted first because the loop below indexes by the expected list.
    ASSERT_EQ(events.size(), 5u);
    using K = SoundEvent::Kind;
    const std::vector<std::tuple<K, std::string, int>> expected = {
        {K::OneShot, "click", 0}, {K::LoopStart, "hum", 3}, {K::LoopStop, "hum", 3}, {K::MusicStart, "tune", -1}, {K::MusicStop, "tune", -1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(events[i].clip, std::get<1>(expected[i])) << i;
        EXPECT_EQ(events[i].index, std::get<2>(expected[i])) << i;
    }
    EXPECT_DOUBLE_EQ(events[0].time, 0);
    EXPECT_NEAR(events[1].time, 0.1, 1e-6) << "game time: the half-second frame is capped at 0.1 s";
    EXPECT_STREQ(soundEventKindName(K::LoopStop), "loop stop");
}
