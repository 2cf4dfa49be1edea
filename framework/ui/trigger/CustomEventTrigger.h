#pragma once
// Turns every interface event of its element (pointer, drag, selection, navigation) into a plain
// callback, keeping the press state and the press and release times on the way. A click is only
// passed on when the press lasted at most POINT_CLICK_TIME, so a long press never doubles as a
// click. Derived gestures (drag moves, long press, multi-click) extend the handlers.
//
//   trigger->callbacks.onPointerClick = [](engine::ui::PointerEventData&) { ... };

#include <functional>

#include "engine/template/TemplateComponent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace BaseFramework::UI {

class CustomEventTrigger : public engine::TemplateComponent<CustomEventTrigger>,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IPointerClickHandler,
                           public engine::ui::IInitializePotentialDragHandler,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler,
                           public engine::ui::IDropHandler,
                           public engine::ui::IScrollHandler,
                           public engine::ui::IUpdateSelectedHandler,
                           public engine::ui::ISelectHandler,
                           public engine::ui::IDeselectHandler,
                           public engine::ui::IMoveHandler,
                           public engine::ui::ISubmitHandler,
                           public engine::ui::ICancelHandler {
  public:
    using PointerCallback = std::function<void(engine::ui::PointerEventData&)>;
    using BaseCallback = std::function<void(engine::ui::BaseEventData&)>;
    using AxisCallback = std::function<void(engine::ui::AxisEventData&)>;

    // The longest press that still counts as a click, in seconds.
    static constexpr float POINT_CLICK_TIME = 0.2f;

    // One callback per event kind; empty ones are skipped. Append() adds to what is there.
    struct Callbacks {
        PointerCallback onPointerEnter, onPointerExit, onPointerClick, onPointerDown, onPointerUp;
        PointerCallback onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;
        BaseCallback onUpdateSelected, onSelect, onDeselect, onSubmit, onCancel;
        AxisCallback onMove;
    } callbacks;

    template <class F, class G>
    static void Append(F& field, G&& more) {
        if (!field) {
            field = std::forward<G>(more);
            return;
        }
        field = [first = field, then = F(std::forward<G>(more))](auto& data) {
            first(data);
            then(data);
        };
    }

    CustomEventTrigger() = default;
    // Callbacks belong to the original; a copy starts without them.
    CustomEventTrigger(const CustomEventTrigger& other) : TemplateComponent(other) {}

    engine::ui::RectTransform* rectTransform();
    bool isPress() const { return isPress_; }
    float pointDownTime() const { return pointDownTime_; }
    float pointUpTime() const { return pointUpTime_; }

    void Awake() override;

    // handlers
    void onBeginDrag(engine::ui::PointerEventData& data) override;
    void onCancel(engine::ui::BaseEventData& data) override;
    void onDeselect(engine::ui::BaseEventData& data) override;
    void onDrag(engine::ui::PointerEventData& data) override;
    void onDrop(engine::ui::PointerEventData& data) override;
    void onEndDrag(engine::ui::PointerEventData& data) override;
    void onInitializePotentialDrag(engine::ui::PointerEventData& data) override;
    void onMove(engine::ui::AxisEventData& data) override;
    void onPointerClick(engine::ui::PointerEventData& data) override;
    void onPointerDown(engine::ui::PointerEventData& data) override;
    void onPointerEnter(engine::ui::PointerEventData& data) override;
    void onPointerExit(engine::ui::PointerEventData& data) override;
    void onPointerUp(engine::ui::PointerEventData& data) override;
    void onScroll(engine::ui::PointerEventData& data) override;
    void onSelect(engine::ui::BaseEventData& data) override;
    void onSubmit(engine::ui::BaseEventData& data) override;
    void onUpdateSelected(engine::ui::BaseEventData& data) override;

  protected:
    // Game time in seconds, as the press times are kept.
    static float Now();

    float pointDownTime_ = 0;
    float pointUpTime_ = 0;

  private:
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    bool isPress_ = false;
};

}  // namespace BaseFramework::UI
