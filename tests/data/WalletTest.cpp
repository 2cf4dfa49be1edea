// [data][wallet] Gold and minerals: amounts, refusals and the events with their order.

#include <gtest/gtest.h>

#include "tests/data/RecordsFixture.h"
#include "tests/support/LogCapture.h"

using datatest::RecordsTest;
using Events = std::vector<std::string>;

// The amounts are 10^21 and one more, beyond 64 bits, so the comparison has to be exact down to
// the last of 22 digits.
TEST_F(RecordsTest, GoldPaymentsOfExactlyTheGoldHeldSucceed) {
    UserInfo& user = PlayerData::userInfo();
    RecordEvents();
    user.AddGold(BigInt("1000000000000000000000"));
    EXPECT_EQ(events, Events{"GOLD_CHANGED"});
    EXPECT_TRUE(user.IsGoldEnough(BigInt("1000000000000000000000")));
    EXPECT_FALSE(user.IsGoldEnough(BigInt("1000000000000000000001")));

    events.clear();
    // A refused payment takes nothing, not even a part, and raises no event.
    EXPECT_FALSE(user.ConsumeGold(BigInt("1000000000000000000001")));
    EXPECT_EQ(user.Gold.ToString(), "1000000000000000000000");
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(user.ConsumeGold(BigInt("1000000000000000000000")));
    EXPECT_EQ(user.Gold.ToString(), "0");
    EXPECT_FALSE(user.Gold.isNegative);
    EXPECT_EQ(events, Events{"GOLD_CHANGED"});

    // Nothing left: zero is still affordable, one is not, and the zero stays a plain zero.
    events.clear();
    // Paying zero counts as a payment and raises the event; the refused payment of one does not,
    // so a single event is expected below.
    EXPECT_TRUE(user.ConsumeGold(BigInt(0)));
    EXPECT_FALSE(user.ConsumeGold(BigInt(1)));
    EXPECT_EQ(user.Gold.ToString(), "0");
    EXPECT_TRUE(user.IsGoldEnough(BigInt(0)));
    EXPECT_EQ(events, Events{"GOLD_CHANGED"});
}

TEST_F(RecordsTest, FirstMineralSeesKindZeroAlreadyListed) {
    UserInfo& user = PlayerData::userInfo();
    RecordEvents();
    // The first mineral also brings in kind 0 with count 0, without an event of its own. The new
    // kind goes to the front of the list, and MINERAL_NEW is raised before the count event.
    user.AddMineral(3, 2);
    EXPECT_EQ(*user.limitMineralEnums, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(*user.mineralDic, (UserInfo::MineralCounts{{0, 0}, {3, 2}}));
    EXPECT_EQ(user.totalMineralNum, 2);
    EXPECT_EQ(events, (Events{"MINERAL_NEW:3", "MINERALNUM_CHANGED:3"}));

    events.clear();
    // A known kind changes its count and the total, 2 + 5 = 7, and leaves the list as it was.
    user.AddMineral(3, 5);
    EXPECT_EQ(user.MineralCount(3), 7);
    EXPECT_EQ(user.totalMineralNum, 7);
    EXPECT_EQ(events, Events{"MINERALNUM_CHANGED:3"});
    EXPECT_EQ(*user.limitMineralEnums, (std::vector<int32_t>{3, 0}));
}

TEST_F(RecordsTest, EleventhKindPushesTheOldestShownKindOut) {
    UserInfo& user = PlayerData::userInfo();
    // New kinds go to the front, so the list is now 9 down to 1 with 0 at the back, and the total
    // is 1 + 2 + ... + 9 = 45.
    for (int kind = 1; kind <= 9; ++kind) user.AddMineral(kind, kind);  // with kind 0: ten listed
    ASSERT_EQ(user.limitMineralEnums->size(), 10u);
    EXPECT_EQ(user.limitMineralEnums->back(), 0);
    RecordEvents();

    // The list holds ten kinds, so 0 is dropped from the back, and its hide event comes before the
    // events of the new kind. The map has no such limit and grows to eleven entries.
    user.AddMineral(10, 1);
    EXPECT_EQ(events, (Events{"MINERAL_HIDEDISPLAY:0", "MINERAL_NEW:10", "MINERALNUM_CHANGED:10"}));
    EXPECT_EQ(*user.limitMineralEnums, (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(user.mineralDic->size(), 11u);
    EXPECT_EQ(user.totalMineralNum, 45 + 1);

    // The hidden kind keeps its count and, being in the map, comes back without a new event.
    events.clear();
    // Adding zero still raises the count event but does not move kind 1 forward: it remains at the
    // back and is the one hidden when 11 arrives. The total becomes 46 + 0 + 4 = 50.
    user.AddMineral(1, 0);  // still listed
    user.AddMineral(11, 4);
    EXPECT_EQ(events, (Events{"MINERALNUM_CHANGED:1", "MINERAL_HIDEDISPLAY:1", "MINERAL_NEW:11",
                              "MINERALNUM_CHANGED:11"}));
    EXPECT_EQ(user.MineralCount(1), 1);
    EXPECT_EQ(user.totalMineralNum, 50);
}

TEST_F(RecordsTest, ConsumedMineralStaysListedWithCountZero) {
    UserInfo& user = PlayerData::userInfo();
    user.AddMineral(4, 6);
    user.AddMineral(2, 3);
    RecordEvents();
    // No amount is passed: the whole count of 6 goes, leaving 9 - 6 = 3 in total. The kind keeps
    // its place in the list and its map entry.
    user.ConsumeMineral(4);
    EXPECT_EQ(user.MineralCount(4), 0);
    EXPECT_EQ(user.totalMineralNum, 3);
    EXPECT_EQ(*user.limitMineralEnums, (std::vector<int32_t>{2, 4, 0}));
    EXPECT_EQ(user.mineralDic->size(), 3u);
    EXPECT_EQ(events, Events{"MINERALNUM_CHANGED:4"});

    events.clear();
    bftest::LogCapture log;
    // A kind that is not in the map is refused with one logged error, and the total stays as it
    // was.
    user.ConsumeMineral(99);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(user.totalMineralNum, 3);
    EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u);
}

TEST_F(RecordsTest, WalletChangesReachTheStoreOnlyWithSaveAll) {
    UserInfo& user = PlayerData::userInfo();
    user.AddGold(BigInt(10));
    user.AddMineral(5, 1);
    // Reads the stored text directly, bypassing the live record. A record is already stored at
    // this point, but with the starting values: no gold and no map.
    std::optional<UserInfo> before = BaseFramework::SerializeUtil::Deserialize<UserInfo>(
        std::string_view(prefs().getString("PVID_UserInfo")));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Gold.ToString(), "0");
    EXPECT_FALSE(before->mineralDic);

    SetGameTime(3.0);
    ASSERT_TRUE(PlayerData::SaveAll());
    // Dropping the records in memory forces the next access to load from the store; the record is
    // therefore fetched again instead of using the earlier reference.
    PlayerData::Reset();
    UserInfo& reloaded = PlayerData::userInfo();
    EXPECT_EQ(reloaded.Gold.ToString(), "10");
    EXPECT_EQ(*reloaded.mineralDic, (UserInfo::MineralCounts{{0, 0}, {5, 1}}));
    EXPECT_EQ(*reloaded.limitMineralEnums, (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(reloaded.totalMineralNum, 1);
}
