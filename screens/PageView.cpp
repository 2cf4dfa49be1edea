/*
 * Turns the end of a drag into a glide to one of a row of evenly spaced pages. onBeginDrag notes
 * where the drag began, onEndDrag picks the page and clears stopMove, and Update moves the scroll
 * each frame until it arrives and sets stopMove again. PageTo bypasses Update by placing the
 * scroll itself or handing it to a tween. Both ways report the page without waiting for the
 * movement to end.
 */
#include "screens/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiTweens.h"

engine::ui::ScrollRect* PageView::Scroll() {
    if (!rect) rect = getComponent<engine::ui::ScrollRect>();
    return rect.get();
}

void PageView::Start() {
    Scroll();
}

// Built once, when the content is first found: five children give 0, 0.25, 0.5, 0.75 and 1, a
// single one gives 0. Children added later are not counted. Without content the list stays empty
// and the next call tries again.
const std::vector<float>& PageView::PosList() {
    if (posListMade_) return posList;
    engine::ui::ScrollRect* scroll = Scroll();
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return posList;
    posListMade_ = true;
    size_t n = content->childCount();
    for (size_t i = 0; i < n; ++i)
        posList.push_back(n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
    return posList;
}

void PageView::ReportIndex(int index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::PageTo(int index, float moveTime) {
    const std::vector<float>& pages = PosList();
    engine::ui::ScrollRect* scroll = Scroll();
    if (index < 0 || static_cast<size_t>(index) >= pages.size() || !scroll) {
        engine::log::warning("页码不存在");
        return;
    }
    float target = pages[static_cast<size_t>(index)];
    // Stops a glide in Update, which would otherwise pull against the new position or the tween.
    stopMove = true;
    if (moveTime <= 0.0f)
        scroll->setHorizontalNormalizedPosition(target);
    else
        engine::ui::tween::horizontalNormalizedPos(scroll, target, moveTime);
    ReportIndex(index);
}

void PageView::onBeginDrag(engine::ui::PointerEventData&) {
    isDrag = true;
    if (engine::ui::ScrollRect* scroll = Scroll())
        startDragHorizontal = scroll->horizontalNormalizedPosition();
}

void PageView::onEndDrag(engine::ui::PointerEventData&) {
    engine::ui::ScrollRect* scroll = Scroll();
    const std::vector<float>& pages = PosList();
    isDrag = false;
    if (!scroll || pages.empty()) return;
    float p = scroll->horizontalNormalizedPosition();
    // With sensitivity 1, a drag from 0.2 to 0.3 counts as 0.4, so among five pages index 2 (0.5)
    // wins over index 1 (0.25).
    p = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    size_t nearest = 0;
    for (size_t i = 1; i < pages.size(); ++i)
        if (std::fabs(pages[i] - p) < std::fabs(pages[nearest] - p)) nearest = i;
    ReportIndex(static_cast<int>(nearest));
    startTime = 0.0f;
    stopMove = false;
    targethorizontal = pages[nearest];
}

void PageView::Update() {
    if (isDrag || stopMove) return;
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return;
    startTime += engine::Time::deltaTime();
    // Reaches 1 after 1 / smooting seconds, 0.25 s at the default 4; that step covers all the
    // distance left.
    float t = std::min(startTime * smooting, 1.0f);
    float p = scroll->horizontalNormalizedPosition();
    scroll->setHorizontalNormalizedPosition(p + (targethorizontal - p) * t);
    if (t >= 1.0f) stopMove = true;
}

void PageView::RegisterTemplateFields() {
    engine::ComponentRegistry::define<PageView>("PageView")
        .field("smooting", &PageView::smooting)
        .field("sensitivity", &PageView::sensitivity);
}
