/*
 * Parses WAV bytes from shipped and deliberately broken files, then drives one audio source frame
 * by frame and checks its playing state and position. Clips come through readFile and wavClip, so
 * the playback tests depend on the same parser as the parsing tests. The fixture opens the audio
 * system before it creates the source, and most tests then run with no real output. Positions are
 * counted in frames of 1/30 s.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/resources/AudioClip.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A file that cannot be opened gives an empty vector, because both iterators are then at the end.
// parseWav refuses that, so a missing file shows up as a failed parse.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<AudioClip> wavClip(const std::string& name, std::vector<std::uint8_t> bytes,
                                   std::string& error) {
    WavInfo info;
    // Parsing has to come before the move below, which hands the bytes over to the clip. On
    // failure the caller gets null and the reason in error.
    if (!AudioClip::parseWav(bytes, info, error)) return nullptr;
    return std::make_shared<AudioClip>(name, std::move(bytes), info.lengthSeconds);
}

std::string audioDir() {
    return std::string(std::getenv("BF_SOURCE_DIR")) + "/resources/Audio/";
}

TEST(AudioClipTest, ShippedClipsAreWavsWithTheirLengths) {
    struct Case {
        const char* file;
        float seconds;
    };
    for (Case c : {Case{"beat.wav", 0.08f}, Case{"blast.wav", 0.6f}, Case{"BombGoAudio.wav", 0.25f}}) {
        std::string error;
        WavInfo info;
        ASSERT_TRUE(AudioClip::parseWav(readFile(audioDir() + c.file), info, error))
            << c.file << ": " << error;
        // One millisecond of tolerance is about 22 samples at 22050 Hz.
        EXPECT_NEAR(info.lengthSeconds, c.seconds, 1e-3) << c.file;
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.frequency, 22050);
    }
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithAReason) {
    auto wav = readFile(audioDir() + "beat.wav");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Twenty bytes hold the 12-byte RIFF header and 8 more, too few for a whole fmt chunk.
    std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 20);
    // The RIFF tag is right and only the form type differs, so a check of the first four bytes
    // alone would let it pass.
    std::vector<std::uint8_t> notWav{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    for (const Case& c :
         {Case{"empty", {}}, Case{"truncated header", truncated}, Case{"other RIFF", notWav}}) {
        std::string error;
        EXPECT_EQ(wavClip("x", c.bytes, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

class AudioSourceTest : public bftest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::get().open(true);
        std::string error;
        clip = wavClip("blast", readFile(audioDir() + "blast.wav"), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test plays a null
        // clip.
        ASSERT_NE(clip, nullptr);
        source = SceneObject::create("S")->addComponent<AudioSource>();
        source->clip = clip;
    }
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotStopsAfterItsLengthAndPauseHoldsThePosition) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(9);  // 0.3 s
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // These 30 frames are a full second, longer than the clip, so a pause that let time run on
    // would be noticed.
    frames(30);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
    source->unPause();
    // 9 + 8 = 17 frames make 0.567 s of play, just short of 0.6 s; two more make 0.633 s.
    frames(8);
    EXPECT_TRUE(source->isPlaying());
    frames(2);  // past 0.6 s of play
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt) {
    source->loop = true;
    source->play();
    // Two seconds is more than three rounds of the 0.6 s clip, so the position must have wrapped
    // to stay below its length.
    frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), clip->length());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    source->play();
    source->gameObject()->setActive(false);  // a disabled source falls silent
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MasterMuteAndVolumeScaleEverySource) {
    auto& sys = AudioSystem::get();
    EXPECT_FALSE(sys.hasRealOutput());
    EXPECT_FLOAT_EQ(sys.effectiveVolume(0.5f, false), 0.5f);
    sys.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(sys.effectiveVolume(0.5f, false), 0.25f);
    sys.setMuted(true);
    EXPECT_FLOAT_EQ(sys.effectiveVolume(1.0f, false), 0.0f);
    sys.setMuted(false);
    EXPECT_FLOAT_EQ(sys.effectiveVolume(1.0f, true), 0.0f);
    // The source's volume is limited to 1 before the master is applied: 3.0 becomes 1.0, times 0.5
    // gives 0.5. Limiting afterwards would give 1.0.
    EXPECT_FLOAT_EQ(sys.effectiveVolume(3.0f, false), 0.5f);
}

TEST_F(AudioSourceTest, RealMixerOpensOnTheDummyDriver) {
    // SDL_AUDIODRIVER=dummy (set for every test) gives SDL2_mixer a silent device.
    AudioSystem::get().open(false);
    ASSERT_TRUE(AudioSystem::get().hasRealOutput());
    source->play();
    // SDL_mixer numbers its channels from 0 and reports a failed play as -1.
    EXPECT_GE(source->channel(), 0);
    source->stop();
}

}  // namespace
