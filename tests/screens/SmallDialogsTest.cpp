// [screens][small] The toast is one reused dialog whose rise restarts with a new text; the message
// box shows the buttons of its type and runs only the callbacks it holds; the loading dialog fills
// in a second, resumes play at once and then hands over to the main screen.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataNotice.h"
#include "engine/core/Engine.h"
#include "framework/sound/MusicPlayer.h"
#include "framework/ui/dialog/DialogManager.h"
#include "screens/GuideDialog.h"
#include "screens/LoadingDialog.h"
#include "screens/MainDialog.h"
#include "screens/MessageBoxDialog.h"
#include "screens/StartUp.h"
#include "screens/ToastDialog.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using BaseFramework::UI::DialogManager;
using BtnType = MessageBoxDialog::BtnType;

class SmallDialogsTest : public bftest::ScreensTest {};

TEST_F(SmallDialogsTest, ASecondToastReplacesTheTextAndRestartsTheRise) {
    ToastDialog* first = ToastDialog::ShowToast("one");
    ASSERT_NE(first, nullptr);
    step(1);
    seconds(0.3);
    float halfway = first->moveRoot->localPosition().y;
    EXPECT_GT(halfway, -100.0f);
    EXPECT_LT(halfway, 0.0f);

    ToastDialog* second = ToastDialog::ShowToast("two");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->txtMsg->text(), "two");
    EXPECT_FLOAT_EQ(second->moveRoot->localPosition().y, -100.0f);
    EXPECT_EQ(engine::findObjectsOfType<ToastDialog>(true).size(), 1u);

    seconds(0.5);
    EXPECT_TRUE(DialogManager::IsDialogShowing<ToastDialog>());
    seconds(0.2);  // 0.6 s after the second toast it has arrived and closed
    EXPECT_FALSE(DialogManager::IsDialogShowing<ToastDialog>());
    // and it is found again for the next message
    EXPECT_EQ(ToastDialog::ShowToast("three"), first);
    EXPECT_TRUE(DialogManager::IsDialogShowing<ToastDialog>());
}

TEST_F(SmallDialogsTest, AMessageBoxShowsTheButtonsOfItsType) {
    struct Case {
        BtnType type;
        bool ok, cancel;
    };
    for (Case c : {Case{BtnType::NONE, false, false}, Case{BtnType::OK, true, false},
                   Case{BtnType::CANCEL, false, true}, Case{BtnType::OKCANCEL, true, true}}) {
        MessageBoxDialog* box = MessageBoxDialog::ShowMessage("Hello", c.type, 3.0f);
        ASSERT_NE(box, nullptr);
        step(1);
        EXPECT_EQ(box->txtMsg->text(), "Hello");
        EXPECT_EQ(box->txtTitle->text(), "");
        EXPECT_EQ(box->btnOk->gameObject()->activeSelf(), c.ok) << static_cast<int>(c.type);
        EXPECT_EQ(box->btnCancel->gameObject()->activeSelf(), c.cancel) << static_cast<int>(c.type);
    }
}

TEST_F(SmallDialogsTest, AMessageBoxOfTypeNoneStaysUntilClosed) {
    MessageBoxDialog* box = MessageBoxDialog::ShowMessage("Wait", BtnType::NONE);
    step(1);
    seconds(5.0);
    EXPECT_TRUE(DialogManager::IsDialogShowing<MessageBoxDialog>());
    box->Close();
    step(1);
    EXPECT_FALSE(DialogManager::IsDialogShowing<MessageBoxDialog>());
}

TEST_F(SmallDialogsTest, TheButtonsRunTheirCallbacksAndDoNotClose) {
    MessageBoxDialog* box = MessageBoxDialog::ShowMessage("Sure?", BtnType::OKCANCEL);
    int ok = 0, cancel = 0;
    box->SetOkCallBack([&ok] { ++ok; })->SetCancleCallBack([&cancel] { ++cancel; });
    step(1);
    tap(box->btnOk.get());
    seconds(0.2);
    tap(box->btnCancel.get());
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(DialogManager::IsDialogShowing<MessageBoxDialog>());
}

TEST_F(SmallDialogsTest, AutoCloseRunsTheCallbackHeldWhenItFiresAndNothingWithoutOne) {
    MessageBoxDialog* box = MessageBoxDialog::ShowMessage("Soon", BtnType::OK);
    box->SetAutoClose(2.0f, true);
    step(1);
    seconds(2.5);  // no OK callback: nothing happens, nothing breaks
    EXPECT_TRUE(DialogManager::IsDialogShowing<MessageBoxDialog>());

    int ok = 0, cancel = 0;
    box->SetAutoClose(2.0f, false);
    box->SetCancleCallBack([&cancel] { ++cancel; });  // set after the timer, still counts
    seconds(1.0);
    box->SetAutoClose(2.0f, true);  // replaces the pending one
    box->SetOkCallBack([&ok] { ++ok; });
    seconds(1.5);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(ok, 0);
    seconds(0.7);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
}

TEST_F(SmallDialogsTest, TheLoadingDialogResumesAtOnceAndHandsOverAfterOneSecond) {
    LoadingDialog* loading = DialogManager::Open<LoadingDialog>(0);
    ASSERT_NE(loading, nullptr);
    step(1);
    EXPECT_EQ(resumed, 1);
    seconds(0.5);
    EXPECT_GT(loading->imgFill->fillAmount(), 0.2f);
    EXPECT_LT(loading->imgFill->fillAmount(), 0.9f);
    EXPECT_FALSE(loading->txt->text().empty());
    EXPECT_EQ(DialogManager::GetDialog<MainDialog>(), nullptr);
    seconds(0.6);
    EXPECT_FALSE(DialogManager::IsDialogShowing<LoadingDialog>());
    EXPECT_TRUE(DialogManager::IsDialogShowing<MainDialog>());
    // a new player: the tutorial's first step shows the walking hint
    GuideDialog* guide = DialogManager::GetDialog<GuideDialog>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->viewRoot->child(0)->gameObject()->activeSelf());
    EXPECT_EQ(resumed, 1);
}

// The data layer raises its notices before any screen exists; the start-up shows each one, once,
// in a message box the player has to close.
TEST_F(SmallDialogsTest, NoticesAboutTheSavedGameReachThePlayerOnceStartUpIsDone) {
    PlayerDataNotices::Reset();
    PlayerDataNotices::Raise(PlayerDataNotice::Kind::CannotSave, "store", "Your progress cannot be saved.");
    EXPECT_FALSE(DialogManager::IsDialogShowing<MessageBoxDialog>());
    StartUp::Install(false);
    GameManager::startupHandler()();
    step(1);
    MessageBoxDialog* box = DialogManager::GetDialog<MessageBoxDialog>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(DialogManager::IsShowing(box));
    EXPECT_EQ(box->txtMsg->text(), "Your progress cannot be saved.");
    EXPECT_TRUE(box->btnOk->gameObject()->activeSelf());
    PlayerDataNotices::Reset();
    GameManager::startupHandler() = nullptr;
}

TEST_F(SmallDialogsTest, TheStartUpPlaysTheMusicUnlessTheSettingsSwitchedItOff) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        PlayerData::settingInfo().isMusicOn(musicOn);
        StartUp::Install(false);
        GameManager::startupHandler()();
        BaseFramework::MusicPlayer* music = BaseFramework::MusicPlayer::instance();
        EXPECT_EQ(music->CurrentClip(), "Music");
        EXPECT_EQ(music->IsMuted(), !musicOn);
        GameManager::startupHandler() = nullptr;
    }
}

}  // namespace
