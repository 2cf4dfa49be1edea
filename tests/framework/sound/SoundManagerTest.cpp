/*
 * Checks the life of a pooled sound player: taken from the pool with a clip, configured through
 * chained setters, played, and recycled by a timer, by Stop or because the start was refused. A
 * timer component on a scene object advances the timers, so time passes only while a test runs
 * frames. Pools, timers, templates, resources and the sound bookkeeping are static state, which
 * the fixture clears around each case. The timing cases sample a player after each frame and
 * compare the moments of its starts and its recycling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/template/Templates.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/monopool/MonoPool.h"
#include "framework/sound/AudioSourceCell.h"
#include "framework/sound/SoundComponents.h"
#include "framework/sound/SoundManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace BaseFramework;

namespace {

// Advances the timers once per frame, as the game manager does in the game.
struct TimerDriver : engine::ComponentBase<TimerDriver> {
    void Update() override {
        // The step has to be stored before the update, so that the timers advance by this frame's
        // time and not by the previous one.
        Global::deltaTime = engine::Time::deltaTime();
        TimerManager::OnUpdate();
    }
};

// What one player did, sampled after every frame.
struct Watch {
    std::vector<double> starts;  // seconds after the watch began at which the clip (re)started
    // Stays negative when the player was not recycled during the watch.
    double recycledAt = -1;
};

class SoundManagerTest : public bftest::EngineTest {
  protected:
    // The order matters: the components are registered and old pools and timers dropped before
    // InitSound prepares new players, and the resource root is set after the reset that would
    // clear it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioSystem::get().open(true);
        RegisterSoundComponents();
        ClearTimers();
        MonoPool<AudioSourceCell>::instance().Clear();
        SoundManager::audioCellRoot.reset();
        engine::Templates::reset();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(std::string(std::getenv("BF_SOURCE_DIR")) + "/resources"));
        engine::SceneObject::create("GameManager")->addComponent<TimerDriver>();
        InitSound();
    }
    // Init starts the bookkeeping afresh; the one-second clip of the timing cases goes into the
    // clip cache after it (the silent backend needs only the clip's length).
    static void InitSound() {
        // Init has to come first, since it would discard a tone stored earlier. Tests that call
        // SoundManager::Init directly therefore go without the tone clip.
        SoundManager::Init();
        SoundManager::soundDic["Audio/tone"] =
            std::make_shared<engine::AudioClip>("tone", std::vector<std::uint8_t>{}, 1.0);
    }
    void TearDown() override {
        ClearTimers();
        MonoPool<AudioSourceCell>::instance().Clear();
        SoundManager::audioCellRoot.reset();
        engine::Templates::reset();
        engine::Resources::reset();
        EngineTest::TearDown();
    }
    static void ClearTimers() {
        // After stopping the timers, one update with a zero step lets the manager process the
        // stops without any time passing.
        TimerManager::StopAll();
        Global::deltaTime = 0;
        TimerManager::OnUpdate();
    }
    static bool playing(AudioSourceCell* cell) { return cell->audioSource && cell->audioSource->isPlaying(); }

    // Runs frames for `seconds` and notes when the player's clip starts and when it is recycled.
    Watch watch(AudioSourceCell* cell, double seconds, bool alreadyPlaying) {
        // Samples the player after each frame, so a recorded time lies up to one frame behind the
        // event. Pass alreadyPlaying as true when the sound is running at the call, or the first
        // sample counts as a start.
        Watch w;
        const double begin = engine::Time::time();
        bool was = alreadyPlaying;
        float before = cell->audioSource->time();
        // The small margin keeps rounding in the summed frame times from adding one more frame.
        while (engine::Time::time() - begin < seconds - 1e-6) {
            frames(1);
            const double at = engine::Time::time() - begin;
            const bool now = playing(cell);
            const float position = cell->audioSource->time();
            // A start is either silence turning into sound or a position that moved backwards. A
            // one-second clip going from 0.97 to 0.0 while still playing counts as a restart.
            if (now && (!was || position < before)) w.starts.push_back(at);
            // Only the first sighting is kept, although the player stays recycled in later frames.
            if (w.recycledAt < 0 && cell->isRecycled()) w.recycledAt = at;
            was = now;
            before = position;
        }
        return w;
    }

    bftest::LogCapture log;
};

// One frame of sampling delay plus a little for rounding; at 30 frames a second about 0.033 s.
constexpr double kFrameTolerance = bftest::kFrame + 1e-4;

TEST_F(SoundManagerTest, InitMakesTheCellRootAndPreparesTwoPlayersFromTheTemplate) {
    EXPECT_NE(engine::findObject("AudioCellRoot"), nullptr);
    auto* pool = MonoPool<AudioSourceCell>::instance().Find("AudioSourceCell");
    ASSERT_NE(pool, nullptr);
    // Two players wait in the pool after Init; taking one below leaves a single cached player.
    EXPECT_EQ(pool->CachedCount(), 2u);
    frames(3);
    AudioSourceCell* cell = SoundManager::GetAudioCell("blast");
    ASSERT_NE(cell, nullptr);
    // The copy drives its own audio source, not the template's.
    ASSERT_TRUE(cell->audioSource);
    EXPECT_EQ(cell->audioSource->gameObject(), cell->gameObject());
    EXPECT_EQ(pool->CachedCount(), 1u);
}

TEST_F(SoundManagerTest, PlayersGetTheClipUnderAudioSlashNameAndBeatWhenTheNameIsMissing) {
    struct Case {
        const char* name;
        const char* path;
        double length;
    };
    // A null and an empty name both fall back to the beat clip, while "blast" only gets the Audio/
    // prefix.
    for (Case c : {Case{nullptr, "Audio/beat", 0.08}, Case{"", "Audio/beat", 0.08},
                   Case{"blast", "Audio/blast", 0.6}}) {
        SCOPED_TRACE(c.path);
        AudioSourceCell* cell = SoundManager::GetAudioCell(c.name);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->clipName, c.path);
        ASSERT_NE(cell->clip, nullptr);
        EXPECT_NEAR(cell->clip->length(), c.length, 1e-3);
        EXPECT_EQ(cell->audioSource->clip, cell->clip);
        // The player shares the cached clip object instead of loading its own copy.
        EXPECT_EQ(SoundManager::soundDic.at(c.path), cell->clip);
        EXPECT_EQ(cell->transform()->parent(), SoundManager::audioCellRoot.get());
        EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
        // Stopping and then running a few frames gives the player back before the next case asks
        // for one.
        cell->Stop();
        frames(3);
    }
}

TEST_F(SoundManagerTest, AMissingClipIsNotCachedAndItsPlayerGoesStraightBack) {
    // A missing clip still yields a player, so callers can chain setters and Play without a null
    // check.
    AudioSourceCell* cell = SoundManager::GetAudioCell("nothing");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->clip, nullptr);
    EXPECT_EQ(SoundManager::soundDic.count("Audio/nothing"), 0u);
    // Play with no clip recycles at once and leaves no play record, so the failed attempt cannot
    // block a later start by its interval.
    cell->Play();
    EXPECT_TRUE(cell->isRecycled());
    EXPECT_EQ(SoundManager::playRecord.count("Audio/nothing"), 0u);
}

TEST_F(SoundManagerTest, OneClipStartsOncePerFrameWhateverThePlayType) {
    for (AudioPlayType type :
         {AudioPlayType::Normal, AudioPlayType::Single_Current, AudioPlayType::Single_Ori}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Without a new Init, the start recorded for the previous play type could influence this
        // one, as all three use the same clip.
        SoundManager::Init();
        AudioSourceCell* first = SoundManager::GetAudioCell("blast");
        first->SetAudioPlayType(type).Play();
        AudioSourceCell* second = SoundManager::GetAudioCell("blast");
        // No frame has passed since the first Play, so the second player is refused and recycled,
        // whatever its type.
        second->SetAudioPlayType(type).Play();
        EXPECT_TRUE(playing(first));
        EXPECT_FALSE(first->isRecycled());
        EXPECT_TRUE(second->isRecycled());
        EXPECT_FALSE(playing(second));
        first->Stop();
        frames(3);
    }
}

TEST_F(SoundManagerTest, ASecondBlastInTheSameFrameIsDroppedAndOneAFrameLaterOverlaps) {
    AudioSourceCell* first = SoundManager::GetAudioCell("blast");
    first->Play();
    AudioSourceCell* second = SoundManager::GetAudioCell("blast");
    second->Play();
    EXPECT_TRUE(second->isRecycled());
    // One frame is enough to allow the next start, while the 0.6 s blast of the first player is
    // still sounding.
    frames(1);
    AudioSourceCell* third = SoundManager::GetAudioCell("blast");
    third->Play();
    EXPECT_NE(third, first);
    EXPECT_TRUE(playing(first));
    EXPECT_TRUE(playing(third));
    // Only the first and third players are registered; the refused one left no entry behind.
    EXPECT_EQ(SoundManager::cellDic.size(), 2u);
}

TEST_F(SoundManagerTest, AnIntervalRefusesAStartThatComesTooSoon) {
    struct Case {
        int framesLater;
        bool plays;
    };
    for (Case c : {Case{9, false}, Case{18, true}}) {  // 0.3 s and 0.6 s against an interval of 0.5 s
        SCOPED_TRACE(c.framesLater);
        // Clears the play record, so that the start made in the previous case does not count
        // against this interval.
        SoundManager::Init();
        SoundManager::GetAudioCell("blast")->Play();
        frames(c.framesLater);
        AudioSourceCell* cell = SoundManager::GetAudioCell("blast");
        // The interval is set on the new player but measured from the last start of the same clip,
        // which another player made.
        cell->SetInterval(0.5f).Play();
        EXPECT_EQ(playing(cell), c.plays);
        EXPECT_EQ(cell->isRecycled(), !c.plays);
        // About one second, longer than the 0.6 s blast, so both players are finished before the
        // next case.
        frames(30);
    }
}

TEST_F(SoundManagerTest, SingleOriKeepsTheFirstPlayerUntilItIsRecycled) {
    AudioSourceCell* original = SoundManager::GetAudioCell("tone");
    original->SetAudioPlayType(AudioPlayType::Single_Ori).Play();
    // 0.2 s into the one-second clip, so the late request is refused for the running original and
    // not for falling in the same frame.
    frames(6);
    AudioSourceCell* late = SoundManager::GetAudioCell("tone");
    late->SetAudioPlayType(AudioPlayType::Single_Ori).Play();
    EXPECT_TRUE(late->isRecycled());
    EXPECT_TRUE(playing(original));
    EXPECT_EQ(SoundManager::singleOriDic.at("Audio/tone"), original->Id);
    EXPECT_EQ(SoundManager::cellDic.count(original->Id), 1u);

    frames(30);  // the one-second clip is over and its player recycled
    ASSERT_TRUE(original->isRecycled());
    // The entry has to go with the recycled player; if it stayed, the clip could not be played in
    // this mode again.
    EXPECT_EQ(SoundManager::singleOriDic.count("Audio/tone"), 0u);
    AudioSourceCell* next = SoundManager::GetAudioCell("tone");
    next->SetAudioPlayType(AudioPlayType::Single_Ori).Play();
    EXPECT_TRUE(playing(next));
    EXPECT_EQ(SoundManager::singleOriDic.at("Audio/tone"), next->Id);
}

TEST_F(SoundManagerTest, APlayWithoutDurationEndsOneClipLengthLater) {
    AudioSourceCell* cell = SoundManager::GetAudioCell("tone");
    cell->Play();
    // Play has already started the sound, hence true: the first start is not recorded and any
    // entry would be an unwanted repeat.
    Watch w = watch(cell, 1.5, true);
    EXPECT_TRUE(w.starts.empty());
    EXPECT_NEAR(w.recycledAt, 1.0, kFrameTolerance);
    // The id leaves the dictionary when the timer recycles the player, without a call to Stop.
    EXPECT_EQ(SoundManager::cellDic.count(cell->Id), 0u);
}

TEST_F(SoundManagerTest, ADurationRepeatsTheClipAfterTheDelayAndCutsTheLastStart) {
    AudioSourceCell* cell = SoundManager::GetAudioCell("tone");
    // The duration counts from the end of the delay: sound runs from 1.0 s to 3.5 s, with starts
    // at 1, 2 and 3 s, and the last one is cut after half the clip.
    cell->SetDuration(2.5f).SetDelay(1.0f).Play();
    EXPECT_FALSE(playing(cell));
    Watch w = watch(cell, 4.5, false);
    ASSERT_EQ(w.starts.size(), 3u);
    EXPECT_NEAR(w.starts[0], 1.0, kFrameTolerance);
    EXPECT_NEAR(w.starts[1], 2.0, kFrameTolerance);
    EXPECT_NEAR(w.starts[2], 3.0, kFrameTolerance);
    EXPECT_NEAR(w.recycledAt, 3.5, kFrameTolerance);
    EXPECT_FALSE(playing(cell));
}

TEST_F(SoundManagerTest, PauseHoldsTheSoundAndTheTimers) {
    struct Case {
        const char* what;
        float duration;
        float delay;
        double recycledWithoutPause;
    };
    for (Case c : {Case{"one clip", 0, 0, 1.0}, Case{"timed", 2.5f, 1.0f, 3.5}}) {
        SCOPED_TRACE(c.what);
        // Init also drops the tone clip, so it is put back for each case.
        InitSound();
        AudioSourceCell* cell = SoundManager::GetAudioCell("tone");
        cell->SetDuration(c.duration).SetDelay(c.delay).Play();
        // Both cases pause half a second into the sound: after 0.5 s without a delay, and after
        // 1.5 s with the delay of one second.
        Watch before = watch(cell, 0.5 + c.delay, c.delay == 0);
        cell->Pause();
        const float held = cell->audioSource->time();
        // Two seconds are longer than the clip's remaining half second, so a timer that kept
        // running would recycle the player here.
        Watch paused = watch(cell, 2.0, false);
        EXPECT_TRUE(paused.starts.empty());
        EXPECT_LT(paused.recycledAt, 0);
        EXPECT_FALSE(playing(cell));
        EXPECT_FLOAT_EQ(cell->audioSource->time(), held);
        cell->Resume();
        EXPECT_TRUE(playing(cell));
        Watch after = watch(cell, 3.5, true);
        // The watch starts again at the resume, so only the remaining time counts: 1.0 - 0.5 = 0.5
        // s for the single clip and 3.5 - 1.5 = 2.0 s for the timed one.
        EXPECT_NEAR(after.recycledAt, c.recycledWithoutPause - (0.5 + c.delay), kFrameTolerance);
        frames(3);
    }
}

TEST_F(SoundManagerTest, ALoopingPlayerRepeatsUntilStopped) {
    AudioSourceCell* cell = SoundManager::GetAudioCell("blast");
    // A loop count of 0 means endless: the audio source loops by itself and no timer is registered
    // that could end it.
    cell->SetLoop(0).Play();
    EXPECT_TRUE(cell->audioSource->loop);
    EXPECT_EQ(TimerManager::Find(cell->TimerKey()), nullptr);
    // Three seconds, five times the length of the clip.
    frames(90);
    EXPECT_TRUE(playing(cell));
    EXPECT_FALSE(cell->isRecycled());
    cell->Stop();
    EXPECT_TRUE(cell->isRecycled());
    EXPECT_FALSE(playing(cell));
}

TEST_F(SoundManagerTest, RecyclingResetsThePlayerAndDropsItsRegistrations) {
    AudioSourceCell* cell = SoundManager::GetAudioCell("tone");
    // Each setting differs from the value expected after the recycle, so a field that is not reset
    // is noticed.
    cell->SetLoop(3).SetDuration(5).SetDelay(0.5f).SetInterval(0.1f).SetVol(0.25f);
    cell->SetAudioPlayType(AudioPlayType::Single_Ori).Play();
    EXPECT_FLOAT_EQ(cell->audioSource->volume, 0.25f);
    // About 0.67 s, past the delay of 0.5 s, so the sound is running and the duration of 5 s is
    // far from over.
    frames(20);
    ASSERT_TRUE(playing(cell));
    // Taken before Stop, so the lookup below uses the key under which this play registered its
    // timers.
    const std::string key = cell->TimerKey();
    cell->Stop();
    EXPECT_EQ(cell->loop, 1);
    EXPECT_EQ(cell->duration, 0);
    EXPECT_EQ(cell->delay, 0);
    EXPECT_EQ(cell->interval, 0);
    EXPECT_EQ(cell->audioPlayType, AudioPlayType::Normal);
    EXPECT_FALSE(cell->audioSource->loop);
    EXPECT_FLOAT_EQ(cell->audioSource->volume, 1.0f);
    EXPECT_FALSE(playing(cell));
    EXPECT_EQ(SoundManager::cellDic.count(cell->Id), 0u);
    EXPECT_EQ(SoundManager::singleOriDic.count("Audio/tone"), 0u);
    // A play can hold two timers, one under the key and one under the key with "_a". Either may
    // linger in the manager as long as it is marked stopped.
    for (const std::string& k : {key, key + "_a"}) {
        const TimerManager::Timer* timer = TimerManager::Find(k);
        EXPECT_TRUE(timer == nullptr || timer->isStoped) << k;
    }
    // The stopped timers never act on the player again.
    Watch w = watch(cell, 6.0, false);
    EXPECT_TRUE(w.starts.empty());
}

TEST_F(SoundManagerTest, PlayersAreReusedAndGetFreshIds) {
    frames(3);  // the two prepared players have rested
    AudioSourceCell* a = SoundManager::GetAudioCell("blast");
    AudioSourceCell* b = SoundManager::GetAudioCell("blast");
    EXPECT_NE(a->Id, b->Id);
    EXPECT_NE(a->TimerKey(), b->TimerKey());
    a->Stop();
    // A returned player is not handed out at once; it needs a few frames of rest first.
    frames(3);
    AudioSourceCell* again = SoundManager::GetAudioCell("beat");
    EXPECT_EQ(again, a);  // the player's rest is over; the clip is the new one
    EXPECT_EQ(again->clipName, "Audio/beat");
}

TEST_F(SoundManagerTest, RequestsBeforeInitFailWithThePoolError) {
    // The fixture has already run Init, so emptying the pool brings back the state before it.
    MonoPool<AudioSourceCell>::instance().Clear();
    // Drops what the setup logged, so that the line found below comes from this request.
    log.clear();
    const std::string line =
        "[MonoPool] [Pop], BaseFramework.AudioSourceCell, AudioSourceCell, this pool UnInit";
    try {
        SoundManager::GetAudioCell("blast");
        FAIL() << "no error";
    } catch (const NullReferenceError& e) {
        // The same text is both thrown and written to the error log.
        EXPECT_EQ(e.what(), line);
    }
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, line));
}

}  // namespace
