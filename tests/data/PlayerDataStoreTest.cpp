// [data][store] Records in the preference store: keys, creation on first access, loading, damaged
// values, the 3-second gate of SaveAll and the game manager's save requests.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "framework/serialize/Base64.h"
#include "tests/data/RecordsFixture.h"
#include "tests/support/LogCapture.h"

using BaseFramework::SerializeUtil;
using datatest::RecordsTest;

namespace {

// Decodes what the store holds now, not the live record, so a test can tell a saved change from
// one made only in memory. If the text cannot be read, the failure names the key and a default
// record comes back, which lets the test run on.
template <class T>
T Stored(engine::Prefs& prefs, const std::string& key) {
    std::optional<T> record = SerializeUtil::Deserialize<T>(std::string_view(prefs.getString(key)));
    EXPECT_TRUE(record) << key;
    return record ? *record : T{};
}

// The device record as a .NET build of the game writes it, where a text never set is null.
struct DotNetDevice {
    // The class name is that of the real record, so the stream is accepted as a DeviceInfo
    // although another type wrote it.
    static constexpr std::string_view kNrbfClassName = "DeviceInfo";
    std::optional<std::string> udid, af_id, idfa, mac, imei, android_id, prefsKey;
    template <class M>
    void Describe(M& m) {
        // An empty optional is written as null. Member names and order must match those of
        // DeviceInfo, because a later test compares the two texts as a whole.
        m("udid", udid)("af_id", af_id)("idfa", idfa)("mac", mac)("imei", imei)("android_id", android_id);
        m("prefsKey", prefsKey);
    }
};

}  // namespace

TEST_F(RecordsTest, FirstAccessStoresEachRecordUnderItsKeyAtOnce) {
    // Goes to the record directly and not through PlayerData, whose first use also refreshes the
    // version record.
    UserInfo& user = PlayerDataInfo<UserInfo>::instance();
    ASSERT_TRUE(prefs().hasKey("PVID_UserInfo"));
    EXPECT_EQ(user.prefsKey, "PVID_UserInfo");
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "0");
    // The stored value is exactly the codec's Base64 text of the record.
    EXPECT_EQ(prefs().getString("PVID_UserInfo"), SerializeUtil::SerializeToString(user));

    // These calls are made for their side effect of creating and storing the records.
    // PVID_VersionInfo is in the list below without a call of its own because using PlayerData
    // creates it.
    PlayerData::settingInfo();
    PlayerData::timeInfo();
    PlayerData::counterInfo();
    PlayerData::deviceInfo();
    PlayerData::accountInfo();
    for (const char* key : {"PVID_SettingInfo", "PVID_TimeInfo", "PVID_CounterInfo", "PVID_DeviceInfo",
                            "PVID_VersionInfo", "PVID_AccountInfo"}) {
        EXPECT_TRUE(prefs().hasKey(key)) << key;
    }
    // The address is compared, not the content: both ways in must lead to one object, or changes
    // made through one would be missed by the other.
    EXPECT_EQ(&PlayerData::userInfo(), &user);
}

TEST_F(RecordsTest, NewRecordsStartFromTheirDefaults) {
    CounterInfo& counter = PlayerData::counterInfo();
    EXPECT_EQ(counter.locationSceneLv, 1);
    EXPECT_EQ(counter.unLockedSceneLv, 1);
    // A position starts as null, not as the origin, so that "never saved" differs from a character
    // standing at 0, 0, 0.
    EXPECT_TRUE(counter.playerPos_map.isNull);
    EXPECT_TRUE(counter.playerPos_hall.isNull);
    EXPECT_EQ(counter.atk.ToString(), "25");  // the first bomb row
    EXPECT_EQ(counter.atkLv, 0);
    EXPECT_EQ(counter.guideStep, 0);

    SettingInfo& settings = PlayerData::settingInfo();
    EXPECT_TRUE(settings.isMusicOn() && settings.isSoundOn() && settings.isVibratorOn());
    TimeInfo& times = PlayerData::timeInfo();
    EXPECT_EQ(times.lastLoginTime.ticks, 0);
    UserInfo& user = PlayerData::userInfo();
    // The containers start as absent, which is a different state from present but empty.
    EXPECT_FALSE(user.mineralDic.has_value());
    EXPECT_FALSE(user.limitMineralEnums.has_value());
    EXPECT_EQ(user.totalMineralNum, 0);
    EXPECT_FALSE(user.RemovedAD);
    EXPECT_EQ(PlayerData::deviceInfo().udid, "");
    std::string nickname = PlayerData::accountInfo().nickname;
    EXPECT_EQ(nickname.size(), 19u);
    // The generated name is stored on creation. Otherwise the next session would not find it and
    // would make up another.
    EXPECT_EQ(Stored<AccountInfo>(prefs(), "PVID_AccountInfo").nickname, nickname);
}

