#pragma once
// A horizontally paged scroll view: after a drag it glides to the page nearest the release point
// (pushed on in the drag's direction by `sensitivity`), and it tells OnPageChanged whenever the
// page it reports changes. PageTo pages it from code.

#include <functional>
#include <vector>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"

class PageView : public engine::TemplateComponent<PageView>,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IEndDragHandler {
  public:
    engine::Ref<engine::ui::ScrollRect> rect;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    bool stopMove = true;
    float smooting = 4.0f;
    float sensitivity = 0.0f;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;

    // Normalized horizontal position of each page (the content's children).
    const std::vector<float>& PosList();
    void PageTo(int index, float moveTime);

    void onBeginDrag(engine::ui::PointerEventData& data) override;
    void onEndDrag(engine::ui::PointerEventData& data) override;

    static void RegisterTemplateFields();

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::ui::ScrollRect* Scroll();
    void ReportIndex(int index);

    std::vector<float> posList;
    bool posListMade_ = false;
};
