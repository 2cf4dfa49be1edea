/*
 * Checks where the row, column and grid groups put their children, and how a fitter sizes a group
 * from its content. Each test builds a small tree, sets the group's public fields, runs a frame so
 * that the layout pass acts, and compares world rectangles. Settings changed later take effect in
 * the next frame, so another frame goes before each new round of checks on positions. World y
 * grows upward, so a first row or column entry ends at the group's top edge.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace uitest;

// Groups sit in a 300 × 100 rectangle whose lower-left corner is at (100, 100).
class LayoutGroupTest : public UiTest {
  protected:
    // The centre is worked out from the size, so the lower-left corner stays at (100, 100) for any
    // size. A group of {100, 300} is centred at (150, 250) and reaches up to y = 400.
    RectTransform* group(glm::vec2 size = {300, 100}) {
        return box("Group", glm::vec2(100) + size * 0.5f, size);
    }
    // Sets only the size; the position is left for the parent's group to decide.
    RectTransform* item(RectTransform* parent, const std::string& name, glm::vec2 size) {
        RectTransform* rt = RectTransform::of(createUiObject(name, parent));
        rt->setSizeDelta(size);
        return rt;
    }
    // Gives the child preferred sizes for groups that control their children. Flexible sizes keep
    // their defaults.
    static LayoutElement* prefer(RectTransform* rt, float w, float h) {
        auto* e = rt->gameObject()->addComponent<LayoutElement>();
        e->preferredWidth = w;
        e->preferredHeight = h;
        return e;
    }
};

void expectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

// The group's top is at 200, so the padded top is 195: A starts at 100 + 5 = 105 and its bottom is
// 195 - 40 = 155. B follows at 105 + 50 + 10 = 165 with its bottom at 195 - 20 = 175.
TEST_F(LayoutGroupTest, RowPlacesChildrenLeftToRightWithSpacingAndPadding) {
    RectTransform* g = group();
    auto* row = g->gameObject()->addComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->padding = {5, 5, 5, 5};
    // With expansion off and no size control, the children keep their own sizes and stay packed
    // together.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    RectTransform* a = item(g, "A", {50, 40});
    RectTransform* b = item(g, "B", {30, 20});
    frames(1);
    expectRect(a->worldRect(), {105, 155, 50, 40});  // upper-left alignment
    expectRect(b->worldRect(), {165, 175, 30, 20});

    row->childAlignment = TextAnchor::MiddleCenter;
    frames(1);
    // 90 wide in 290 of room: 100 to spare on each side; across, each is centred.
    expectRect(a->worldRect(), {205, 130, 50, 40});
    expectRect(b->worldRect(), {265, 140, 30, 20});
}

TEST_F(LayoutGroupTest, ControlledSizesComeFromPreferencesAndSpareRoom) {
    RectTransform* g = group();
    auto* row = g->gameObject()->addComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childControlHeight = true;
    // Sizes far from any expected value: the checks pass only if the group really overwrites them.
    RectTransform* a = item(g, "A", {999, 999});
    RectTransform* b = item(g, "B", {999, 999});
    prefer(a, 50, 10);
    prefer(b, 150, 10);

    struct Case {
        const char* name;
        bool expandWidth, expandHeight;
        float flexibleB;
        Rect a, b;
    };
    // The preferred widths take 50 + 150 = 200 of 300, leaving 100 spare. Expansion gives each
    // child 50 more, so 100 and 200; a flexible B takes it all and becomes 250 while A stays at
    // 50. Without height expansion the children are 10 high and hang from the top, at y = 190.
    const Case cases[] = {
        {"no expansion", false, false, -1, {100, 190, 50, 10}, {150, 190, 150, 10}},
        {"expand shares the spare room", true, true, -1, {100, 100, 100, 100}, {200, 100, 200, 100}},
        {"flexible child takes it all", false, false, 1, {100, 190, 50, 10}, {150, 190, 250, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same group serves all cases, so each case sets all three settings and nothing
        // carries over from the one before.
        row->childForceExpandWidth = c.expandWidth;
        row->childForceExpandHeight = c.expandHeight;
        b->gameObject()->getComponent<LayoutElement>()->flexibleWidth = c.flexibleB;
        frames(1);
        expectRect(a->worldRect(), c.a);
        expectRect(b->worldRect(), c.b);
    }
}

TEST_F(LayoutGroupTest, ColumnFollowsSiblingOrderAndSkipsWhatIsOut) {
    RectTransform* g = group({100, 300});
    auto* column = g->gameObject()->addComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    RectTransform* a = item(g, "A", {100, 50});
    RectTransform* b = item(g, "B", {100, 50});
    RectTransform* c = item(g, "C", {100, 50});
    frames(1);
    // Three children of 50 fill 400 down to 250: A's top is 400, B's 350 and C's 300.
    EXPECT_NEAR(a->worldRect().yMax(), 400, 1e-3f);
    EXPECT_NEAR(c->worldRect().yMax(), 300, 1e-3f);

    c->setAsFirstSibling();  // newest first, as a list of slots does it
    frames(1);
    EXPECT_NEAR(c->worldRect().yMax(), 400, 1e-3f);
    EXPECT_NEAR(b->worldRect().yMax(), 300, 1e-3f);

    a->gameObject()->setActive(false);
    // B stays active but opts out, while A is out by being inactive. The position set next must
    // survive the frame, as the group may no longer write to B.
    b->gameObject()->addComponent<LayoutElement>()->ignoreLayout = true;
    b->setAnchoredPosition({0, 0});
    frames(1);
    EXPECT_EQ(b->anchoredPosition(), glm::vec2(0, 0));  // left where it was put
}

TEST_F(LayoutGroupTest, FitterSizesAGroupToItsContent) {
    RectTransform* g = group();
    auto* column = g->gameObject()->addComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    column->padding = {2, 2, 3, 3};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    auto* fitter = g->gameObject()->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        // The labels start at zero size and the column controls them, so the fitted size can come
        // only from what the texts prefer.
        RectTransform* label = item(g, "Label" + std::to_string(i), {0, 0});
        Text* t = label->gameObject()->addComponent<Text>();
        t->setFontSize(20);
        t->setText(std::string(static_cast<size_t>(i + 1) * 2, 'a'));
    }
    frames(1);
    // Widest label 6 × 11 = 66; three lines of 23 with two gaps of 4.
    EXPECT_NEAR(g->rect().width, 66 + 4, 1e-3f);
    EXPECT_NEAR(g->rect().height, 3 * 23 + 2 * 4 + 6, 1e-3f);
}

TEST_F(LayoutGroupTest, GroupsDeepUnderPlainObjectsAndCopiedGroupsArrangeToo) {
    // The layout pass visits only branches holding a layout component: one three plain levels
    // down must still be reached, and so must a copy made from it.
    RectTransform* outer = box("Outer", {250, 250}, {500, 500});
    RectTransform* middle = item(outer, "Middle", {400, 400});
    RectTransform* g = box("Group", {250, 150}, {300, 100}, middle);
    auto* row = g->gameObject()->addComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    RectTransform* a = item(g, "A", {50, 40});
    RectTransform* b = item(g, "B", {30, 20});
    frames(1);
    // Compares the distance between the two rather than fixed places: A is 50 wide and there is no
    // spacing, so B starts 50 further right.
    EXPECT_NEAR(b->worldRect().x - a->worldRect().x, 50, 1e-3f);

    engine::SceneObject* copy = instantiate(*g->gameObject(), middle, false);
    auto* copyRect = RectTransform::of(copy);
    // Looked up from the copy's root, since the original's children have the same names.
    RectTransform* ca = RectTransform::of(copyRect->find("A")->gameObject());
    RectTransform* cb = RectTransform::of(copyRect->find("B")->gameObject());
    cb->setSiblingIndex(0);  // B first now: only a layout pass that reaches the copy moves A
    frames(1);
    EXPECT_NEAR(ca->worldRect().x - cb->worldRect().x, 30, 1e-3f);
    // Removing the original must not stop the pass from visiting this branch, because the copy
    // still needs it. The reorder that follows makes the copy's layout change again, so a pass
    // that skips it shows up.
    destroyImmediate(g->gameObject());
    cb->setSiblingIndex(1);
    frames(1);
    EXPECT_NEAR(cb->worldRect().x - ca->worldRect().x, 50, 1e-3f) << "the copy outlives its original";
}

TEST_F(LayoutGroupTest, GridFillsRowsToTheWidth) {
    RectTransform* g = group({250, 300});
    auto* grid = g->gameObject()->addComponent<GridLayoutGroup>();
    grid->cellSize = {70, 40};
    grid->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    // The item size of 1 × 1 is replaced by the grid's cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(item(g, "Cell" + std::to_string(i), {1, 1}));
    frames(1);
    EXPECT_EQ(grid->gridSize(5), glm::ivec2(3, 2));  // 3 × 70 + 2 × 10 = 230 fits in 250
    // Cells advance by 80 across and 45 down. Cell 2 starts at 100 + 2 × 80 = 260; cell 3 wraps to
    // the second row, at 360 - 45 = 315.
    expectRect(cells[0]->worldRect(), {100, 360, 70, 40});
    expectRect(cells[2]->worldRect(), {260, 360, 70, 40});
    expectRect(cells[3]->worldRect(), {100, 315, 70, 40});

    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Filling from the right swaps the columns within the block, but the block itself, 70 + 10 +
    // 70 wide, still starts at the left edge. Cell 0 is therefore at 180 and cell 1 at 100. Five
    // cells in two columns make three rows.
    grid->startCorner = GridCorner::UpperRight;
    frames(1);
    expectRect(cells[0]->worldRect(), {180, 360, 70, 40});
    expectRect(cells[1]->worldRect(), {100, 360, 70, 40});
    EXPECT_NEAR(grid->preferredHeight(), 3 * 40 + 2 * 5, 1e-3f);

    grid->constraintCount = 0;  // taken as 1, never a division by zero
    frames(1);
    EXPECT_EQ(grid->gridSize(5), glm::ivec2(1, 5));
}

}  // namespace