TEST_F(RecordsTest, MissingBombTableGivesAttackZeroAndALogLine) {
    // The cache goes first, so that the bomb table has to come from the failing source below and
    // not from an earlier load.
    ConfigHelper::ClearCache();
    ConfigHelper::SetByteSource(
        [](const std::string&, std::string& error) -> std::optional<std::vector<uint8_t>> {
            error = "gone";
            return std::nullopt;
        });
    bftest::LogCapture log;
    // Creating the record survives the missing table: attack falls back to 0 and the source's
    // error text ends up in the log line.
    EXPECT_EQ(PlayerData::counterInfo().atk.ToString(), "0");
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "[ConfigHelper] LoadConfig<BombBean>, gone"));
}

TEST_F(RecordsTest, StoredRecordIsLoadedNotRecreated) {
    CounterInfo saved;
    // The values differ from those of a new record (scene level 1, guide step 0, attack 25), so a
    // record created afresh could not pass for the loaded one.
    saved.locationSceneLv = 0;
    saved.guideStep = 4;
    saved.atk = BigInt("777");
    saved.playerPos_hall = Vector3Serializer(glm::vec3(-29, 0, 2));
    saved.prefsKey = "PVID_CounterInfo";
    std::string text = SerializeUtil::SerializeToString(saved);
    // The text has to be in place before the first access, since that access decides between
    // loading and creating.
    prefs().setString("PVID_CounterInfo", text);

    CounterInfo& counter = PlayerData::counterInfo();
    EXPECT_EQ(counter.locationSceneLv, 0);
    EXPECT_EQ(counter.guideStep, 4);
    EXPECT_EQ(counter.atk.ToString(), "777");
    EXPECT_FALSE(counter.playerPos_hall.isNull);
    EXPECT_EQ(counter.playerPos_hall.V3(), glm::vec3(-29, 0, 2));
    EXPECT_EQ(prefs().getString("PVID_CounterInfo"), text);  // loading writes nothing
}

// Covers three states of a text: set (udid), empty (idfa) and null (the others). Empty and null
// must not merge, or saving a loaded record would change it.
TEST_F(RecordsTest, NullTextOfADotNetSaveIsSavedBackAsNull) {
    DotNetDevice dotnet;
    dotnet.udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    dotnet.idfa = "";
    dotnet.prefsKey = "PVID_DeviceInfo";  // the others stay null
    std::string text = SerializeUtil::SerializeToString(dotnet);
    prefs().setString("PVID_DeviceInfo", text);

    DeviceInfo& device = PlayerData::deviceInfo();
    EXPECT_TRUE(device.android_id.isNull());
    EXPECT_TRUE(device.af_id.isNull());
    EXPECT_FALSE(device.idfa.isNull());
    EXPECT_EQ(device.udid, "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    // The qualified call runs the Save of the base template, whatever DeviceInfo may declare
    // itself.
    device.PlayerDataInfo<DeviceInfo>::Save();
    // Equality of the whole text means that each null was written back as null and each member
    // kept its place.
    EXPECT_EQ(prefs().getString("PVID_DeviceInfo"), text);
}

TEST_F(RecordsTest, UnreadableValueStartsAfreshAndKeepsTheOldText) {
    UserInfo other;
    other.Gold = BigInt(5);
    other.prefsKey = "PVID_UserInfo";
    std::vector<uint8_t> stream = SerializeUtil::SerializeToBinary(other);
    // Half a stream is encoded as valid Base64, so this case gets past the text decoding and fails
    // in the record reader. Gold was 5, so a partly loaded record would not show 0.
    std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    SettingInfo wrongClass;
    wrongClass.prefsKey = "PVID_UserInfo";

    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "@@not base64@@"},
        {"a cut stream", BaseFramework::Base64::Encode(cut)},
        {"another class", SerializeUtil::SerializeToString(wrongClass)},
        {"an empty text", ""},
    };
    for (const auto& c : cases) {
        // Both steps are needed: Reset drops the live records, so that the next access reads the
        // store, and deleteAll removes what the previous case left there.
        PlayerData::Reset();
        prefs().deleteAll();
        prefs().setString("PVID_UserInfo", c.text);
        bftest::LogCapture log;
        UserInfo& user = PlayerData::userInfo();
        EXPECT_EQ(user.Gold.ToString(), "0") << c.what;
        EXPECT_EQ(prefs().getString("PVID_UserInfo.broken"), c.text) << c.what;
        // The fresh record has already replaced the unreadable text under the original key,
        // without any explicit save.
        EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "0") << c.what;
        EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u) << c.what;
    }
}

