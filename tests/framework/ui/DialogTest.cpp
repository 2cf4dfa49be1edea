// [framework][ui][dialog] The dialog status machine, its callback lists and the back key.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "tests/framework/ui/UiTestBase.h"

namespace {

using namespace uifw;
using BaseFramework::UI::Dialog;
using BaseFramework::UI::DialogManager;
using Status = Dialog::DialogStatus;

class DialogTest : public UiFrameworkTest {
  protected:
    // Records the status seen by every callback kind.
    void watch(Dialog* d, std::vector<std::string>& log) {
        // Reads the status when the callback runs, not when it is registered, so an entry such as
        // "close:4" pins the point in the machine at which that list was called. `log` is captured
        // by reference and must outlive the callbacks, `d` is copied as a pointer.
        auto mark = [&log, d](const char* what) {
            return [&log, d, what] {
                log.push_back(what + std::string(":") + std::to_string(static_cast<int>(d->dialogStatus())));
            };
        };
        d->OnOpen(mark("open"));
        // The explicit DialogCallback picks the overload that receives the dialog. It is
        // registered after the plain callback of its kind, and the logs expect it to run after it
        // too.
        d->OnOpend(Dialog::DialogCallback([&log](Dialog*) { log.push_back("open(d)"); }));
        d->OnClose(mark("close"));
        d->OnClose(Dialog::DialogCallback([&log](Dialog*) { log.push_back("close(d)"); }));
        d->OnDisable(mark("disable"));
        d->OnDisable(Dialog::DialogCallback([&log](Dialog*) { log.push_back("disable(d)"); }));
        d->OnDestroy(mark("destroy"));
        d->OnDestroy(Dialog::DialogCallback([&log](Dialog*) { log.push_back("destroy(d)"); }));
    }
};

TEST_F(DialogTest, DestroyedOnCloseWalksTheWholeMachine) {
    auto* d = DialogManager::Open<DialogProbe>(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialogStatus(), Status::Opened);
    EXPECT_FALSE(d->IsOpened());  // only true while still opening
    std::vector<std::string> log;
    // Registered once the dialog is already Opened, so the expected log holds no "open" entry.
    watch(d, log);
    // `d` dangles once the object is removed. The Ref can still be asked whether it lives, so the
    // checks after the frame go through it.
    engine::Ref<Dialog> ref(d);

    d->Close();
    EXPECT_EQ(d->dialogStatus(), Status::Closed);
    EXPECT_TRUE(ref.alive());  // removed at the end of the frame
    frames(1);
    EXPECT_FALSE(ref.alive());
    // close runs while closing; disable and destroy when the engine removes the object
    std::vector<std::string> expected{"close:4",    "close(d)",  "disable:5",
                                      "disable(d)", "destroy:0", "destroy(d)"};
    EXPECT_EQ(log, expected);
    // Read through the class, since the instance is gone by now.
    std::vector<std::string> probe{"awake", "openSound", "closeSound", "destroy"};
    EXPECT_EQ(DialogProbe::events, probe);
}

TEST_F(DialogTest, CloseActsOnlyOnAnOpenedDialog) {
    auto* d = DialogManager::Open<DialogProbe>(0);
    int closes = 0;
    d->OnClose([&closes] { ++closes; });
    d->Close();
    d->Close();  // same frame: already closed
    frames(1);
    EXPECT_EQ(closes, 1);
}

TEST_F(DialogTest, BackKeyCallsOnBackClickOncePerPressOnlyWhenAsked) {
    struct Case {
        bool closeByBack;
        int expectedClicks;
    };
    // Both cases get two presses. With the flag set the result is 2: the five frames of holding
    // add one click, not five, and the release in between lets the second press count. Without it
    // the same presses leave backClicks at 0.
    for (Case c : {Case{false, 0}, Case{true, 2}}) {
        SCOPED_TRACE(c.closeByBack);
        auto* d = DialogManager::Open<DialogProbe>(0);
        d->isCloseByBack = c.closeByBack;
        d->countBackOnly = true;
        pressBack();
        frames(5);  // held: one press
        releaseBack();
        frames(1);
        pressBack();
        frames(1);
        releaseBack();
        frames(1);
        EXPECT_EQ(d->backClicks, c.expectedClicks);
        engine::destroy(d->gameObject());
        frames(1);
    }
}

TEST_F(DialogTest, BackKeyClosesByDefault) {
    auto* d = DialogManager::Open<KeptDialog>(0);  // its template sets isCloseByBack
    pressBack();
    frames(1);
    EXPECT_EQ(d->dialogStatus(), Status::Closed);
    // This dialog is hidden on close rather than destroyed, which is why `d` may still be read
    // after the frame.
    EXPECT_FALSE(d->gameObject()->activeSelf());
}

TEST_F(DialogTest, HiddenDialogForgetsTheCallbacksOfItsLastShowing) {
    auto* d = DialogManager::Open<KeptDialog>(0);
    std::vector<std::string> log;
    watch(d, log);
    d->Close();
    // deactivated on close: disable comes before closed
    std::vector<std::string> first{"close:4", "close(d)", "disable:5", "disable(d)"};
    EXPECT_EQ(log, first);
    EXPECT_EQ(d->dialogStatus(), Status::Closed);

    log.clear();
    // Shows the same object again without calling watch a second time, so whatever appears in the
    // log from here on comes from callbacks left over from the first showing.
    d->Open();
    EXPECT_EQ(d->dialogStatus(), Status::Opened);
    d->Close();
    frames(1);
    EXPECT_TRUE(log.empty());  // opened, close and disable lists were emptied

    // the destroy lists survive the hiding
    engine::destroy(d->gameObject());
    frames(1);
    // These were registered before the first Close and have outlasted two closings and a
    // reopening.
    std::vector<std::string> last{"destroy:0", "destroy(d)"};
    EXPECT_EQ(log, last);
}

TEST_F(DialogTest, ContentIsFoundDirectlyOrUnderFit) {
    // The three dialogs differ in their hierarchy: KeptDialog has its Content inside a node named
    // Fit, and BareDialog has none, which leaves the reference empty instead of making Open fail.
    auto* direct = DialogManager::Open<DialogProbe>(0);
    auto* fitted = DialogManager::Open<KeptDialog>(0);
    auto* bare = DialogManager::Open<BareDialog>(0);
    ASSERT_TRUE(direct->content);
    EXPECT_EQ(direct->content->gameObject()->name(), "Content");
    ASSERT_TRUE(fitted->content);
    EXPECT_EQ(fitted->content->parent()->gameObject()->name(), "Fit");
    EXPECT_FALSE(bare->content);
}

TEST_F(DialogTest, DialogWithoutContentOpensWithoutAnimationAndStoresNothing) {
    auto* d = DialogManager::Open<BareDialog>(0);
    EXPECT_EQ(d->openAnimationAsked, 0);
    EXPECT_EQ(d->dialogStatus(), Status::Opened);
    // A marker value on the dialog's own transform. Were that scale stored in place of the missing
    // content's, originScale would read 3 after closing instead of 1.
    d->transform()->setLocalScale(glm::vec3(3));
    d->Close();  // close animation asked, none given: finishes at once
    EXPECT_EQ(d->dialogStatus(), Status::Closed);
    EXPECT_EQ(d->originScale(), glm::vec3(1));
}

TEST_F(DialogTest, OpenAnimationDelaysOpenedAndContentLayoutIsRestoredOnHide) {
    // Opened before the flags below are set, so this first showing reaches Opened without an
    // animation.
    auto* d = DialogManager::Open<KeptDialog>(0);
    d->isPlayOpenAnimation = true;
    d->isPlayCloseAnimation = true;
    d->Close();  // opened without animation; the close animation runs now
    EXPECT_EQ(d->dialogStatus(), Status::Closing);
    d->Close();  // ignored while closing
    frames(12);  // 0.4 s > 0.25 s
    EXPECT_EQ(d->dialogStatus(), Status::Closed);

    // Moved while hidden, so that the next Open takes (40, 50) as the layout to remember and to
    // put back on hiding.
    d->content->setAnchoredPosition({40, 50});
    int opened = 0;
    d->Open();
    EXPECT_EQ(d->dialogStatus(), Status::Opening);
    EXPECT_TRUE(d->IsOpened());
    // Added after Open() and still in time, because the open callbacks wait for the animation to
    // end.
    d->OnOpen([&opened] { ++opened; });
    // At 1/30 s a frame this is about 0.17 s, well inside the 0.5 s animation. The 12 frames that
    // follow bring it to about 0.57 s.
    frames(5);
    EXPECT_EQ(opened, 0);
    frames(12);  // past 0.5 s
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(d->dialogStatus(), Status::Opened);
    // The finished animation leaves the content scaled to 1.5. That differs from the original 1,
    // so the check after Close can tell a restored scale from an untouched one.
    EXPECT_NEAR(d->content->localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(d->originPos(), glm::vec2(40, 50));

    // Without a close animation Close finishes within the call, so the restored layout can be
    // checked with no frame in between.
    d->isPlayCloseAnimation = false;
    d->Close();
    EXPECT_EQ(d->content->localScale(), glm::vec3(1));
    EXPECT_EQ(d->content->anchoredPosition(), glm::vec2(40, 50));
}

TEST_F(DialogTest, OpenAnimationEndingAfterTheDialogWasHiddenDoesNotOpenIt) {
    auto* d = DialogManager::Open<KeptDialog>(0);
    d->isPlayOpenAnimation = true;
    // The first showing was not animated. Hiding it lets Open show the dialog again, this time
    // with the animation on.
    d->gameObject()->setActive(false);
    d->Open();
    int opened = 0;
    d->OnOpen([&opened] { ++opened; });
    d->gameObject()->setActive(false);  // hidden mid-animation
    // 20 frames are about 0.67 s, longer than the 0.5 s animation, so a completion that ignored
    // the hiding would have shown up by now.
    frames(20);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(d->dialogStatus(), Status::Disable);
}

TEST_F(DialogTest, DestroyCallbacksRunAfterAnEarlierDeactivation) {
    auto* d = DialogManager::Open<DialogProbe>(0);
    int destroyed = 0;
    d->OnDestroy([&destroyed] { ++destroyed; });
    d->gameObject()->setActive(false);
    EXPECT_EQ(d->dialogStatus(), Status::Disable);
    // The object is already inactive here, so the destroy callbacks must not rely on the dialog
    // being active when it is removed.
    engine::destroy(d->gameObject());
    frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DialogTest, ResetNamesTheObjectAfterTheClass) {
    auto* d = DialogManager::Open<KeptDialog>(0);
    d->gameObject()->setName("Renamed");
    d->Reset();
    EXPECT_EQ(d->gameObject()->name(), "KeptDialog");
}

TEST_F(DialogTest, NewDialogGoesOnTopOfItsSiblings) {
    auto* first = DialogManager::Open<DialogProbe>(3);
    auto* second = DialogManager::Open<KeptDialog>(3);
    // Dialogs opened with the same number share a parent, where a later sibling is drawn over an
    // earlier one. Index 1 puts the second dialog above the first at 0.
    EXPECT_EQ(first->transform()->parent(), second->transform()->parent());
    EXPECT_EQ(second->transform()->siblingIndex(), 1);
}

}  // namespace
