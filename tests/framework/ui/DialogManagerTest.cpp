// [framework][ui][dialog] Opening, finding and closing dialogs by class on the layers of the root.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/dialog/DialogRoot.h"
#include "tests/framework/ui/UiTestBase.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace uifw;
using BaseFramework::UI::Dialog;
using BaseFramework::UI::DialogManager;
using BaseFramework::UI::DialogRoot;

// A class with no template to load under its name: Open logs an error naming it and returns null.
class NeverMade : public engine::TemplateComponent<NeverMade, DialogProbe> {};
// A class for which Open gets no usable dialog from the template. Whatever was made on the way
// must not stay in the scene.
class NotADialog : public engine::TemplateComponent<NotADialog, DialogProbe> {};

class DialogManagerTest : public UiFrameworkTest {
  protected:
    // Finds the layer by comparing the dialog's parent with the root's nodes, so a layer number is
    // an index into that list. A dialog that is not a direct child of a layer gives -1, which
    // matches no expected layer.
    static int layerOf(const Dialog* d) {
        auto nodes = DialogRoot::nodes();
        for (size_t i = 0; i < nodes.size(); ++i)
            if (d->transform()->parent() == nodes[i]) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(DialogManagerTest, RootComesFromItsTemplateWithElevenLayers) {
    DialogRoot* root = DialogRoot::Init();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "DialogRoot");
    EXPECT_TRUE(root->gameObject()->isPersistent());
    // The layers are numbered 0 to 10. The next check reads the last of them, so a wrong count has
    // to stop the test here.
    ASSERT_EQ(DialogRoot::nodes().size(), 11u);
    EXPECT_EQ(DialogRoot::nodes()[10]->gameObject()->name(), "Layer10");
    EXPECT_EQ(DialogRoot::Init(), root);

    // a second root removes itself
    engine::Ref<engine::SceneObject> extra(engine::SceneObject::create("Extra"));
    extra->addComponent<DialogRoot>();
    // The extra root is gone after one frame. The Ref can be asked about that afterwards, where a
    // plain pointer would dangle, and the first root stays the registered instance.
    frames(1);
    EXPECT_FALSE(extra.alive());
    EXPECT_EQ(DialogRoot::instance(), root);
}

TEST_F(DialogManagerTest, TheInterfaceCameraProjectsElementsOntoWhereTheyAreDrawn) {
    DialogRoot::Init();
    engine::Camera* camera = DialogRoot::uiCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "UICamera");
    // An element on the top layer, up and to the right of the centre.
    engine::SceneObject* marker = engine::ui::createUiObject("Marker", DialogRoot::nodes()[10]);
    auto* rect = engine::ui::RectTransform::of(marker);
    // Both anchors sit at the middle of the layer, so the anchored position is an offset from the
    // centre and the marker keeps its size when the screen changes.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta({60, 40});
    rect->setAnchoredPosition({150, 320});
    // The image gives the marker something to draw. Its address is how the marker's quad is picked
    // out of the draw list below.
    auto* image = marker->addComponent<engine::ui::Image>();

    // The same root follows the screen when it changes shape.
    const glm::ivec2 screens[] = {{750, 1334}, {1080, 2340}, {1536, 2048}, {2340, 1080}, {450, 800}};
    for (glm::ivec2 size : screens) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        engine::Screen::setSize(size.x, size.y);
        // One frame lets the layout and the camera take up the new size before anything is
        // measured.
        frames(1);
        EXPECT_EQ(DialogRoot::uiCamera(), camera);
        // Stays empty if the marker produced no quad, and the assertion then ends the test before
        // the value is read.
        std::optional<glm::vec2> drawn;
        for (const engine::ui::DrawCommand& c : engine::ui::DrawList::build().commands)
            if (const auto* q = std::get_if<engine::ui::DrawQuad>(&c); q && q->source == image)
                drawn = q->bounds.center();
        ASSERT_TRUE(drawn);
        glm::vec3 projected = camera->worldToScreenPoint(rect->position());
        EXPECT_NEAR(glm::distance(glm::vec2(projected), *drawn), 0.0f, 0.05f);
        EXPECT_GT(projected.z, 0.0f);  // in front of the camera
        // The same point is projected a second way, through the utility function, and both results
        // must agree with the centre of the drawn quad.
        glm::vec2 through = engine::ui::RectTransformUtility::worldToScreenPoint(camera, rect->position());
        EXPECT_NEAR(glm::distance(through, *drawn), 0.0f, 0.05f);
        // A point seen through the camera falls in the element's rectangle only where it is drawn.
        EXPECT_TRUE(engine::ui::RectTransformUtility::rectangleContainsScreenPoint(rect, *drawn, camera));
        // The edge lies half a height from the centre, so a point a whole height away is clearly
        // outside. With a height of 40 it is 20 units past the edge.
        EXPECT_FALSE(engine::ui::RectTransformUtility::rectangleContainsScreenPoint(
            rect, *drawn + glm::vec2(0, rect->rect().height), camera));
        // The screen's corners are the corners of what the camera sees.
        glm::vec2 screen(size);
        // On the plane z = 0 world coordinates equal pixels, with the origin in a corner of the
        // screen: on the first screen the world point (750, 1334, 0) must land on pixel (750,
        // 1334).
        EXPECT_NEAR(glm::distance(glm::vec2(camera->worldToScreenPoint({screen, 0})), screen), 0.0f, 0.05f);
        EXPECT_NEAR(glm::length(glm::vec2(camera->worldToScreenPoint({0, 0, 0}))), 0.0f, 0.05f);
    }
}