TEST_F(RecordsTest, ValueOfAnotherTypeStartsAfresh) {
    // The key exists but holds a number. Access must neither fail nor leave the number there: the
    // record's text takes its place.
    prefs().setInt("PVID_UserInfo", 12);
    bftest::LogCapture log;
    EXPECT_EQ(PlayerData::userInfo().Gold.ToString(), "0");
    EXPECT_TRUE(prefs().hasKey("PVID_UserInfo"));
    EXPECT_FALSE(SerializeUtil::SerializeToString(PlayerData::userInfo()).empty());
    EXPECT_EQ(prefs().getString("PVID_UserInfo"), SerializeUtil::SerializeToString(PlayerData::userInfo()));
}

TEST_F(RecordsTest, LoadedRecordSavesUnderTheKeyItWasReadFrom) {
    UserInfo stray;
    stray.Gold = BigInt(42);
    // The name inside the record disagrees with the key it is stored under. The store's key wins,
    // so the later save writes 43 (42 + 1) there and creates no second entry.
    stray.prefsKey = "somewhere_else";
    prefs().setString("PVID_UserInfo", SerializeUtil::SerializeToString(stray));
    bftest::LogCapture log;
    UserInfo& user = PlayerData::userInfo();
    EXPECT_EQ(user.prefsKey, "PVID_UserInfo");
    user.AddGold(BigInt(1));
    user.Save();
    EXPECT_FALSE(prefs().hasKey("somewhere_else"));
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "43");
    EXPECT_EQ(log.lines(engine::LogChannel::Warning).size(), 1u);
}

// The gate measures from the last save that passed, starting at 0 after Reset. With 1.0 then 3.5,
// the first call is refused and leaves the mark at 0, so the second is 3.5 s away and passes. With
// 3.0 then 5.9 the distance is 2.9 and the second is refused. At 6.0 it is exactly 3.0, which is
// enough.
TEST_F(RecordsTest, SaveAllPassesOnceEveryThreeSecondsOfGameTime) {
    struct Case {
        double first, second;
        bool firstSaves, secondSaves;
    } cases[] = {
        {1.0, 3.5, false, true},  // inside the first 3 seconds after start nothing is saved
        {3.0, 5.9, true, false},  // 2.9 apart: once
        {3.0, 6.0, true, true},   // 3.0 apart: twice
        {10.0, 10.0, true, false},
    };
    for (const auto& c : cases) {
        // Reset also clears the time of the last save; without that, a case starting at 3.0 would
        // be held back by the save of the case before it.
        PlayerData::Reset();
        prefs().deleteAll();
        UserInfo& user = PlayerData::userInfo();
        // Gold is changed only in the live record, so the stored value shows whether SaveAll
        // really wrote.
        user.Gold = BigInt(100);
        SetGameTime(c.first);
        EXPECT_EQ(PlayerData::SaveAll(), c.firstSaves) << c.first;
        EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), c.firstSaves ? "100" : "0")
            << c.first;
        user.Gold = BigInt(200);
        SetGameTime(c.second);
        EXPECT_EQ(PlayerData::SaveAll(), c.secondSaves) << c.second;
        // The store shows the last save that passed: 200 if the second did, else 100 if the first
        // did, else the 0 stored on creation.
        const char* expected = c.secondSaves ? "200" : (c.firstSaves ? "100" : "0");
        EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), expected) << c.second;
    }
}

