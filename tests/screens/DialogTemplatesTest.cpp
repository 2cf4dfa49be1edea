// [screens][content] Every dialog template opens with its class, and every text key its labels
// name is in the English language file (a missing key would show an empty label).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/LocalizationManager.h"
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
#include "screens/ToastDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::UI::DialogManager;

void collectKeys(const nlohmann::json& node, std::vector<int>& keys) {
    for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "LanguageHelper") keys.push_back(c.value("key", -1));
    for (const auto& child : node.value("children", nlohmann::json::array())) collectKeys(child, keys);
}

class DialogTemplatesTest : public bftest::ScreensTest {};

TEST_F(DialogTemplatesTest, EveryLabelKeyIsInTheLanguageFile) {
    std::filesystem::path folder =
        std::filesystem::path(std::getenv("BF_SOURCE_DIR")) / "resources" / "Dialog";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::vector<int> keys;
        collectKeys(nlohmann::json::parse(in), keys);
        for (int key : keys)
            EXPECT_TRUE(LocalizationManager::Instance().Has(key)) << entry.path().filename() << ": " << key;
        ++files;
    }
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
    step(2);
}

}  // namespace