TEST_F(DialogManagerTest, OpenRegistersOneInstancePerClass) {
    std::vector<Dialog*> opened;
    DialogManager::AddDialogOpenListener([&opened](Dialog* d) { opened.push_back(d); });
    auto* first = DialogManager::Open<DialogProbe>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dialogName(), "DialogProbe");
    EXPECT_EQ(first->gameObject()->name(), "DialogProbe");
    EXPECT_EQ(DialogManager::GetDialog<DialogProbe>(), first);
    // Placed on layer 9 beforehand so that the probe finds a sibling there. The probe must then
    // come after it, at index 1.
    DialogManager::Open<KeptDialog>(9);

    // the same instance moves to the requested layer, on top, and is announced again
    auto* again = DialogManager::Open<DialogProbe>(9);
    EXPECT_EQ(again, first);
    EXPECT_EQ(layerOf(first), 9);
    EXPECT_EQ(first->transform()->siblingIndex(), 1);
    // Three announcements: the probe, the kept dialog, and the probe again, which is announced
    // although no new instance was made.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], first);
    // KeptDialog is found by this search as well because it counts as a DialogProbe.
    EXPECT_EQ(engine::findObjectsOfType<DialogProbe>().size(), 2u);  // the probe and the kept one
}

TEST_F(DialogManagerTest, LayersOutsideTheRootAreClamped) {
    struct Case {
        int asked, placed;
    };
    // Values below 0 go to layer 0 and values above 10 go to layer 10, so -3 becomes 0 and both 11
    // and 99 become 10. The cases keep asking for the same class, so one instance moves from layer
    // to layer.
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{10, 10}, Case{11, 10}, Case{99, 10}}) {
        SCOPED_TRACE(c.asked);
        auto* d = DialogManager::Open<DialogProbe>(c.asked);
        EXPECT_EQ(layerOf(d), c.placed);
    }
}

TEST_F(DialogManagerTest, HiddenInstanceIsReusedAndDestroyedOneForgotten) {
    auto* kept = DialogManager::Open<KeptDialog>(0);
    // Closing a KeptDialog hides its object instead of destroying it, and so the cache can give
    // the same instance to the next Open.
    kept->Close();
    EXPECT_EQ(DialogManager::GetDialog<KeptDialog>(), kept);  // hidden, still cached
    EXPECT_EQ(DialogManager::Open<KeptDialog>(0), kept);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    EXPECT_EQ(kept->dialogStatus(), Dialog::DialogStatus::Opened);

    // This kind is destroyed on close. The Ref allows the question whether it still exists; a raw
    // pointer could not be used after the frame below.
    engine::Ref<Dialog> gone(DialogManager::Open<DialogProbe>(0));
    gone->Close();
    frames(1);
    EXPECT_FALSE(gone.alive());
    // The cache must not keep a pointer to the destroyed dialog. It gives null until the next Open
    // makes a new one.
    EXPECT_EQ(DialogManager::GetDialog<DialogProbe>(), nullptr);
    auto* fresh = DialogManager::Open<DialogProbe>(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->alive());
}

TEST_F(DialogManagerTest, ReopeningInTheFrameOfTheCloseMakesANewInstance) {
    auto* d = DialogManager::Open<DialogProbe>(0);
    engine::Ref<Dialog> old(d);
    d->Close();  // destroyed at the end of the frame
    // The old instance still exists at this moment but is already bound to be destroyed. Handing
    // it out again would give the caller a dialog that vanishes at the end of the frame.
    auto* next = DialogManager::Open<DialogProbe>(0);
    frames(1);
    EXPECT_FALSE(old.alive());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->alive());
    // the old instance's removal must not drop the new one from the cache
    EXPECT_EQ(DialogManager::GetDialog<DialogProbe>(), next);
}

