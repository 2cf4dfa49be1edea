// [data][damage] Every player record damaged each way a save can be damaged: the game starts, the
// damaged text is kept aside under "<key>.broken", one line is logged, the player is told once, and
// play goes on with a fresh record that is stored again. A record from a newer build (members we
// do not know) or one that names another key is no damage: it loads.

#include <gtest/gtest.h>

#include <functional>

#include "framework/serialize/Base64.h"
#include "tests/data/RecordsFixture.h"
#include "tests/support/DamagedText.h"
#include "tests/support/LogCapture.h"

using BaseFramework::SerializeUtil;
using datatest::RecordsTest;

namespace {

// A record as a newer build writes it: one member more, after the ones we know.
template <class R>
struct Newer : R {
    int32_t futureField = 7;
    template <class M>
    void Describe(M& m) {
        R::Describe(m);
        m("futureField", futureField);
    }
};

// One distinct value per record, so a load can be told from a fresh start.
void Fill(SettingInfo& r) {
    r._isMusicOn = false;
}
void Fill(TimeInfo& r) {
    r.lastLoginTime = {638448479981234567, BaseFramework::NrbfDateTimeKind::Utc};
}
void Fill(CounterInfo& r) {
    r.guideStep = 4;
}
void Fill(UserInfo& r) {
    r.Gold = BigInt("123456789");
}
void Fill(DeviceInfo& r) {
    r.udid = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
}
void Fill(VersionInfo& r) {
    r.versionName = "9.9.9";
}
void Fill(AccountInfo& r) {
    r.nickname = "4611686018427387904";
}

std::vector<PlayerDataNotice> NoticesFor(const std::string& subject) {
    std::vector<PlayerDataNotice> found;
    for (const auto& notice : PlayerDataNotices::Pending())
        if (notice.subject == subject) found.push_back(notice);
    return found;
}

class DamagedSaveTest : public RecordsTest {
  protected:
    template <class R>
    void CheckRecord() {
        std::string key = PlayerDataInfo<>::KeyOf(BaseFramework::NrbfSchema<R>::className);
        SCOPED_TRACE(key);
        R filled;
        Fill(filled);
        filled.prefsKey = key;
        std::string good = SerializeUtil::SerializeToString(filled);
        SettingInfo otherClass;
        TimeInfo otherClass2;
        std::string other = std::is_same_v<R, SettingInfo> ? SerializeUtil::SerializeToString(otherClass2)
                                                           : SerializeUtil::SerializeToString(otherClass);
        struct Damage {
            const char* name;
            std::string text;
        } damages[] = {
            {"Base64 cut short", bftest::CutShort(good)},
            {"valid Base64 of garbage", bftest::Base64OfGarbage()},
            {"a stream of another class", other},
            {"huge lengths", bftest::HugeLengths()},
        };
        for (const auto& d : damages) {
            SCOPED_TRACE(d.name);
            Start(key, d.text);
            bftest::LogCapture log;
            R& record = PlayerDataInfo<R>::instance();
            EXPECT_EQ(record.prefsKey, key);
            EXPECT_NE(SerializeUtil::SerializeToString(record), good);
            EXPECT_EQ(prefs().getString(key + ".broken"), d.text);
            EXPECT_TRUE(SerializeUtil::Deserialize<R>(std::string_view(prefs().getString(key))));
            EXPECT_EQ(log.lines(engine::LogChannel::Error).size(), 1u);
            ASSERT_EQ(NoticesFor(key).size(), 1u);
            EXPECT_EQ(NoticesFor(key)[0].kind, PlayerDataNotice::Kind::RecordDamaged);
            record.PlayerDataInfo<R>::Save();  // plays on
            EXPECT_TRUE(prefs().save());
        }

        Newer<R> newer;
        Fill(newer);
        newer.prefsKey = key;
        Start(key, SerializeUtil::SerializeToString(newer));
        {
            bftest::LogCapture log;
            EXPECT_EQ(SerializeUtil::SerializeToString(PlayerDataInfo<R>::instance()), good) << "newer build";
            EXPECT_FALSE(prefs().hasKey(key + ".broken"));
            EXPECT_TRUE(log.lines(engine::LogChannel::Error).empty());
            EXPECT_TRUE(PlayerDataNotices::Pending().empty());
        }

        R stray = filled;
        stray.prefsKey = "PVID_Elsewhere";
        Start(key, SerializeUtil::SerializeToString(stray));
        {
            bftest::LogCapture log;
            EXPECT_EQ(SerializeUtil::SerializeToString(PlayerDataInfo<R>::instance()), good) << "another key";
            EXPECT_FALSE(prefs().hasKey(key + ".broken"));
            EXPECT_EQ(log.lines(engine::LogChannel::Warning).size(), 1u);
        }
    }

    // A fresh session whose store holds `text` under `key`.
    void Start(const std::string& key, const std::string& text) {
        PlayerData::Reset();
        prefs().deleteAll();
        prefs().setString(key, text);
    }
};

}  // namespace

TEST_F(DamagedSaveTest, EachRecordDamagedEachWayStartsAfreshAndKeepsTheText) {
    CheckRecord<SettingInfo>();
    CheckRecord<TimeInfo>();
    CheckRecord<CounterInfo>();
    CheckRecord<UserInfo>();
    CheckRecord<DeviceInfo>();
    CheckRecord<VersionInfo>();
    CheckRecord<AccountInfo>();
}
