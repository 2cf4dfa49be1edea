/*
 * Polls touches and keys once per frame and turns them into handler calls on scene objects. Each
 * touch is hit-tested against the laid-out canvases, then its PointerEventData in pointers_ is
 * taken through press, hover and drag, and release, and erased when the touch ends. Keys go to the
 * one selected object. Handlers run in the middle of these steps and may destroy objects or change
 * the selection, so several steps read their Ref again after a call. Among several enabled systems
 * only the one current() returns does this work.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Systems in the order they were enabled, which is the order current() searches.
std::vector<Ref<EventSystem>>& systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

bool isSelfOrAncestor(const SceneObject* candidate, const SceneObject* of) {
    for (const SceneObject* o = of; o; o = o->parentObject())
        if (o == candidate) return true;
    return false;
}

}  // namespace

SceneObject* BaseEventData::selectedObject() const {
    return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

EventSystem* EventSystem::current() {
    for (const Ref<EventSystem>& r : systems())
        if (r && r->isActiveAndEnabled() && !r->isDestroying()) return r.get();
    return nullptr;
}

EventSystem* EventSystem::ensure() {
    if (EventSystem* es = current()) return es;
    SceneObject* o = SceneObject::create("EventSystem");
    dontDestroyOnLoad(o);
    return o->addComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    Engine::instance().ensureSystem<UiSystem>();
    systems().emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& list = systems();
    // The same sweep drops entries whose system has died without being removed.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<EventSystem>& r) { return !r.alive() || r.get() == this; }),
               list.end());
    // Fingers held now start over when the system comes back.
    pointers_.clear();
}

void EventSystem::setSelectedGameObject(SceneObject* object, BaseEventData* data) {
    // Select and deselect handlers run inside this call; a selection they attempt is refused, so
    // the two notifications of one change are never interleaved with another's.
    if (selecting_) {
        log::error("[EventSystem] a selection was attempted while another one is under way", this);
        return;
    }
    if (object == selected_.get()) return;
    selecting_ = true;
    BaseEventData local(this);
    BaseEventData& e = data ? *data : local;
    if (SceneObject* old = selected_.get())
        events::execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.onDeselect(e); });
    // Switched between the two notifications: a deselect handler still reads the old object as
    // selected, a select handler reads the new one.
    selected_ = object;
    if (object) events::execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.onSelect(e); });
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::raycastAll(glm::vec2 p) const {
    Canvas::updateLayouts();
    std::vector<RaycastResult> out;
    auto layers = Canvas::collectLayers();
    // Layers and their graphics are stored bottom first, so both loops run backwards to put the
    // topmost hit at the front.
    for (size_t li = layers.size(); li-- > 0;) {
        const Canvas::Layer& layer = layers[li];
        for (size_t gi = layer.graphics.size(); gi-- > 0;) {
            Graphic* g = layer.graphics[gi];
            if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
            if (!g->containsScreenPoint(p)) continue;
            if (auto clip = RectMask2D::clipFor(g->gameObject()); clip && !clip->contains(p)) continue;
            if (!g->raycast(p, nullptr)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.sortingOrder = layer.sortingOrder;
            r.depth = static_cast<int>(gi);
            r.screenPosition = p;
            out.push_back(std::move(r));
        }
    }
    return out;
}

RaycastResult EventSystem::firstHit(glm::vec2 p) const {
    // The topmost hit is the only one used; with no hit the default result has a null object,
    // which valid() reports as false.
    auto all = raycastAll(p);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::isPointerOverGameObject(int fingerId) const {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return firstHit(t.position).valid();
    return false;
}

const PointerEventData* EventSystem::pointerData(int fingerId) const {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::scroll(glm::vec2 screenPoint, glm::vec2 delta) {
    // A scroll has its own short-lived event data and leaves the records of the fingers untouched.
    PointerEventData d(this);
    d.position = screenPoint;
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = firstHit(screenPoint);
    events::executeHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.get(),
                                             [&](IScrollHandler& h) { h.onScroll(d); });
}

void EventSystem::Update() {
    if (current() != this) return;  // a second event system stays idle
    Canvas::updateLayouts();
    if (SceneObject* sel = selected_.get()) {
        BaseEventData e(this);
        events::execute<IUpdateSelectedHandler>(sel,
                                                [&](IUpdateSelectedHandler& h) { h.onUpdateSelected(e); });
    }
    if (sendNavigationEvents) processKeys();
    // Held by value, so the loop walks its own list while handlers run.
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) processTouch(t);
}

void EventSystem::processKeys() {
    SceneObject* sel = selected_.get();
    if (!sel) return;
    glm::vec2 move(0.0f);
    MoveDirection dir = MoveDirection::None;
    // At most one move is sent per frame: with Left and Up pressed in the same frame, Left wins.
    if (Input::getKeyDown(KeyCode::Left))
        move = {-1, 0}, dir = MoveDirection::Left;
    else if (Input::getKeyDown(KeyCode::Right))
        move = {1, 0}, dir = MoveDirection::Right;
    else if (Input::getKeyDown(KeyCode::Up))
        move = {0, 1}, dir = MoveDirection::Up;
    else if (Input::getKeyDown(KeyCode::Down))
        move = {0, -1}, dir = MoveDirection::Down;
    if (dir != MoveDirection::None) {
        AxisEventData a(this);
        a.moveVector = move;
        a.moveDir = dir;
        events::execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.onMove(a); });
    }
    // The move handler may have changed the selection or destroyed the object, so Return in the
    // same frame goes to whatever is selected now.
    sel = selected_.get();
    BaseEventData e(this);
    if (sel && Input::getKeyDown(KeyCode::Return))
        events::execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.onSubmit(e); });
    sel = selected_.get();
    // The submit handler may have marked the shared event used; cancel starts with a clean flag.
    e.reset();
    if (sel && Input::getKeyDown(KeyCode::Escape))
        events::execute<ICancelHandler>(sel, [&](ICancelHandler& h) { h.onCancel(e); });
}

void EventSystem::processTouch(const Touch& t) {
    bool began = t.phase == TouchPhase::Began;
    if (began) pointers_.erase(t.fingerId);
    // A finger first seen in mid-gesture, for example after OnDisable cleared the map, also gets a
    // record. It has no press or drag target, so it can hover but not click or drag.
    auto [it, fresh] = pointers_.try_emplace(t.fingerId, this);
    PointerEventData& d = it->second;
    d.reset();
    d.pointerId = t.fingerId;
    d.position = t.position;
    d.delta = began ? glm::vec2(0.0f) : t.deltaPosition;
    d.pointerCurrentRaycast = firstHit(t.position);
    SceneObject* hit = d.pointerCurrentRaycast.gameObject.get();

    if (began) {
        press(d, hit);
        return;
    }
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A resting finger is still hovered each frame, since objects can move beneath it. A touch
    // that ends with a movement gets one last hover and drag, so the release follows from its
    // final position.
    if (!ended || d.isPointerMoving()) {
        hover(d, hit);
        drag(d);
    }
    if (!ended) return;
    release(d, hit, t.phase == TouchPhase::Canceled);
    pointers_.erase(t.fingerId);
}

// Starts a gesture. The old selection is taken off before the down event, so a down handler can
// select its own object and keep it; enter also comes before down.
void EventSystem::press(PointerEventData& d, SceneObject* hit) {
    d.eligibleForClick = true;
    d.dragging = false;
    // Set before the potential-drag handlers run, since they may turn it off to let the first
    // movement start the drag.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // A press away from the selected object takes the selection off it.
    if (events::getEventHandler<ISelectHandler>(hit) != selected_.get()) setSelectedGameObject(nullptr, &d);
    hover(d, hit);

    SceneObject* pressed = events::executeHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    // With no down handler on the way up, the nearest click handler counts as pressed, so an
    // object that only takes clicks can still be matched on release.
    if (!pressed) pressed = events::getEventHandler<IPointerClickHandler>(hit);
    double now = Time::realtimeSinceStartup();
    d.clickCount = pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3 ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.lastPress = pressed;
    d.rawPointerPress = hit;
    // Looked up separately from the press, so a button can take the press while a parent around it
    // takes the drag.
    d.pointerDrag = events::getEventHandler<IDragHandler>(hit);
    if (SceneObject* dragTarget = d.pointerDrag.get())
        events::execute<IInitializePotentialDragHandler>(
            dragTarget, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::drag(PointerEventData& d) {
    SceneObject* target = d.pointerDrag.get();
    if (!target || !d.isPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press point, so slow movement adds up over frames. Squares are
        // compared: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the
        // drag.
        glm::vec2 moved = d.position - d.pressPosition;
        bool far = glm::dot(moved, moved) >= pixelDragThreshold * pixelDragThreshold;
        if (d.useDragThreshold && !far) return;
        events::execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
        d.dragging = true;
    }
    // The begin handler may have destroyed or replaced the drag target.
    target = d.pointerDrag.get();
    if (!target) return;
    // A drag takes the gesture: no click follows it, not even on an object that takes both. An
    // object pressed that does not take the drag hears its finger go up now.
    d.eligibleForClick = false;
    if (d.pointerPress.get() != target) {
        if (SceneObject* press = d.pointerPress.get())
            events::execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
        // With the press cleared, release sends no second up, and later moves find nobody left to
        // notify here.
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    events::execute<IDragHandler>(target, [&](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(PointerEventData& d, SceneObject* hit, bool canceled) {
    SceneObject* press = d.pointerPress.get();
    if (press) events::execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    // Searched from the object now under the finger, so pressing a button's label and lifting over
    // its icon still clicks the button they share.
    SceneObject* clickHandler = events::getEventHandler<IPointerClickHandler>(hit);
    press = d.pointerPress.get();
    if (!canceled && press && press == clickHandler && d.eligibleForClick)
        events::execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    // Drop comes before end drag and before pointerDrag is cleared, so the receiver can read what
    // was dragged. A canceled touch gets neither click nor drop, but still up and end drag.
    if (!canceled && d.pointerDrag && d.dragging)
        events::executeHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.onDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (SceneObject* target = d.pointerDrag.get(); target && d.dragging)
        events::execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.onEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    // The finger has left the screen, so it no longer hovers anything.
    hover(d, nullptr);
}

// Moves the hover to hit, sending exit and enter only where the parent chains differ. From A/B/C
// to A/D the common object is A: C and B get exit, D gets enter, and A hears nothing.
void EventSystem::hover(PointerEventData& d, SceneObject* hit) {
    SceneObject* old = d.pointerEnter.get();
    auto exit = [&](SceneObject* o) {
        events::execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.onPointerExit(d); });
    };
    if (!hit || !old) {
        // Also reached when the hovered object was destroyed: its surviving parents get exit here,
        // and the new chain is then entered in full. The loop uses a copy because the list is
        // emptied before the handlers run.
        auto hovered = d.hovered;
        d.hovered.clear();
        for (const Ref<SceneObject>& h : hovered)
            if (SceneObject* o = h.get()) exit(o);
        if (!hit) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (old && old == hit) return;
    // Stays null when the two objects share no parent; both walks then go up to the root.
    SceneObject* common = nullptr;
    if (old)
        for (SceneObject* o = hit; o; o = o->parentObject())
            if (isSelfOrAncestor(o, old)) {
                common = o;
                break;
            }
    if (old) {
        for (SceneObject* o = old; o && o != common; o = o->parentObject()) {
            exit(o);
            auto& list = d.hovered;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [o](const Ref<SceneObject>& r) { return !r.alive() || r.get() == o; }),
                       list.end());
        }
    }
    // Set after the exits and before the enters, so exit handlers still read the old object here.
    d.pointerEnter = hit;
    // Enters run from the deepest object upwards; each one is recorded in hovered whether or not
    // it has an enter handler.
    for (SceneObject* o = hit; o && o != common; o = o->parentObject()) {
        events::execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.onPointerEnter(d); });
        d.hovered.emplace_back(o);
    }
}

}  // namespace engine::ui
