/*
 * Drives the shared music player through real engine frames and reads the result from the audio
 * source on its game object. The cases cover looping and volume, repeated requests for the same
 * clip, muting, and a clip that does not exist. The player is a singleton, so the fixture resets
 * the engine, the resources and the clip cache before each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "framework/sound/MusicPlayer.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"

using namespace BaseFramework;

namespace {

class MusicPlayerTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioSystem::get().open(true);
        engine::Resources::reset();
        SoundManager::soundDic.clear();
        // Needs BF_SOURCE_DIR in the environment; the root is set after the reset.
        ASSERT_TRUE(engine::Resources::setRoot(std::string(std::getenv("BF_SOURCE_DIR")) + "/resources"));
    }
    static engine::AudioSource* Source() {
        return MusicPlayer::instance()->gameObject()->getComponent<engine::AudioSource>();
    }
};

TEST_F(MusicPlayerTest, PlaysTheShippedLoopQuieterThanEffectsAndKeepsItAcrossRepeatedAsks) {
    MusicPlayer* music = MusicPlayer::instance();
    music->Play("Music");
    ASSERT_NE(Source()->clip, nullptr) << "resources/Audio/Music.wav is shipped";
    EXPECT_TRUE(Source()->loop);
    EXPECT_LT(Source()->volume, 1.0f);
    EXPECT_TRUE(music->IsAudible());
    // At 30 frames a second this is about one second of play.
    frames(30);
    float position = Source()->time();
    EXPECT_GT(position, 0.5f);
    // Arriving in the hall asks again: the loop goes on instead of starting over.
    music->Play("Music");
    // No frame runs between the two readings, so a restart would show up as a position of 0.
    EXPECT_FLOAT_EQ(Source()->time(), position);
}

TEST_F(MusicPlayerTest, MutingStopsAtOnceAndUnmutingResumesTheChosenClip) {
    MusicPlayer* music = MusicPlayer::instance();
    music->SetMuted(true);
    music->Play("Music");  // chosen while muted: silent until unmuted
    EXPECT_FALSE(music->IsAudible());
    EXPECT_EQ(music->CurrentClip(), "Music");
    music->SetMuted(false);
    EXPECT_TRUE(music->IsAudible());
    music->SetMuted(true);
    EXPECT_FALSE(Source()->isPlaying());
}

TEST_F(MusicPlayerTest, AMissingClipStaysSilent) {
    MusicPlayer* music = MusicPlayer::instance();
    music->Play("NoSuchTune");
    // The name is accepted without an error, but no clip reaches the source.
    EXPECT_EQ(Source()->clip, nullptr);
    EXPECT_FALSE(music->IsAudible());
}

}  // namespace
