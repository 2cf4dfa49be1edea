// [config][texts][ui] A label with a LanguageHelper shows the text of its key once its object is
// made, and a fitter on the label fits it at once.

#include <gtest/gtest.h>

#include "config/LanguageHelper.h"
#include "config/LocalizationManager.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class LanguageHelperTest : public bftest::EngineTest {
  protected:
    // A label whose helper wakes up with `key` set, as after a template load.
    engine::ui::Text* Label(int key, bool withFitter) {
        engine::SceneObject* object = engine::ui::createUiObject("Label");
        object->setActive(false);
        auto* text = object->addComponent<engine::ui::Text>();
        text->setFontSize(20);
        if (withFitter) {
            auto* fitter = object->addComponent<engine::ui::ContentSizeFitter>();
            fitter->horizontalFit = fitter->verticalFit = engine::ui::FitMode::PreferredSize;
        }
        object->addComponent<LanguageHelper>()->key = key;
        object->setActive(true);
        return text;
    }
};

}  // namespace

TEST_F(LanguageHelperTest, LabelShowsItsTextAndIsFittedAtOnce) {
    LocalizationManager::Instance().Read(
        "33\x02Upgrade\\nnow\r\n34\x02"
        "A much longer caption\r\n");
    engine::ui::Text* shortText = Label(33, true);
    engine::ui::Text* longText = Label(34, true);
    EXPECT_EQ(shortText->text(), "Upgrade\nnow");
    auto* shortRect = engine::ui::RectTransform::of(shortText->gameObject());
    auto* longRect = engine::ui::RectTransform::of(longText->gameObject());
    ASSERT_TRUE(shortRect && longRect);
    // Fitted before any frame ran: the width follows the text, two lines are taller than one.
    EXPECT_NEAR(shortRect->rect().width, shortText->preferredWidth(), 1e-3f);
    EXPECT_GT(longRect->rect().width, shortRect->rect().width);
    EXPECT_GT(shortRect->rect().height, longRect->rect().height);
}

TEST_F(LanguageHelperTest, MissingKeyOrMissingLabelIsLogged) {
    LocalizationManager::Instance().Read("1\x02One\r\n");
    bftest::LogCapture log;
    engine::ui::Text* text = Label(77, false);
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(log.lines(engine::LogChannel::Error), std::vector<std::string>{"Key not exits:77"});

    log.clear();
    engine::SceneObject* bare = engine::SceneObject::create("Bare");
    bare->addComponent<LanguageHelper>();
    EXPECT_EQ(log.lines(engine::LogChannel::Warning).size(), 1u);
}

TEST_F(LanguageHelperTest, TemplatesKnowTheTypeAndItsKey) {
    LanguageHelper::Register();
    LanguageHelper::Register();  // twice is harmless
    const engine::ComponentType* type = engine::ComponentRegistry::find("LanguageHelper");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->fields().size(), 1u);
    EXPECT_EQ(type->fields()[0].name, "key");
}