TEST_F(DialogManagerTest, ReopeningDuringACloseAnimationShowsANewInstance) {
    engine::Ref<Dialog> old(DialogManager::Open<OtherDialog>(0));  // closes with an animation
    old->Close();
    auto* next = DialogManager::Open<OtherDialog>(0);
    ASSERT_NE(next, nullptr);
    // The closing instance will be destroyed when its animation ends, so Open must not reuse it.
    // The comparison is possible because the old one is still alive here.
    EXPECT_NE(next, old.get());
    // The end of the old animation must neither close the new dialog nor remove it from the cache,
    // which the checks below confirm.
    frames(15);  // the old one's animation ends and it is destroyed
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(DialogManager::GetDialog<OtherDialog>(), next);
    EXPECT_EQ(next->dialogStatus(), Dialog::DialogStatus::Opened);
}

// A dialog only hidden on close that is shown again before its close is over ends showing, keeps
// its layout, and closes again (through the manager, with the close listeners of its new showing).
TEST_F(DialogManagerTest, ADialogShownAgainBeforeItsCloseEndsShowingAndClosable) {
    struct Case {
        const char* name;
        bool duringAnimation;  // else from its own disable callback
        bool throughManager;   // else the dialog's own Open
    };
    const Case cases[] = {{"disable callback, manager", false, true},
                          {"disable callback, dialog", false, false},
                          {"close animation, manager", true, true},
                          {"close animation, dialog", true, false}};
    int closes = 0;
    DialogManager::AddDialogCloseListener([&closes](Dialog*) { ++closes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* d = DialogManager::Open<KeptDialog>(0);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->content);
        // Recorded before any close, so that the check after reopening notices a scale left over
        // from an animation that was cut short.
        const glm::vec3 scale = d->content->localScale();
        auto reopen = [&c, d] {
            if (c.throughManager)
                EXPECT_EQ(DialogManager::Open<KeptDialog>(0), d);
            else
                d->Open();
        };
        bool reopened = false;
        if (c.duringAnimation) {
            // With the animation the close takes several frames. After two of them the dialog is
            // still Closing, and the reopening falls in the middle.
            d->isPlayCloseAnimation = true;
            d->Close();
            frames(2);
            ASSERT_EQ(d->dialogStatus(), Dialog::DialogStatus::Closing);
            reopen();
        } else {
            // Here the dialog is shown again from inside its own close, while the object is being
            // switched off. The callback stays attached and is called again by the second close
            // further down; without the flag it would reopen the dialog there and the check for
            // Closed would fail.
            d->OnDisable([&reopened, reopen] {
                if (reopened) return;
                reopened = true;
                reopen();
            });
            d->Close();
        }
        frames(15);  // past the end of any close animation
        EXPECT_TRUE(d->gameObject()->activeSelf());
        EXPECT_EQ(d->dialogStatus(), Dialog::DialogStatus::Opened);
        EXPECT_TRUE(DialogManager::IsDialogShowing<KeptDialog>());
        EXPECT_EQ(d->content->localScale(), scale);

        // The first close may already have been counted, so the counter starts again from zero for
        // the close that is checked.
        closes = 0;
        // Without an animation the close is complete when the call returns, so the status and the
        // active flag can be read straight away.
        d->isPlayCloseAnimation = false;
        d->Close();
        EXPECT_EQ(d->dialogStatus(), Dialog::DialogStatus::Closed);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        // The manager attaches its close listeners when it opens a dialog. A dialog shown again
        // through its own Open does not pass through the manager, so no count is checked for that
        // case.
        if (c.throughManager) {
            EXPECT_EQ(closes, 1);  // the manager's listeners hang on each showing
        }
        // Closing only hides this dialog. It is destroyed by hand so that the next case starts
        // with a new instance, free of this round's callback, which refers to a local variable.
        engine::destroy(d->gameObject());
        frames(1);
    }
}

TEST_F(DialogManagerTest, ShowingIsFalseWhileClosing) {
    auto* d = DialogManager::Open<OtherDialog>(0);  // closes with an animation
    EXPECT_TRUE(DialogManager::IsDialogShowing<OtherDialog>());
    EXPECT_TRUE(DialogManager::IsDialogShowing());
    d->Close();
    // The dialog is still on screen while its animation runs, but it no longer counts as showing,
    // neither for its class nor in the question about dialogs in general.
    EXPECT_EQ(d->dialogStatus(), Dialog::DialogStatus::Closing);
    EXPECT_FALSE(DialogManager::IsDialogShowing<OtherDialog>());
    EXPECT_FALSE(DialogManager::IsDialogShowing());
    // Asking about a class that was not opened gives false and needs no instance.
    EXPECT_FALSE(DialogManager::IsDialogShowing<KeptDialog>());
}

