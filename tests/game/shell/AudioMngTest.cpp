/*
 * Checks the sound manager against a fake audio output that records what was played and at which
 * volume. There are two levels, one for the background music and one for the other sounds.
 * Changing a level reaches the sources at once, but it is written to the settings only when
 * applied, and the next start reads it from there. The last test builds its own scene to see what
 * happens when two records share a name.
 */
#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "game/shell/AudioHelper.h"
#include "game/shell/AudioMng.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

class AudioLevels : public ShellFixture {
protected:
    engine::FakeAudioOutput& Fake() { return H().Platform().FakeAudio(); }
};

TEST_F(AudioLevels, EveryNameHasALoadedClipAndOnlyTheMusicAndTheTurnClocksLoop) {
    Start();
    auto& audio = Find<AudioMng>();
    const AudioHelper helper;
    // Equal sizes, together with the search for each name below, show that the records match the
    // helper's names with none left over.
    ASSERT_EQ(audio.audios.size(), static_cast<size_t>(helper.GetTagsLength()));
    for (const auto& member : helper.Members()) {
        EXPECT_TRUE(Fake().HasClip(member.name)) << member.name;
        auto it = std::find_if(audio.audios.begin(), audio.audios.end(),
                               [&](const Audio& a) { return a.name == member.name; });
        // Fatal, because the iterator is dereferenced just below.
        ASSERT_NE(it, audio.audios.end()) << member.name;
        const bool loops =
            member.name == "Background" || member.name == "Clock_slow" || member.name == "Clock_fast";
        EXPECT_EQ(it->source->Loop(), loops) << member.name;
    }
}

TEST_F(AudioLevels, AnEmptyStoreGivesTheDefaultLevelsAndTheBackgroundPlaysLooping) {
    Start();
    auto& audio = Find<AudioMng>();
    EXPECT_FLOAT_EQ(audio.audioBackground_Volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.audioEffect_Volume, 0.9f);
    EXPECT_TRUE(Fake().IsClipPlaying("Background"));
    EXPECT_EQ(Fake().PlayCount("Background"), 1u);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Background"), 0.6f);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Click"), 0.9f);
    // Thirty seconds of play, after which only a looping clip is expected to be still running.
    H().StepSeconds(30.0, 0.5);
    EXPECT_TRUE(Fake().IsClipPlaying("Background")) << "it loops";
    EXPECT_FALSE(settings.HasKey("AudioBackground_Int")) << "nothing stored until applied";
}

TEST_F(AudioLevels, ChangeAudioSettingKeepsALevelGivenAs200) {
    Start();
    auto& audio = Find<AudioMng>();
    // A level of 200 means "leave this one as it is". The background keeps its default 0.6 while
    // the effects go to 0.3.
    audio.ChangeAudioSetting(200.0f, 0.3f);
    EXPECT_FLOAT_EQ(audio.audioBackground_Volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.audioEffect_Volume, 0.3f);
    for (const Audio& record : audio.audios) {
        // Every record except "Background" follows the effect level.
        EXPECT_FLOAT_EQ(record.source->Volume(), record.name == "Background" ? 0.6f : 0.3f) << record.name;
    }
    // The same marker the other way round: the background drops to 0.1 and the effects keep the
    // 0.3 set above, not their default 0.9.
    audio.ChangeAudioSetting(0.1f, 200.0f);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Background"), 0.1f);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Coins"), 0.3f);
    EXPECT_FALSE(settings.HasKey("AudioEffect_Int"));
}

TEST_F(AudioLevels, LevelsThatAreNotNumbersChangeNothing) {
    Start();
    auto& audio = Find<AudioMng>();
    // One bad level refuses the whole call. The valid 0.2 is not taken either, so the effects stay
    // at 0.9.
    audio.ChangeAudioSetting(std::nanf(""), 0.2f);
    EXPECT_FLOAT_EQ(audio.audioBackground_Volume, 0.6f);
    EXPECT_FLOAT_EQ(audio.audioEffect_Volume, 0.9f);
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "AudioMng: ChangeAudioSetting"));
}

TEST_F(AudioLevels, AppliedLevelsAreStoredAndReadAtTheNextStart) {
    Start();
    // Both values differ from the defaults 0.6 and 0.9, so the second start cannot pass by falling
    // back to them.
    Find<AudioMng>().ChangeAudioSetting(0.25f, 0.5f);
    Find<AudioMng>().ApplySoundChange();
    EXPECT_FLOAT_EQ(settings.GetFloat("AudioBackground_Int"), 0.25f);
    EXPECT_FLOAT_EQ(settings.GetFloat("AudioEffect_Int"), 0.5f);

    // A new harness over the same settings stands for a restart of the game. References into the
    // old one end here, which is why the manager is looked up again.
    MakeHarness();
    Start();
    auto& audio = Find<AudioMng>();
    EXPECT_FLOAT_EQ(audio.audioBackground_Volume, 0.25f);
    EXPECT_FLOAT_EQ(audio.audioEffect_Volume, 0.5f);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Background"), 0.25f);
    EXPECT_FLOAT_EQ(Fake().VolumeOf("Line"), 0.5f);
}

TEST_F(AudioLevels, UnknownNamesAreLoggedAndNothingPlays) {
    Start();
    // Forgets the background music begun at start-up, so that an empty record list below means
    // none of the three calls reached the output.
    Fake().ClearRecords();
    auto& audio = Find<AudioMng>();
    audio.Play("Clap");
    audio.Stop("Clap");
    audio.Play("click");
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Sound Clap not found to play"));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Sound Clap not found to Stop"));
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "Sound click not found to play"))
        << "names are exact";
    EXPECT_TRUE(Fake().Records().empty());
}

TEST_F(AudioLevels, OnlyTheFirstRecordOfANameIsPlayedOrStopped) {
    // Registered before the load, so that "Tutorial" is this scene with one sound object.
    H().RegisterScene("Tutorial", [](engine::Scene& scene) {
        // Records are set before the object is shown, as scene data are.
        engine::SceneObject& object = scene.CreateObject("Sound");
        object.SetActive(false);
        auto& audio = object.AddComponent<AudioMng>();
        audio.audios.resize(2);
        // Both records share name and clip, so only their sources can tell which of the two was
        // used.
        audio.audios[0].name = audio.audios[1].name = "Click";
        audio.audios[0].clip = audio.audios[1].clip = "Click";
        object.SetActive(true);
    });
    Start();
    ASSERT_TRUE(H().LoadSceneNow("Tutorial"));
    // Looked up by object in the active scene, because the persistent manager from Start() is
    // alive too and a search by type could return that one.
    auto* duplicated = E().ActiveScene().Find("Sound")->GetComponent<AudioMng>();
    duplicated->Play("Click");
    EXPECT_TRUE(duplicated->audios[0].source->IsPlaying());
    EXPECT_FALSE(duplicated->audios[1].source->IsPlaying());
    duplicated->Stop("Click");
    EXPECT_FALSE(duplicated->audios[0].source->IsPlaying());
}

}  // namespace