// All seven records are changed in memory, then one SaveAll runs past the gate. Changes to the
// version and account records stay in memory, so those two need a Save of their own to be kept.
TEST_F(RecordsTest, SaveAllStoresTheMainRecordsButNotVersionOrAccount) {
    PlayerData::settingInfo().isSoundOn(false);
    PlayerData::timeInfo().lastSignTime.ticks = 5;
    PlayerData::counterInfo().guideStep = 3;
    PlayerData::deviceInfo().af_id = "x";
    PlayerData::userInfo().RemovedAD = true;
    PlayerData::accountInfo().nickname = "changed";
    PlayerData::versionInfo().versionName = "changed";
    SetGameTime(4.0);
    ASSERT_TRUE(PlayerData::SaveAll());
    EXPECT_FALSE(Stored<SettingInfo>(prefs(), "PVID_SettingInfo").isSoundOn());
    EXPECT_EQ(Stored<TimeInfo>(prefs(), "PVID_TimeInfo").lastSignTime.ticks, 5);
    EXPECT_EQ(Stored<CounterInfo>(prefs(), "PVID_CounterInfo").guideStep, 3);
    EXPECT_EQ(Stored<DeviceInfo>(prefs(), "PVID_DeviceInfo").af_id, "x");
    EXPECT_TRUE(Stored<UserInfo>(prefs(), "PVID_UserInfo").RemovedAD);
    EXPECT_NE(Stored<AccountInfo>(prefs(), "PVID_AccountInfo").nickname, "changed");
    EXPECT_NE(Stored<VersionInfo>(prefs(), "PVID_VersionInfo").versionName, "changed");
}

TEST_F(RecordsTest, FirstUseOfTheFrontRefreshesTheVersion) {
    SetGameTime(1.0);
    EXPECT_FALSE(PlayerData::SaveAll());  // gated, but the version is refreshed before the gate
    VersionInfo stored = Stored<VersionInfo>(prefs(), "PVID_VersionInfo");
    // The first and the current version code are equal because this refresh is the first one the
    // new record sees.
    EXPECT_EQ(stored.versionCode, datatest::kVersionCode);
    EXPECT_EQ(stored.firstVersionCode, datatest::kVersionCode);
    EXPECT_EQ(stored.versionName, engine::Application::version());
}

TEST_F(RecordsTest, GameManagerSaveRequestsGoThroughSaveAll) {
    PlayerData::InstallSaveHandler();
    PlayerData::counterInfo().guideStep = 5;
    SetGameTime(3.5);
    ASSERT_TRUE(GameManager::saveHandler());
    // saveHandler() returns the installed function and the second pair of parentheses calls it, as
    // the game manager does on pause, focus loss or quit.
    GameManager::saveHandler()();
    EXPECT_EQ(Stored<CounterInfo>(prefs(), "PVID_CounterInfo").guideStep, 5);
    // The request moved the mark of the SaveAll gate, so it counts as one of the saves that are 3
    // s apart.
    EXPECT_DOUBLE_EQ(PlayerData::lastTime, 3.5);
}