TEST_F(DialogManagerTest, MissingOrWrongTemplatesGiveNone) {
    bftest::LogCapture log;
    EXPECT_EQ(DialogManager::Open<NeverMade>(0), nullptr);
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "[DialogManager] Dialog prefab is null: NeverMade"));
    EXPECT_EQ(DialogManager::Open<NotADialog>(0), nullptr);
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "NotADialog"));
    // Gives the object made from the unsuitable template a frame to be destroyed before the scene
    // is searched for it.
    frames(1);
    EXPECT_EQ(engine::findObject("NotADialog"), nullptr);
}

TEST_F(DialogManagerTest, TemplatesAreReleasedOnCloseWhenAskedOrByHand) {
    auto* d = DialogManager::Open<OtherDialog>(0);  // isUnloadPrefabOnClose
    EXPECT_TRUE(engine::Templates::isLoaded("Dialog/OtherDialog"));
    d->Close();
    // No frame has run since the close, so the template is released as soon as closing begins, not
    // when the animation is over.
    EXPECT_FALSE(engine::Templates::isLoaded("Dialog/OtherDialog"));

    DialogManager::Open<DialogProbe>(0);
    DialogManager::Open<KeptDialog>(0);
    // Unloading by class releases that one template and leaves the others loaded, even though both
    // dialogs are open.
    DialogManager::UnloadPrefab<DialogProbe>();
    EXPECT_FALSE(engine::Templates::isLoaded("Dialog/DialogProbe"));
    EXPECT_TRUE(engine::Templates::isLoaded("Dialog/KeptDialog"));
    DialogManager::UnloadAllPrefab();
    EXPECT_FALSE(engine::Templates::isLoaded("Dialog/KeptDialog"));
    EXPECT_NE(DialogManager::GetDialog<KeptDialog>(), nullptr);  // instances live on
}

TEST_F(DialogManagerTest, CloseListenersReachOnlyDialogsOpenedAfterThem) {
    std::vector<std::string> closed;
    // Close listeners are attached to a dialog when it opens. This one opened before the listener
    // was added, so its close is not reported.
    auto* early = DialogManager::Open<DialogProbe>(0);
    auto id =
        DialogManager::AddDialogCloseListener([&closed](Dialog* d) { closed.push_back(d->dialogName()); });
    DialogManager::Open<KeptDialog>(0);
    early->Close();
    DialogManager::Close<KeptDialog>();
    // Two dialogs were closed and one name was recorded: the one opened after the listener was
    // added.
    EXPECT_EQ(closed, std::vector<std::string>{"KeptDialog"});

    // registered again at every open; removed listeners stay away
    DialogManager::RemoveDialogCloseListener(id);
    DialogManager::Open<KeptDialog>(0);
    DialogManager::Close<KeptDialog>();
    // The kept dialog was opened and closed once more after the removal, and the list still holds
    // its single entry.
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(DialogManagerTest, OpeningAShowingDialogAgainDoesNotDoubleItsCloseListeners) {
    int closes = 0;
    DialogManager::AddDialogCloseListener([&closes](Dialog*) { ++closes; });
    DialogManager::Open<KeptDialog>(0);
    // Opening a dialog that is already showing only moves it to layer 2. Attaching the listeners
    // again here would make the single close below count twice.
    DialogManager::Open<KeptDialog>(2);
    DialogManager::Close<KeptDialog>();
    EXPECT_EQ(closes, 1);
    DialogManager::Open<KeptDialog>(0);  // shown again: registered again, once
    DialogManager::Close<KeptDialog>();
    // One call for each showing: 1 from the first close and 1 from the second, although the dialog
    // was opened three times.
    EXPECT_EQ(closes, 2);
}

TEST_F(DialogManagerTest, ExportListsLoadedTemplates) {
    DialogManager::Open<DialogProbe>(0);
    DialogManager::Open<KeptDialog>(0);
    // Started after both opens, so what it holds comes from the export call.
    bftest::LogCapture log;
    DialogManager::ExportCurrntMessage();
    // The prefix stands once at the front, followed by one line for each loaded template, and the
    // whole list goes out as a single log message.
    EXPECT_TRUE(log.contains(engine::LogChannel::Info,
                             "[DialogManager] dialog name:DialogProbe\ndialog name:KeptDialog\n"));
}

}  // namespace
