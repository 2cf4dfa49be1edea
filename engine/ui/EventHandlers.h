#pragma once
// The interfaces a component implements to receive interface events. The event system finds the
// handler for an event by walking up from the object hit to its parents, and calls every enabled
// component on the first object that has one (see ExecuteEvents.h).

#include "engine/ui/EventData.h"

namespace engine::ui {

class IEventSystemHandler {
  public:
    virtual ~IEventSystemHandler() = default;
};

// pointer
class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    virtual void onPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void onPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void onPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void onPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void onPointerClick(PointerEventData& data) = 0;
};

// drag
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void onInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void onBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void onDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void onEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
  public:
    virtual void onDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void onScroll(PointerEventData& data) = 0;
};

// selection and navigation
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
  public:
    virtual void onUpdateSelected(BaseEventData& data) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    virtual void onSelect(BaseEventData& data) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void onDeselect(BaseEventData& data) = 0;
};
class IMoveHandler : public virtual IEventSystemHandler {
  public:
    virtual void onMove(AxisEventData& data) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
  public:
    virtual void onSubmit(BaseEventData& data) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
  public:
    virtual void onCancel(BaseEventData& data) = 0;
};

}  // namespace engine::ui