// Level 0 is the hall and the other levels tried here are on the map. Save asks the provider for
// the position and writes it to the matching field only: at level 1 the map position turns from
// (1, 0, 1) into (5, 0, -7) while the hall position stays null.
TEST_F(RecordsTest, CounterSaveTakesThePositionIntoTheAreaTheCharacterIsIn) {
    struct Case {
        int32_t level;
        bool mapChanges, hallChanges;
    } cases[] = {{0, false, true}, {1, true, false}, {3, true, false}};
    for (const auto& c : cases) {
        PlayerData::Reset();
        prefs().deleteAll();
        CounterInfo& counter = PlayerData::counterInfo();
        counter.locationSceneLv = c.level;
        counter.playerPos_map = Vector3Serializer(glm::vec3(1, 0, 1));
        // The argument true makes a null position, so the checks can tell an untouched hall
        // position from a written one.
        counter.playerPos_hall = Vector3Serializer(true);
        CounterInfo::positionProvider() = [] { return std::optional<glm::vec3>(glm::vec3(5, 0, -7)); };
        counter.Save();
        CounterInfo stored = Stored<CounterInfo>(prefs(), "PVID_CounterInfo");
        EXPECT_EQ(stored.playerPos_map.V3(), c.mapChanges ? glm::vec3(5, 0, -7) : glm::vec3(1, 0, 1))
            << c.level;
        EXPECT_EQ(stored.playerPos_hall.isNull, !c.hallChanges) << c.level;
        if (c.hallChanges) {
            EXPECT_EQ(stored.playerPos_hall.V3(), glm::vec3(5, 0, -7));
        }
    }
    // Without a character nothing moves.
    CounterInfo::positionProvider() = [] { return std::optional<glm::vec3>(); };
    CounterInfo& counter = PlayerData::counterInfo();
    // The live counter is still that of the last case, level 3, with its map position at (5, 0,
    // -7). An empty answer from the provider must leave it there, not reset it.
    counter.Save();
    EXPECT_EQ(Stored<CounterInfo>(prefs(), "PVID_CounterInfo").playerPos_map.V3(), glm::vec3(5, 0, -7));
}

TEST_F(RecordsTest, RunningGameSavesOnPauseFocusLossAndQuitThroughTheGate) {
    PlayerData::InstallSaveHandler();
    // Here the requests come from a real manager reacting to engine notifications, so the path
    // from notification to stored text is covered from end to end.
    engine::SceneObject::create("Root")->addComponent<GameManager>();
    UserInfo& user = PlayerData::userInfo();
    user.AddGold(BigInt(77));
    SetGameTime(5.0);
    engine::Application::notifyPause(true);
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "77");

    user.AddGold(BigInt(1));
    SetGameTime(6.0);
    engine::Application::notifyFocus(false);  // within 3 s of the last save: nothing
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "77");
    // 8.0 is exactly 3 s after the save at 5.0. The refused request at 6.0 did not move the mark,
    // so quitting stores the 78 gold.
    SetGameTime(8.0);
    engine::Engine::instance().broadcastQuit();
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "78");

    // Pause and focus are application-wide, so both are set back for the tests that follow.
    engine::Application::notifyPause(false);
    engine::Application::notifyFocus(true);
    engine::log::setOutputEnabled(true);  // the game manager silences the engine log
}

// Between the 3-second saves of focus loss, pause and quit, the main records that changed are
// stored every 3 s of game time, so that a kill loses at most the last few seconds.
TEST_F(RecordsTest, ChangedRecordsAreStoredEveryThreeSecondsOfGameTime) {
    PlayerData::InstallSaveHandler();
    auto& clock = engine::Engine::instance().clock();
    UserInfo& user = PlayerData::userInfo();
    std::string stored = prefs().getString("PVID_UserInfo");
    user.AddGold(BigInt(40));
    // Trace: at 1.0 the gate is shut and the store still shows 0. At 3.0 the 40 gold are written.
    // Just before 5.9 two more are added, but only 2.9 s have passed. At 6.0 the gate opens and 42
    // is stored.
    struct Step {
        double gameTime;
        bool runs;
        const char* gold;
    } steps[] = {
        {1.0, false, "0"},   // the first 3 s of a session are left alone, as for SaveAll
        {3.0, true, "40"},   //
        {5.9, false, "40"},  // inside the gate: the next 2 gold wait
        {6.0, true, "42"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.gameTime);
        if (step.gameTime == 5.9) user.AddGold(BigInt(2));
        clock.time = step.gameTime;
        EXPECT_EQ(PlayerData::SaveChanged(), step.runs);
        EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), step.gold);
    }
    // Real time plays no part: a game held in the background saves nothing more.
    clock.realTime = 100.0;
    user.AddGold(BigInt(1));
    // Game time still stands at 6.0, the moment of the last change save, so a real time of 100
    // does not open the gate.
    EXPECT_FALSE(PlayerData::SaveChanged());
    EXPECT_EQ(PlayerData::lastTime, 0.0) << "the focus, pause and quit gate is untouched";
}

