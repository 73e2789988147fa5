// The sounds the content build ships are Ogg files the game reads to the same length as the
// synthesiser's WAV, and the mixer decodes them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio.h"

namespace fs = std::filesystem;

TEST(ContentSounds, EveryShippedSoundIsOggOfItsWavLengthAndDecodes) {
    const fs::path build = fs::path(TH_CONTENT_DIR) / "build";
    ASSERT_TRUE(fs::is_directory(build / "sounds")) << "the content build has not run";
    // The dummy driver lets the mixer open on a machine with no sound device. It is set before the
    // audio subsystem starts, because SDL chooses its driver then.
    ASSERT_EQ(SDL_setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(build / "sounds")) {
        const fs::path ogg = entry.path();
        SCOPED_TRACE(ogg.filename().string());
        EXPECT_EQ(ogg.extension(), ".ogg") << "only Ogg files ship";
        float oggSeconds = 0, wavSeconds = 0;
        std::string error;
        ASSERT_TRUE(eng::readOggLength(ogg.string(), oggSeconds, error)) << error;
        // The reference WAV has the same stem in the sibling folder: sounds/a.ogg is compared with
        // wav/a.wav.
        const fs::path wav = build / "wav" / ogg.filename().replace_extension(".wav");
        ASSERT_TRUE(eng::readWavLength(wav.string(), wavSeconds, error)) << wav << ": " << error;
        // At the mixer's 44,100 samples a second, 5 ms is about 220 samples.
        EXPECT_NEAR(oggSeconds, wavSeconds, 0.005) << "a loop or a one-shot's end would drift";
        Mix_Chunk* chunk = Mix_LoadWAV(ogg.string().c_str());
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        // Chunks are freed inside the loop, before Mix_CloseAudio shuts the mixer down.
        if (chunk) Mix_FreeChunk(chunk);
        ++checked;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // An empty folder would pass the loop without one check; this floor makes it fail.
    EXPECT_GE(checked, 33);
}
