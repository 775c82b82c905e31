// Sound output: the mixer on SDL's dummy audio driver (a device that plays into nothing), and the
// silent output taken when no device opens, which loses nothing but the sound.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "platform/headless/SteppedClock.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/audio/MixerAudioOutput.h"
#include "platform/sdl/audio/SilentAudioOutput.h"

namespace sdltest {
namespace {

// Builds a sawtooth: the value climbs from 0 to 49 * 400 = 19600, which fits 16 bits, and restarts
// every 50 samples, or 441 times a second at 22050 samples per second.
engine::AudioClip Tone(double seconds) {
    engine::AudioClip clip{22050, 1, {}};
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<std::int16_t>((i % 50) * 400);
    return clip;
}

TEST(MixerAudio, PlaysRegisteredClipsWithVolumeLoopAndPitch) {
    // Must be set before Open(), which is when the driver gets chosen. It is unset at the end so
    // that later tests in the same process start without it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto output = sdlplatform::MixerAudioOutput::Open(error);
    ASSERT_NE(output, nullptr) << error;
    // Long enough for the player without a loop to be still sounding when it is checked, even at
    // 1.5 times the speed.
    output->RegisterClip("Click", Tone(5.0));
    EXPECT_TRUE(output->HasClip("Click"));
    EXPECT_FALSE(output->HasClip("click")) << "names are exact";
    auto click = output->CreatePlayer();
    click->SetClip("Click");
    click->SetVolume(2.0f);
    EXPECT_EQ(click->Volume(), 1.0f);
    click->SetPitch(1.5f);
    click->Play();
    EXPECT_TRUE(click->IsPlaying());
    auto music = output->CreatePlayer();
    music->SetClip("Click");
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(click->IsPlaying()) << "two players of one clip play side by side";
    click->Stop();
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    // Replacing a clip stops what plays it.
    output->RegisterClip("Click", Tone(0.1));
    // The looping player would never have ended by itself, so replacing the clip is what stopped
    // it.
    EXPECT_FALSE(music->IsPlaying());

    // Created just here, to catch the warning about the missing clip.
    engine::CapturingLogSink log;
    auto missing = output->CreatePlayer();
    missing->SetClip("Nope");
    missing->Play();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip 'Nope'"));
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SilentAudio, KeepsPlayersStateForTheClipsDuration) {
    engine::SteppedClock clock;
    sdlplatform::SilentAudioOutput output(clock);
    output.RegisterClip("Win", engine::AudioClip{1000, 1, std::vector<std::int16_t>(500)});
    auto win = output.CreatePlayer();
    win->SetClip("Win");
    win->SetPitch(2.0f);
    win->Play();
    // The clip lasts 500 / 1000 = 0.5 s, and pitch 2 halves that to 0.25 s: still playing at 0.2
    // s, over at 0.3 s.
    clock.Advance(0.2);
    EXPECT_TRUE(win->IsPlaying());
    clock.Advance(0.1);
    EXPECT_FALSE(win->IsPlaying()) << "half a second at twice the speed";
    win->SetLoop(true);
    win->Play();
    clock.Advance(10.0);
    EXPECT_TRUE(win->IsPlaying());
    win->Stop();
    EXPECT_FALSE(win->IsPlaying());
}

TEST(SilentAudio, APlatformWithoutAnAudioDeviceGoesSilentWithOneWarning) {
    // The last argument 0 keeps a video driver already chosen from outside; the audio driver below
    // is overwritten in any case, because the test depends on its failing.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Must exist before Create(), since the warning is written while the platform is being made.
    engine::CapturingLogSink log;
    sdlplatform::SdlPlatformOptions options;
    options.vsync = false;
    auto platform = sdlplatform::SdlPlatform::Create(options);
    // Unset before the possible skip below, which leaves the test early and would otherwise pass
    // the bad driver on to later tests.
    unsetenv("SDL_AUDIODRIVER");
    if (platform == nullptr) {
        GTEST_SKIP() << "no GL context can be made here";
    }
    EXPECT_FALSE(platform->HasAudioDevice());
    // Counts the lines because Contains() could not tell one warning from several.
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Warning && line.text.find("no sound") != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    platform->Audio().RegisterClip("Click", Tone(0.5));
    auto player = platform->Audio().CreatePlayer();
    player->SetClip("Click");
    player->Play();
    // Game code waiting for a sound to end sees the same states as with a real device.
    EXPECT_TRUE(player->IsPlaying());
    // The player goes before the platform whose audio output made it.
    player.reset();
    platform.reset();
}

}  // namespace
}  // namespace sdltest
