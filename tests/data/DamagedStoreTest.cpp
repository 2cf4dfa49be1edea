// [data][damage] The whole store file damaged: cut short, overwritten with zeros, or a folder where
// the file should be. Each time the game starts on fresh records and plays on, the log says what
// happened, the player is told once, and nothing is thrown away: a damaged file is kept aside as
// it was, a folder is left alone. Whether later progress is kept depends on whether a new file
// could be started.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/data/RecordsFixture.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/LogCapture.h"

using datatest::RecordsTest;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedStoreTest : public RecordsTest {
  protected:
    // A store file as a session leaves it: 1234 gold, and enough building records that the file
    // spans many pages.
    fs::path PlayedStore(const prefstest::TempFolder& folder) {
        engine::Prefs::install(engine::Prefs::openForPlayer(folder.path(), "p"));
        PlayerData::Reset();
        PlayerData::userInfo().AddGold(BigInt(1234));
        PlayerData::userInfo().Save();
        for (int row = 0; row < 200; ++row)
            prefs().setString("PVID_1_" + std::to_string(row), std::string(700, 'A' + row % 26));
        EXPECT_TRUE(prefs().save());
        fs::path file = prefs().path();
        engine::Prefs::install(nullptr);  // the last close folds the journal into the file
        PlayerData::Reset();
        return file;
    }

    static std::vector<fs::path> KeptAside(const fs::path& folder) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("p.prefs.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    static std::vector<PlayerDataNotice> Told() {
        std::vector<PlayerDataNotice> told;
        PlayerDataNotices::SetHandler([&](const PlayerDataNotice& n) { told.push_back(n); });
        PlayerDataNotices::SetHandler(nullptr);
        return told;
    }
};

TEST_F(DamagedStoreTest, EachDamageStartsAFreshGameTellsThePlayerAndThrowsNothingAway) {
    enum class Outcome { KeptAsideAndSaves, CannotSave };
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
        Outcome outcome;
    } cases[] = {
        {"cut to half its size", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         Outcome::KeptAsideAndSaves},
        {"cut inside its first page", [](const fs::path& f) { fs::resize_file(f, 1000); },
         Outcome::KeptAsideAndSaves},
        {"zeroed", [](const fs::path& f) { WriteFile(f, std::string(fs::file_size(f), '\0')); },
         Outcome::KeptAsideAndSaves},
        {"a folder instead of the file",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
             WriteFile(f / "left-here", "x");
         },
         Outcome::CannotSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefstest::TempFolder folder;
        fs::path file = PlayedStore(folder);
        c.damage(file);
        const std::string damaged = fs::is_regular_file(file) ? ReadFile(file) : std::string();

        bftest::LogCapture log;
        engine::Prefs::install(engine::Prefs::openForPlayer(folder.path(), "p"));
        UserInfo& user = PlayerData::userInfo();
        EXPECT_EQ(user.Gold.ToString(), "0") << "a fresh game";
        EXPECT_TRUE(log.contains(engine::LogChannel::Error, file.string()));
        std::vector<PlayerDataNotice> told = Told();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_FALSE(told[0].message.empty());

        // Plays on.
        user.AddGold(BigInt(5));
        engine::Engine::instance().clock().time = 10.0;
        const bool saved = PlayerData::SaveAll();
        engine::Prefs::install(nullptr);

        if (c.outcome == Outcome::KeptAsideAndSaves) {
            EXPECT_EQ(told[0].kind, PlayerDataNotice::Kind::StoreDamaged);
            std::vector<fs::path> kept = KeptAside(folder.path());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadFile(kept[0]), damaged);
            EXPECT_TRUE(saved);
            auto again = engine::Prefs::openForPlayer(folder.path(), "p");
            EXPECT_TRUE(again->canSave());
            EXPECT_TRUE(again->movedAsideTo().empty());
            auto stored = BaseFramework::SerializeUtil::Deserialize<UserInfo>(
                std::string_view(again->getString("PVID_UserInfo")));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->Gold.ToString(), "5");
        } else {
            EXPECT_EQ(told[0].kind, PlayerDataNotice::Kind::CannotSave);
            EXPECT_NE(told[0].message.find("Progress cannot be saved"), std::string::npos);
            EXPECT_FALSE(saved);
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_EQ(ReadFile(file / "left-here"), "x");
            EXPECT_TRUE(KeptAside(folder.path()).empty());
        }
        PlayerData::Reset();
    }
}

}  // namespace
