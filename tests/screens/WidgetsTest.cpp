// [screens][widgets] The page view pages only to pages it has and snaps a drag to the nearest
// page; the tab bar follows it; the toggle menu reports a repeated choice only when asked to.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"
#include "framework/ui/dialog/DialogRoot.h"
#include "screens/BottomMenu.h"
#include "screens/PageView.h"
#include "screens/ToggleMenu.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The page view and the tab bar hang under the dialog root's first node, while the toggle group in
// the last test has no parent.
class WidgetsTest : public bftest::ScreensTest {
  protected:
    // A 600-wide view over three pages of 600.
    PageView* pages(int n = 3) {
        // Builds the tree from the outside in and adds PageView last, when the ScrollRect on the
        // same object already has its content and the content has its n pages.
        BaseFramework::UI::DialogRoot* root = BaseFramework::UI::DialogRoot::Init();
        engine::SceneObject* view = engine::ui::createUiObject("View", root->nodes().front());
        engine::ui::RectTransform::of(view)->setSizeDelta({600, 400});
        auto* scroll = view->addComponent<engine::ui::ScrollRect>();
        engine::SceneObject* content = engine::ui::createUiObject("Content", view->transform());
        auto* contentRect = engine::ui::RectTransform::of(content);
        // The width sets where pages sit. Three pages make 1800 in a 600 view, which leaves 1200
        // to scroll, so page i is at i * 600 / 1200: 0, 0.5 and 1.
        contentRect->setSizeDelta({600.0f * static_cast<float>(n), 400});
        for (int i = 0; i < n; ++i)
            engine::ui::createUiObject("Page" + std::to_string(i), content->transform());
        scroll->setContent(contentRect);
        scroll->vertical = false;
        return view->addComponent<PageView>();
    }
    engine::ui::PointerEventData drag;
};

TEST_F(WidgetsTest, PagesSitEvenlyAndPagingOutOfRangeChangesNothing) {
    PageView* view = pages(3);
    step(1);
    EXPECT_EQ(view->PosList(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    std::vector<int> reported;
    // Set after the first step, so a report made while the view starts up would not be in the
    // list.
    view->OnPageChanged = [&reported](int p) { reported.push_back(p); };
    // With a duration of 0 the position is expected at once, without a step in between.
    view->PageTo(1, 0.0f);
    EXPECT_NEAR(view->rect->horizontalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_EQ(reported, std::vector<int>{1});

    bftest::LogCapture log;
    // Valid indices are 0 to 2, so these miss on either side. The half second that follows
    // outlasts the 0.3 s asked for, so a glide started by mistake would show in the position.
    view->PageTo(5, 0.3f);
    view->PageTo(-1, 0.3f);
    seconds(0.5);
    EXPECT_TRUE(log.contains(engine::LogChannel::Warning, "页码不存在"));
    EXPECT_NEAR(view->rect->horizontalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_EQ(view->currentPageIndex, 1);
}

TEST_F(WidgetsTest, ASinglePageSitsAtZero) {
    // The content is as wide as the view here, so the scroll range is 0 and a division by it would
    // give no usable position.
    PageView* view = pages(1);
    EXPECT_EQ(view->PosList(), std::vector<float>{0.0f});
}

TEST_F(WidgetsTest, ADragSnapsToTheNearestPageAndTheTabBarFollows) {
    PageView* view = pages(3);
    engine::SceneObject* bar =
        engine::ui::createUiObject("Tabs", BaseFramework::UI::DialogRoot::nodes().front());
    auto* menu = bar->addComponent<BottomMenu>();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* tab = engine::ui::createUiObject("Tab" + std::to_string(i), bar->transform());
        tab->addComponent<engine::ui::Image>();
        // The order in tbs pairs tab i with page i.
        menu->tbs.emplace_back(tab->addComponent<engine::ui::Button>());
    }
    menu->defaultIdx = 0;
    menu->pageView = view;
    step(1);
    EXPECT_EQ(menu->selectedIdx, 0);

    view->onBeginDrag(drag);
    // Stands in for the finger's movement. 0.8 is 0.3 from page 1 (0.5) and 0.2 from page 2 (1.0),
    // so page 2 must win.
    view->rect->setHorizontalNormalizedPosition(0.8f);
    view->onEndDrag(drag);
    // Read before any further step: page and tab change on release, not when the glide arrives.
    EXPECT_EQ(view->currentPageIndex, 2);
    EXPECT_EQ(menu->selectedIdx, 2);
    seconds(0.3);  // the glide ends within 0.25 s
    EXPECT_TRUE(view->stopMove);
    seconds(0.4);  // and the tab's paging (0.6 s) has arrived too
    EXPECT_NEAR(view->rect->horizontalNormalizedPosition(), 1.0f, 1e-3);

    // tapping the selected tab changes nothing
    int before = view->currentPageIndex;
    menu->Select(2);
    EXPECT_EQ(view->currentPageIndex, before);
}

TEST_F(WidgetsTest, AToggleMenuReportsARepeatedChoiceOnlyWhenAskedTo) {
    for (bool repeat : {false, true}) {
        engine::SceneObject* group = engine::ui::createUiObject("Group");
        for (int i = 0; i < 3; ++i)
            engine::ui::createUiObject("B" + std::to_string(i), group->transform())
                ->addComponent<engine::ui::Button>();
        auto* menu = group->addComponent<ToggleMenu>();
        std::vector<std::pair<int, int>> calls;
        menu->Init([&calls](int now, int before) { calls.emplace_back(now, before); }, repeat);
        EXPECT_EQ(menu->btns.size(), 3u);
        menu->Select(1);
        menu->Select(1);
        menu->Select(2);
        // The choices 1, 1, 2 give (1, kNone), (2, 1) without repeats and (1, kNone), (1, 1), (2,
        // 1) with them.
        std::vector<std::pair<int, int>> expected = {{1, ToggleMenu::kNone}};
        if (repeat) expected.emplace_back(1, 1);
        expected.emplace_back(2, 1);
        EXPECT_EQ(calls, expected) << "repeat " << repeat;
    }
}

}  // namespace
