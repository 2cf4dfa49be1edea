// [screens][content] Every dialog template opens with its class, and every text key its labels
// name is in the English language file (a missing key would show an empty label).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/LocalizationManager.h"
#include "core/GameConfig.h"
#include "engine/resources/Resources.h"
#include "engine/template/Preloader.h"
#include "engine/template/Templates.h"
#include "framework/resource/TPAtlasManager.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/ElevatorDialog.h"
#include "screens/EquipCenterDialog.h"
#include "screens/GMDialog.h"
#include "screens/GuideDialog.h"
#include "screens/LoadingDialog.h"
#include "screens/MainDialog.h"
#include "screens/MessageBoxDialog.h"
#include "screens/SalesCenterDialog.h"
#include "screens/SettingDialog.h"
#include "screens/StartUp.h"
#include "screens/ToastDialog.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using BaseFramework::UI::DialogManager;

// Holds the shipped dialog templates against the code and data they depend on. One test walks the
// template files as JSON and looks up the label keys that collectKeys gathers, one opens the
// dialogs by their class, and one runs the start-up read-ahead frame by frame while capturing the
// log. collectKeys appends to a list owned by the caller and recurses through the children, with
// an absent array counting as empty.
void collectKeys(const nlohmann::json& node, std::vector<int>& keys) {
    // A LanguageHelper without a key yields -1, so it is looked up like the others and not passed
    // over.
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "LanguageHelper") keys.push_back(c.value("key", -1));
    for (const auto& child : node.value("children", nlohmann::json::array())) collectKeys(child, keys);
}

class DialogTemplatesTest : public bftest::ScreensTest {};

TEST_F(DialogTemplatesTest, EveryLabelKeyIsInTheLanguageFile) {
    // BF_SOURCE_DIR must be set in the environment of the test run, as the path is built from it
    // directly.
    std::filesystem::path folder =
        std::filesystem::path(std::getenv("BF_SOURCE_DIR")) / "resources" / "Dialog";
    int files = 0;
    // The iterator does not descend into subfolders, and each entry it finds is parsed as JSON. A
    // file of another kind in this folder would throw and fail the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::vector<int> keys;
        collectKeys(nlohmann::json::parse(in), keys);
        for (int key : keys)
            EXPECT_TRUE(LocalizationManager::Instance().Has(key)) << entry.path().filename() << ": " << key;
        ++files;
    }
    // With an empty folder the loop would check nothing and pass, so at least one file is
    // required.
    EXPECT_GT(files, 0);
}

TEST_F(DialogTemplatesTest, EveryDialogOpensWithItsClass) {
    EXPECT_NE(DialogManager::Open<LoadingDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<MainDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<SalesCenterDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<EquipCenterDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<ElevatorDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<ToastDialog>(10), nullptr);
    EXPECT_NE(DialogManager::Open<MessageBoxDialog>(9), nullptr);
    EXPECT_NE(DialogManager::Open<GMDialog>(9), nullptr);
    EXPECT_NE(DialogManager::Open<SettingDialog>(0), nullptr);
    EXPECT_NE(DialogManager::Open<GuideDialog>(9), nullptr);
    // None of the dialogs has been closed, so these two frames run with all of them open together.
    step(2);
}

// The start-up read-ahead names only templates, atlases and sounds that exist and build.
TEST_F(DialogTemplatesTest, EveryItemOfTheStartUpReadAheadLoads) {
    // Must exist before the read-ahead starts, or warnings raised while starting would be missed.
    bftest::LogCapture log;
    ASSERT_TRUE(engine::Preloader::start(StartUp::kPreloadList));
    auto* preloader = engine::Engine::instance().getSystem<engine::Preloader>();
    // Read before a frame has run, so it is the full length of the list.
    size_t items = preloader->pending();
    EXPECT_GT(items, 0u);
    // As many frames as items: the read-ahead has to finish at least one item per frame on
    // average.
    step(static_cast<int>(items));
    EXPECT_EQ(preloader->pending(), 0u);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines(engine::LogChannel::Warning).empty())
        << log.lines(engine::LogChannel::Warning).front();
    EXPECT_TRUE(log.lines(engine::LogChannel::Error).empty()) << log.lines(engine::LogChannel::Error).front();
    // The main screen's mineral icons come from an atlas it was given.
    std::uint64_t read = engine::Resources::fileLoads();
    EXPECT_NE(BaseFramework::TPAtlasManager::GetSprite(GameAtlas::ItemAtlas, "1"), nullptr);
    // An unchanged load count proves that the sprite came from memory and not from a file read at
    // this moment.
    EXPECT_EQ(engine::Resources::fileLoads(), read);
}

}  // namespace