TEST_F(RecordsTest, RecordsNotLoadedAreNotCreatedByTheChangeSave) {
    PlayerData::userInfo();
    prefs().deleteKey("PVID_CounterInfo");
    // With the key deleted and the live record dropped, no trace of the counter is left. If the
    // change save went through the usual accessor, it would create the record and the key would be
    // back.
    PlayerDataInfo<CounterInfo>::Unload();
    engine::Engine::instance().clock().time = 10.0;
    EXPECT_TRUE(PlayerData::SaveChanged());
    EXPECT_FALSE(prefs().hasKey("PVID_CounterInfo"));
}

// SaveChanged is not called here and the test adds no GameManager. InstallSaveHandler alone must
// have tied the change save to the engine's frame, and 4.0 is past the first 3 s.
TEST_F(RecordsTest, TheFrameLoopRunsTheChangeSave) {
    PlayerData::InstallSaveHandler();
    PlayerData::userInfo().AddGold(BigInt(9));
    engine::Engine& engine = engine::Engine::instance();
    engine.clock().time = 4.0;
    engine.runFrame(1.0f / 30.0f);
    EXPECT_EQ(Stored<UserInfo>(prefs(), "PVID_UserInfo").Gold.ToString(), "9");
}

TEST_F(RecordsTest, NoticesWaitForTheirHandlerAndAreGivenOnce) {
    prefs().setString("PVID_UserInfo", "@@damaged@@");
    prefs().setString("PVID_CounterInfo", "@@damaged@@");
    PlayerData::userInfo();
    PlayerData::counterInfo();
    // Dropping the live record forces the next access to read the store again and so to meet the
    // second damage.
    PlayerDataInfo<UserInfo>::Unload();
    prefs().setString("PVID_UserInfo", "@@damaged again@@");
    PlayerData::userInfo();  // the same record damaged twice in a session says nothing new
    ASSERT_EQ(PlayerDataNotices::Pending().size(), 2u);

    std::vector<std::string> shown;
    // Setting a handler delivers the waiting notices at once, in the order they arose, and empties
    // the list. The checks can therefore follow directly without running a frame.
    PlayerDataNotices::SetHandler([&](const PlayerDataNotice& n) {
        EXPECT_EQ(n.kind, PlayerDataNotice::Kind::RecordDamaged);
        EXPECT_FALSE(n.message.empty());
        shown.push_back(n.subject);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"PVID_UserInfo", "PVID_CounterInfo"}));
    EXPECT_TRUE(PlayerDataNotices::Pending().empty());
    // Unloading makes sure the next access reads the damaged text. With a handler in place the
    // notice now arrives during that access and does not wait.
    PlayerDataInfo<SettingInfo>::Unload();
    prefs().setString("PVID_SettingInfo", "@@damaged@@");
    PlayerData::settingInfo();
    EXPECT_EQ(shown.back(), "PVID_SettingInfo");
    // The handler refers to the local vector, so it has to be removed before the test returns.
    PlayerDataNotices::SetHandler(nullptr);
}

TEST_F(RecordsTest, AStoreThatCannotSaveIsToldToThePlayerOnce) {
    // No folder can be created under /proc, so opening the store cannot succeed there. The result
    // is still a usable object that reports through canSave() that it cannot keep anything.
    auto unusable = engine::Prefs::openForPlayer("/proc/no-such-folder", "p");
    ASSERT_FALSE(unusable->canSave());
    engine::Prefs::install(std::move(unusable));
    std::vector<PlayerDataNotice> shown;
    PlayerDataNotices::SetHandler([&](const PlayerDataNotice& n) { shown.push_back(n); });
    PlayerData::userInfo().AddGold(BigInt(1));
    auto& clock = engine::Engine::instance().clock();
    // Two attempts, 10 s apart, both get past the gate and fail. The second is what tests "once":
    // the player must not be told again at each failed save.
    for (double t : {10.0, 20.0}) {
        clock.time = clock.realTime = t;  // past the gate whichever clock it reads
        EXPECT_FALSE(PlayerData::SaveAll());
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, PlayerDataNotice::Kind::CannotSave);
    EXPECT_NE(shown[0].message.find("Progress cannot be saved"), std::string::npos);
    PlayerDataNotices::SetHandler(nullptr);
}
