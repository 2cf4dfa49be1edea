/*
 * Gives the record tests a known world by replacing the process-wide state that the data classes
 * read, and puts it back afterwards. SetUp installs the engine, settings and store, drops cached
 * records and tables, then connects two sources: bomb rows serialized to bytes and served by path,
 * and a fake Java object that answers native calls by method name. Tests then drive PlayerData,
 * move the clock with SetGameTime and read the raised events from one list. RecordEvents has to be
 * called before the changes a test wants to see, and TearDown must remove those listeners because
 * they point into the fixture.
 */
#pragma once
// Each test gets an empty store in memory, fresh records, a bomb table of three rows, no event
// listeners, a stand-in for the Android side with known raw ids, and real time at 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BombBean.h"
#include "config/ConfigHelper.h"
#include "core/EventID.h"
#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/Settings.h"
#include "framework/android/AndroidNative.h"
#include "framework/android/DesktopAndroidNative.h"
#include "framework/core/EventManager.h"
#include "framework/serialize/SerializeUtil.h"

namespace datatest {

// FakeNative answers with these exact texts, so a test can tell a raw id from a value derived from
// it.
inline constexpr const char* kRawMac = "aa:bb:cc:dd:ee:ff";
inline constexpr const char* kRawImei = "356938035643809";
inline constexpr const char* kRawAndroidId = "9774d56d682e549c";
inline constexpr int kVersionCode = 7;

// The Android side as a phone would answer: raw hardware ids.
class FakeNative : public BaseFramework::AndroidJavaObject {
  public:
    std::string_view ClassName() const override { return BaseFramework::AndroidNative::kNativeClass; }
    // The arguments are ignored; the answer depends on the method name alone. Calls without a
    // result return an empty JavaValue, and an unlisted name throws, so a new native call in the
    // data code needs a line here.
    BaseFramework::JavaValue Invoke(std::string_view method,
                                    const std::vector<BaseFramework::JavaValue>&) override {
        if (method == "setContext" || method == "requestPermission") return {};
        if (method == "getVersionCode") return int32_t{kVersionCode};
        if (method == "getMac") return std::string(kRawMac);
        if (method == "getIMEI") return std::string(kRawImei);
        if (method == "getAndroidId") return std::string(kRawAndroidId);
        throw BaseFramework::JavaException("no method");
    }
};

// Attack and price are texts, like the big numbers elsewhere in the records. The row index is also
// the ID, and row 0 costs nothing. The two arrays and the row count must stay equal in length.
inline std::vector<BombBean> SampleBombs() {
    std::vector<BombBean> rows(3);
    const char* atk[] = {"25", "60", "150"};
    const char* price[] = {"0", "500", "2500"};
    for (int i = 0; i < 3; ++i) {
        rows[i].ID = i;
        rows[i].ATK = atk[i];
        rows[i].Price = price[i];
    }
    return rows;
}

class RecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Settings::install(engine::Settings());
        engine::Prefs::install(engine::Prefs::openInMemory());
        PlayerData::Reset();
        BaseFramework::EventManager::RemoveAllEvent();
        // Clearing the cache keeps a table loaded by an earlier test from being used in place of
        // the one served below.
        ConfigHelper::ClearCache();
        auto table = BaseFramework::SerializeUtil::SerializeToBinary(SampleBombs());
        // The lambda holds its own copy of the bytes, so the source stays usable after SetUp
        // returns. Any path other than the bomb table reports an error text and no bytes.
        ConfigHelper::SetByteSource(
            [table](const std::string& path, std::string& error) -> std::optional<std::vector<uint8_t>> {
                if (path == "Config/Bean/BombBean") return table;
                error = "no resource " + path;
                return std::nullopt;
            });
        // Registration comes before the reset, here and in TearDown, so that the next native call
        // starts from the factory now in place.
        BaseFramework::AndroidJavaClasses::Register(BaseFramework::AndroidNative::kNativeClass,
                                                    [] { return std::make_shared<FakeNative>(); });
        BaseFramework::AndroidNative::Reset();
    }
    void TearDown() override {
        // The listeners capture this fixture and write to its events list; left registered, they
        // would reach a destroyed object during a later test.
        BaseFramework::EventManager::RemoveAllEvent();
        // These three hooks are static and outlive a test, so a callback set by one test would
        // otherwise run in the next.
        CounterInfo::positionProvider() = nullptr;
        DeviceInfo::advertisingIdRequest() = nullptr;
        GameManager::saveHandler() = nullptr;
        PlayerData::Reset();
        ConfigHelper::SetByteSource(nullptr);
        ConfigHelper::ClearCache();
        BaseFramework::AndroidJavaClasses::Register(BaseFramework::AndroidNative::kNativeClass, [] {
            return std::make_shared<BaseFramework::DesktopAndroidNative>();
        });
        BaseFramework::AndroidNative::Reset();
        engine::Prefs::install(nullptr);
        engine::Engine::reset();
    }

    engine::Prefs& prefs() { return engine::Prefs::instance(); }
    // Game time; real time is put far ahead of it, so a gate that read real time would show.
    void SetGameTime(double seconds) {
        // For example, SetGameTime(3) gives time 3 and realTime 103.
        engine::Engine::instance().clock().time = seconds;
        engine::Engine::instance().clock().realTime = seconds + 100;
    }

    // Records "NAME" or "NAME:kind" for each raise of the wallet's events.
    void RecordEvents() {
        using BaseFramework::EventListener;
        using BaseFramework::EventManager;
        // All four events write to the same list, so their order relative to each other can be
        // checked, not just their presence.
        EventManager::AddEvent(EventID::GOLD_CHANGED,
                               EventListener<>(this, 1, [this] { events.push_back("GOLD_CHANGED"); }));
        for (const char* name :
             {EventID::MINERALNUM_CHANGED, EventID::MINERAL_NEW, EventID::MINERAL_HIDEDISPLAY}) {
            // The name is captured by value because the loop variable is gone by the time the
            // event is raised. A raise for kind 3 is recorded as "MINERAL_NEW:3".
            EventManager::AddEvent(name, EventListener<int>(this, 2, [this, name](int kind) {
                                       events.push_back(std::string(name) + ":" + std::to_string(kind));
                                   }));
        }
    }
    std::vector<std::string> events;
};

}  // namespace datatest
