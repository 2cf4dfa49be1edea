/*
 * Runs the frame loop and owns the scene objects, systems, pending operations and step sequences.
 * runFrame() advances the clock, then drives starts, fixed steps, updates, sequences, queued
 * destruction and rendering in a fixed order. refreshComponent() compares the state a component
 * should have with the one it has and fires Awake, OnEnable or OnDisable to close the gap; adding,
 * enabling and instancing all lead there. Destroyed objects are marked dead and parked first, and
 * freed only while walkDepth_ is zero, so code further up the stack does not lose what it is
 * working on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A steady clock does not jump when the system time is changed; its zero point is arbitrary, so
// only differences between readings mean anything.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine::Engine() = default;

Engine& Engine::instance() {
    // Never freed: objects torn down at exit could otherwise outlive what they rely on.
    static Engine* engine = new Engine();
    return *engine;
}

// Teardown order matters: coroutine frames go while their hosts still exist, objects go while the
// systems can still hear onObjectDestroyed(), and the systems go last.
void Engine::reset() {
    Engine& e = instance();
    for (auto& run : e.sequences_) {
        e.markStopped(*run);
        if (run->handle) run->handle.destroy();
        run->handle = {};
    }
    e.sequences_.clear();
    e.spareRuns_.clear();
    e.runningPerHost_.clear();
    // Roots of every scene, newest scene last; destroying a root takes its subtree.
    while (!e.objects_.empty()) {
        SceneObject* o = e.objects_.back().get();
        Transform* root = o->transform()->root();
        e.destroyNow(root->gameObject());
    }
    e.walkDepth_ = 0;
    e.freeGraveyard();
    e.withDeadComponents_.clear();
    // All systems hear onShutdown() before the first one is freed, so one may still reach another
    // from there.
    for (auto& s : e.systems_) s->onShutdown();
    e.systems_.clear();
    e.systemsGeneration_ = nextSystemsGeneration();
    e.operations_.clear();
    e.scenes_.clear();
    e.activeScene_ = nullptr;
    e.persistent_ = nullptr;
    e.updateList_.clear();
    e.updateListUnsorted_ = false;
    e.updateListHoles_ = 0;
    e.orderUnread_.clear();
    e.pendingStart_.clear();
    e.startBuffer_.clear();
    e.destroyQueue_.clear();
    e.building_ = 0;
    e.persistedWhileBuilding_.clear();
    e.inFrame_ = false;
    e.clock_ = Clock{};
    Application::clearQuitRequest();
}

// ---- frame

void Engine::runFrame(float dt) {
    inFrame_ = true;
    if (dt < 0) dt = 0;
    clock_.unscaledDeltaTime = dt;
    if (clock_.realClock)
        clock_.realTime = steadySeconds() - clock_.realClockOrigin;
    else
        clock_.realTime += dt;
    // The cap applies before the scale: with a maximum of 0.1 and a timeScale of 2, a 0.5 s frame
    // moves game time by 0.2 s, while unscaledDeltaTime keeps 0.5.
    float scaled = std::min(dt, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.deltaTime = scaled;
    clock_.time += scaled;
    ++clock_.frameCount;

    for (auto& s : systems_) s->onFrameStart(dt);
    sortUpdateList();
    startPass();
    fixedSteps(scaled);
    // A second pass picks up components enabled during the fixed steps, so they get Start in time
    // for this frame's Update.
    startPass();
    updatePass(&Component::Update, Component::kUpdateHook);
    for (auto& s : systems_) s->onUpdate(scaled);
    tickOperations();
    runSequences();
    updatePass(&Component::LateUpdate, Component::kLateUpdateHook);
    for (auto& s : systems_) s->onLateUpdate(scaled);
    // Comes before onRender(), so objects destroyed during this frame are gone when the systems
    // draw.
    endOfFrame();
    for (auto& s : systems_) s->onRender();
    inFrame_ = false;
}

void Engine::runFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) runFrame(dt);
}

// Measures game time, not real time: 1 second in steps of 0.125 at a timeScale of 0.5 takes 16
// frames, as long as the delta cap does not cut in. Both dt and timeScale must be positive for the
// end to be reached. The small tolerance avoids an extra frame when rounding leaves the sum just
// short.
void Engine::runFor(double seconds, float dt) {
    double end = clock_.time + seconds;
    while (clock_.time < end - 1e-9) runFrame(dt);
}

void Engine::useRealClock(bool on) {
    clock_.realClock = on;
    // Moves the origin back by the time already counted, so realTime goes on without a jump: with
    // 5 s counted and a clock reading of 100 the origin is 95, and a reading of 101 gives 6.
    if (on) clock_.realClockOrigin = steadySeconds() - clock_.realTime;
}

void Engine::startPass() {
    if (pendingStart_.empty()) return;
    // The list taken is kept for the next pass: many components a frame would otherwise grow a
    // fresh one from nothing every frame.
    std::vector<Ref<Component>> pending = std::move(startBuffer_);
    pending.clear();
    // The waiting list is emptied before any Start runs, so components enabled by a Start queue up
    // for the next pass instead of extending this one.
    pending.swap(pendingStart_);
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->destroying_) continue;
        // The component goes back on the list with startQueued_ still set, which keeps
        // refreshComponent() from adding a second entry for it.
        if (!c->isOn_) {
            // Start waits until the component is first enabled.
            pendingStart_.push_back(ref);
            continue;
        }
        c->startQueued_ = false;
        if (c->started_) continue;
        c->started_ = true;
        dispatch(c, [c] { c->Start(); });
    }
    pending.clear();
    startBuffer_ = std::move(pending);
}

// Saves up game time and spends it in whole steps: with a step of 0.02 and 0.05 arriving, two
// steps run and 0.01 carries over. Hooks see the step length as deltaTime, and the frame's own
// value is put back afterwards. The 1e-9 lets a step run when rounding leaves the sum a hair
// short, and a step length of zero or less runs none.
void Engine::fixedSteps(float dt) {
    clock_.accumulator += dt;
    float frameDelta = clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    while (step > 0 && clock_.accumulator + 1e-9 >= step) {
        clock_.accumulator -= step;
        clock_.inFixedStep = true;
        clock_.deltaTime = static_cast<float>(step);
        clock_.fixedTime += step;
        updatePass(&Component::FixedUpdate, Component::kFixedUpdateHook);
        for (auto& s : systems_) s->onFixedStep(static_cast<float>(step));
        clock_.inFixedStep = false;
    }
    clock_.deltaTime = frameDelta;
}

void Engine::updatePass(void (Component::*hook)(), std::uint8_t hookBit) {
    // The length is taken once, so components added by a hook wait for a later pass. Removed ones
    // become null entries, so the indexes hold during the walk.
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (!c || !(c->hooks_ & hookBit) || c->destroying_ || !c->isOn_ || !c->started_) continue;
        if (c->owner_->destroying_) continue;
        dispatch(c, [c, hook] { (c->*hook)(); });
    }
}

void Engine::tickOperations() {
    const size_t n = operations_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the operation alive and stays good if tick() tracks another
        // operation and the vector grows. Newly tracked ones lie beyond n and get their first tick
        // next frame.
        auto op = operations_[i];
        if (op->isDone()) continue;
        try {
            op->tick();
        } catch (const std::exception& e) {
            log::exception(e);
        }
    }
    std::erase_if(operations_, [](const auto& op) { return op->isDone(); });
}

void Engine::endOfFrame() {
    // OnDisable and OnDestroy hooks may queue further objects, so batches are taken until none is
    // left. An entry that already went down with its parent is skipped.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                destroyNow(so);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyNow(c);
        }
    }
    for (auto& s : systems_) s->onEndOfFrame();
    compactUpdateList();
    freeGraveyard();
}

// Closes the gaps left by removeFromUpdateList() and rewrites each updateSlot_, because removal
// finds its entry by that index. For example [A, null, C] becomes [A, C] and C moves from slot 2
// to slot 1.
void Engine::compactUpdateList() {
    if (walkDepth_ > 0 || updateListHoles_ == 0) return;
    updateListHoles_ = 0;
    size_t w = 0;
    for (size_t r = 0; r < updateList_.size(); ++r) {
        Component* c = updateList_[r];
        if (!c) continue;
        c->updateSlot_ = static_cast<std::int64_t>(w);
        updateList_[w++] = c;
    }
    updateList_.resize(w);
}

void Engine::freeGraveyard() {
    // Inside a walk, callers may still hold pointers to the dead, so freeing is left to the
    // outermost walk or the end of the frame.
    if (walkDepth_ > 0) return;
    // Only the objects that lost a component: walking every object here cost a frame dearly.
    std::vector<Ref<SceneObject>> owners;
    owners.swap(withDeadComponents_);
    for (const Ref<SceneObject>& ref : owners) {
        SceneObject* o = ref.get();
        if (!o || !o->hasDeadComponents_) continue;
        o->hasDeadComponents_ = false;
        auto& list = o->components_;
        // Moving a dead component out leaves a null in the list, which the erase below drops; the
        // living keep their order.
        for (auto& c : list)
            if (!c->alive()) deadComponents_.push_back(std::move(c));
        std::erase_if(list, [](const auto& c) { return !c; });
    }
    deadComponents_.clear();
    deadObjects_.clear();
    // Ended runs are kept for new ones (a blast starts hundreds in one frame); the rest keep
    // their order, which lookups by id rely on.
    size_t kept = 0;
    for (auto& run : sequences_) {
        if (run->stopped && !run->running) {
            if (spareRuns_.size() < kSpareRuns) {
                *run = SequenceRun{};
                spareRuns_.push_back(std::move(run));
            }
            // A run that was not taken as a spare stays in its old place and is freed when a later
            // run is moved over it or by the resize below.
            continue;
        }
        sequences_[kept++] = std::move(run);
    }
    sequences_.resize(kept);
}

// ---- objects

SceneObject* Engine::createObject(std::string name, Transform* parent, Scene* scene) {
    // A parent that is dead or being torn down is ignored and the new object becomes a root, so it
    // does not join a tree that is about to go.
    if (parent && (!parent->alive() || (parent->gameObject() && parent->gameObject()->tearingDown_)))
        parent = nullptr;
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    auto t = std::make_unique<Transform>();
    t->owner_ = obj.get();
    obj->transform_ = t.get();
    // The parent's scene wins over the one passed in; with neither, the active scene is used, and
    // failing that a new one is created.
    Scene* s = parent ? parent->scene_ : scene;
    if (!s) s = activeScene_ ? activeScene_ : createScene("Untitled");
    t->scene_ = s;
    t->parent_ = parent;
    (parent ? parent->children_ : s->roots_).push_back(t.get());
    obj->components_.push_back(std::move(t));
    // The object's own index in objects_, which lets destroyNow() take it out without searching.
    obj->slot_ = objects_.size();
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    return raw;
}

void Engine::onComponentAdded(Component* c) {
    // During a build hooks are held back; instantiateTree() refreshes the whole copy once its
    // references are re-pointed.
    if (building_ > 0) return;
    refreshComponent(c);
}

void Engine::addToUpdateList(Component* c) {
    if (c->updateSlot_ >= 0 || (c->hooks_ & Component::kAllHooks) == 0) return;
    c->updateOrder_ = c->updateOrder();
    orderUnread_.emplace_back(c);
    // Finds the last entry that is not null, since only that one decides whether appending breaks
    // the order: 0 after 100 calls for a sort, 100 after 0 does not.
    for (auto it = updateList_.rbegin(); it != updateList_.rend(); ++it) {
        if (!*it) continue;
        if ((*it)->updateOrder_ > c->updateOrder_) updateListUnsorted_ = true;
        break;
    }
    c->updateSlot_ = static_cast<std::int64_t>(updateList_.size());
    updateList_.push_back(c);
}

void Engine::sortUpdateList() {
    if (walkDepth_ > 0) return;
    // Read again once before the passes, so an order set by a field just after the component was
    // enabled holds too. Asking every component each frame cost more than the passes themselves.
    for (const Ref<Component>& ref : orderUnread_) {
        Component* c = ref.get();
        if (!c || c->updateSlot_ < 0) continue;
        int order = c->updateOrder();
        if (order != c->updateOrder_) c->updateOrder_ = order, updateListUnsorted_ = true;
    }
    orderUnread_.clear();
    if (!updateListUnsorted_) return;
    updateListUnsorted_ = false;
    updateListHoles_ = 0;
    // Nulls have to go before the sort, because the comparison reads through every pointer.
    std::erase(updateList_, nullptr);
    std::stable_sort(updateList_.begin(), updateList_.end(), [](const Component* a, const Component* b) {
        return a->updateOrder_ < b->updateOrder_;
    });
    for (size_t i = 0; i < updateList_.size(); ++i)
        updateList_[i]->updateSlot_ = static_cast<std::int64_t>(i);
}

void Engine::removeFromUpdateList(Component* c) {
    if (c->updateSlot_ < 0) return;
    // Nulling instead of erasing keeps the other slots correct and stops a running pass from
    // skipping a component.
    updateList_[static_cast<size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    ++updateListHoles_;
}

// Can be called whenever something may have changed; if the state already fits, no hook fires. The
// awoken_ and isOn_ flags are set before their hooks run, so a nested call from inside a hook does
// not fire the same one twice.
void Engine::refreshComponent(Component* c) {
    SceneObject* o = c->owner_;
    if (!o || building_ > 0 || c->tearingDown_ || !c->alive()) return;
    if (c->isTransform_) return;
    bool activeInTree = o->activeInHierarchy() && !o->tearingDown_;
    if (activeInTree && !c->awoken_) {
        c->awoken_ = true;
        dispatch(c, [c] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, so both are looked at
        // again before OnEnable is considered.
        if (c->tearingDown_ || !c->alive()) return;
        activeInTree = o->activeInHierarchy() && !o->tearingDown_;
    }
    bool shouldBeOn = activeInTree && c->enabled_ && !c->destroying_;
    if (shouldBeOn && !c->isOn_) {
        c->isOn_ = true;
        // Listed before OnEnable runs, so a hook that disables its own component finds an entry to
        // remove.
        addToUpdateList(c);
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(Ref<Component>(c));
        }
        dispatch(c, [c] { c->OnEnable(); });
    } else if (!shouldBeOn && c->isOn_) {
        c->isOn_ = false;
        removeFromUpdateList(c);
        dispatch(c, [c] { c->OnDisable(); });
    }
    // Disabling a component leaves its sequences running; they stop here only when the object is
    // out of the active hierarchy.
    if (!activeInTree) stopSequencesOf(c);
}

void Engine::refreshTree(SceneObject* root) {
    if (building_ > 0) return;
    Ref<SceneObject> self(root);
    for (size_t i = 0; i < root->components_.size() && self.alive(); ++i)
        refreshComponent(root->components_[i].get());
    if (!self.alive()) return;
    if (root->transform_->children_.empty()) return;
    // Each recursion depth reuses its own child list, which saves an allocation per object. The
    // lists sit behind pointers, so adding one for a deeper level does not move those still being
    // walked.
    if (refreshDepth_ == refreshLists_.size())
        refreshLists_.push_back(std::make_unique<std::vector<Ref<SceneObject>>>());
    std::vector<Ref<SceneObject>>& children = *refreshLists_[refreshDepth_];
    struct Level {
        size_t& depth;
        std::vector<Ref<SceneObject>>& list;
        // Done in a destructor so that the depth and the list are also restored when an exception
        // passes through.
        ~Level() {
            list.clear();
            --depth;
        }
    } level{++refreshDepth_, children};
    for (Transform* c : root->transform_->children_) children.emplace_back(c->gameObject());
    // Walks a copy of the children, because hooks may destroy or move them; one that no longer
    // sits under root is left out.
    for (auto& child : children)
        if (SceneObject* o = child.get(); o && o->parentObject() == root) refreshTree(o);
}

void Engine::requestDestroy(Object* object) {
    if (!isAlive(object)) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        so->destroying_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // The tree walks here reach parent, children and scene through transform_, so a transform
        // may only go together with its object.
        if (dynamic_cast<Transform*>(c)) {
            log::error(
                "Destroying the Transform of '" + c->name() + "' is not allowed; destroy the object instead",
                c);
            return;
        }
        c->destroying_ = true;
    }
    destroyQueue_.emplace_back(object);
}

// Lists a parent before its children, which sets the order in which destroyNow() calls the hooks
// of a tree.
void Engine::collectTree(SceneObject* root, std::vector<SceneObject*>& out) {
    out.push_back(root);
    for (Transform* c : root->transform_->children_) collectTree(c->gameObject(), out);
}

void Engine::removeFromParentList(Transform* t) {
    auto& list = t->parent_ ? t->parent_->children_ : t->scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

// Goes over the whole tree once per stage, so every OnDisable has run before the first OnDestroy,
// and nothing is marked dead until all hooks are done. Hooks can therefore still reach the other
// objects of the tree.
void Engine::destroyNow(SceneObject* root) {
    if (!isAlive(root) || root->tearingDown_) return;
    ++walkDepth_;
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    for (SceneObject* o : tree) {
        // Set on the whole tree before any hook runs: it turns away a nested destroyNow() on a
        // member and keeps createObject() from attaching new children.
        o->tearingDown_ = true;
        o->destroying_ = true;
    }
    removeFromParentList(root->transform_);
    root->transform_->parent_ = nullptr;
    for (SceneObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (!c->isOn_) continue;
            c->isOn_ = false;
            removeFromUpdateList(c);
            dispatch(c, [c] { c->OnDisable(); });
        }
    for (SceneObject* o : tree)
        for (auto& s : systems_) s->onObjectDestroyed(*o);
    for (SceneObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->tearingDown_ = true;
            // A component whose object was never active got no Awake, so it gets no OnDestroy
            // either.
            if (c->awoken_) dispatch(c, [c] { c->OnDestroy(); });
        }
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            stopSequencesOf(c.get());
            removeFromUpdateList(c.get());
            c->markDead();
        }
        o->markDead();
    }
    for (SceneObject* o : tree) {
        size_t slot = o->slot_;
        deadObjects_.push_back(std::move(objects_[slot]));
        // The last object fills the gap: taking slot 1 out of [A, B, C, D] leaves [A, D, C], and
        // D's slot_ becomes 1. The order of objects_ is therefore not the order of creation.
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    }
    --walkDepth_;
    freeGraveyard();
}

void Engine::destroyNow(Component* c) {
    if (!isAlive(c) || c->tearingDown_) return;
    if (dynamic_cast<Transform*>(c)) {
        log::error(
            "Destroying the Transform of '" + c->name() + "' is not allowed; destroy the object instead", c);
        return;
    }
    ++walkDepth_;
    c->destroying_ = true;
    if (c->isOn_) {
        c->isOn_ = false;
        removeFromUpdateList(c);
        dispatch(c, [c] { c->OnDisable(); });
    }
    c->tearingDown_ = true;
    if (c->awoken_) dispatch(c, [c] { c->OnDestroy(); });
    stopSequencesOf(c);
    removeFromUpdateList(c);
    c->markDead();
    // The dead component stays in its owner's list until freeGraveyard() collects it; the flag
    // puts the owner on the visiting list once, however many components it loses.
    if (c->owner_ && !c->owner_->hasDeadComponents_) {
        c->owner_->hasDeadComponents_ = true;
        withDeadComponents_.emplace_back(c->owner_);
    }
    --walkDepth_;
    freeGraveyard();
}

// Takes ownership and buries the component without calling OnDisable or OnDestroy. It is freed at
// once unless a walk is under way.
void Engine::retire(std::unique_ptr<Component> component) {
    if (!component) return;
    removeFromUpdateList(component.get());
    component->markDead();
    deadComponents_.push_back(std::move(component));
    freeGraveyard();
}

SceneObject* Engine::cloneTree(const SceneObject& src, Transform* parent, ObjectRemap& remap,
                               std::vector<Component*>& copies) {
    // Without a parent the copy goes to the active scene, not to the scene of the original.
    SceneObject* dst = createObject(src.name_, parent, nullptr);
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->active_ = src.active_;
    remap.add(&src, dst);
    auto transformCopy = src.transform_->clone();
    dst->replaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(transformCopy.release())),
                          false);
    remap.add(src.transform_, dst->transform_);
    copies.push_back(dst->transform_);
    for (auto& c : src.components_) {
        // The transform was copied above, and dead or dying components are left behind.
        if (c.get() == src.transform_ || !c->alive() || c->tearingDown_) continue;
        auto copy = c->clone();
        Component* raw = copy.get();
        remap.add(c.get(), raw);
        dst->addComponent(std::move(copy));
        copies.push_back(raw);
    }
    std::vector<const SceneObject*> children;
    for (Transform* child : src.transform_->children_) children.push_back(child->gameObject());
    for (const SceneObject* child : children) cloneTree(*child, dst->transform_, remap, copies);
    return dst;
}

SceneObject* Engine::instantiateTree(const SceneObject& original, Transform* parent,
                                     bool worldPositionStays) {
    if (!original.alive()) {
        log::error("Instantiate: the object to instantiate is destroyed");
        return nullptr;
    }
    // From here to endBuild() no Awake or OnEnable runs, so the first hook finds references that
    // already point into the copy.
    beginBuild();
    ObjectRemap remap;
    std::vector<Component*> copies;
    SceneObject* root = cloneTree(original, parent, remap, copies);
    if (parent && worldPositionStays) {
        // Puts the copy's root where the original stands in the world, whatever the new parent's
        // placement; scale is not adjusted.
        root->transform_->setPosition(original.transform_->position());
        root->transform_->setRotation(original.transform_->rotation());
    }
    for (Component* c : copies) {
        // Caught per component, so one that throws is logged and the others still get their
        // references re-pointed.
        try {
            c->remapReferences(remap);
            if (FieldRemapper fields = fieldRemapper()) fields(*c, remap);
        } catch (const std::exception& e) {
            log::exception(e, c);
        }
    }
    endBuild();
    // Wakes the finished copy. Inside an outer build this returns at once, and the hooks wait for
    // a refresh after that build.
    refreshTree(root);
    return root;
}

void Engine::endBuild() {
    // Builds may nest and only the outermost end goes on. Objects made persistent in the meantime
    // are refreshed here, from a list moved out first because their hooks may begin another build.
    if (--building_ > 0) return;
    auto roots = std::move(persistedWhileBuilding_);
    persistedWhileBuilding_.clear();
    for (const Ref<SceneObject>& root : roots)
        if (SceneObject* o = root.get()) refreshTree(o);
}

void Engine::makePersistent(SceneObject* object) {
    if (!isAlive(object)) return;
    // Persistence applies to whole trees: passing a child moves its root and everything below it.
    Transform* root = object->transform_->root();
    Scene* p = persistentScene();
    if (root->scene_ == p) return;
    if (building_ > 0) persistedWhileBuilding_.emplace_back(root->gameObject());
    // Must come before scene_ changes, since it looks for the root in the list of the scene it
    // still names.
    removeFromParentList(root);
    // Each transform stores its own scene pointer, so every descendant has to be rewritten, not
    // just the root.
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->scene_ = p;
        for (Transform* c : t->children_) stack.push_back(c);
    }
    p->roots_.push_back(root);
}

// ---- broadcasts

void Engine::broadcast(void (*hook)(Component&, bool), bool value) {
    // Receivers are collected first because hooks may create or destroy objects. One that an
    // earlier hook switched off is passed over below.
    std::vector<Ref<Component>> targets;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->isOn_) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && c->isOn_) dispatch(c, [c, hook, value] { hook(*c, value); });
}

void Engine::broadcastQuit() {
    broadcast([](Component& c, bool) { c.OnApplicationQuit(); }, false);
}

void Engine::shutdown() {
    // Sent while objects and systems still exist, since reset() takes them all down.
    broadcastQuit();
    reset();
}

// ---- systems

std::uint64_t Engine::nextSystemsGeneration() {
    // The counter is not put back by reset(), so a number noted before the systems changed does
    // not come up again.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

System* Engine::addSystem(std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.push_back(std::move(system));
    systemsGeneration_ = nextSystemsGeneration();
    return raw;
}

void Engine::removeSystem(System* system) {
    std::erase_if(systems_, [system](const auto& s) { return s.get() == system; });
    systemsGeneration_ = nextSystemsGeneration();
}

// ---- sequences

SequenceHandle Engine::startSequence(Component* host, Sequence sequence) {
    // Ids handed out for real runs are nonzero as far as callers are concerned: 0 is the answer
    // when nothing was started.
    if (!sequence.valid()) return 0;
    if (!isAlive(host) || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        std::string name = isAlive(host) ? host->name() : std::string("<destroyed>");
        log::error("Coroutine couldn't be started because the the game object '" + name + "' is inactive!",
                   host);
        return 0;
    }
    std::unique_ptr<SequenceRun> run;
    if (spareRuns_.empty()) {
        run = std::make_unique<SequenceRun>();
    } else {
        run = std::move(spareRuns_.back());
        spareRuns_.pop_back();
    }
    run->id = nextSequence_++;
    run->host = Ref<Component>(host);
    // The plain address serves as the key for runningPerHost_, so the count can still be lowered
    // after the host is dead.
    run->hostKey = host;
    run->handle = sequence.release();
    SequenceRun* raw = run.get();
    sequences_.push_back(std::move(run));
    ++runningPerHost_[host];
    advanceSequence(*raw);
    return raw->id;
}

void Engine::advanceSequence(SequenceRun& run) {
    if (run.stopped || !run.handle) return;
    // While this is set, stopRun() only marks the run, because a coroutine frame must not be
    // destroyed while its body executes. The frame is then destroyed below, after the step
    // returns.
    run.running = true;
    // Counts as a walk, so nothing destroyed by the sequence's body is freed while that body is on
    // the stack.
    ++walkDepth_;
    bool finished = Sequence::advance(run.handle);
    --walkDepth_;
    run.running = false;
    // An exception kept in the promise is rethrown here just to be logged with the host as
    // context; it ends this sequence and the frame goes on.
    if (run.handle && run.handle.promise().error) {
        try {
            std::rethrow_exception(run.handle.promise().error);
        } catch (const std::exception& e) {
            log::exception(e, run.host.get());
        } catch (...) {
            log::exception("unknown exception in a step sequence", run.host.get());
        }
        finished = true;
    }
    if (finished || run.stopped) {
        markStopped(run);
        if (run.handle) run.handle.destroy();
        run.handle = {};
    }
}

void Engine::runSequences() {
    // Sequences started during this loop have already run to their first wait, so they are left
    // for the next frame.
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceRun* run = sequences_[i].get();
        if (run->stopped) continue;
        Component* host = run->host.get();
        if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
            stopSequence(run->id);
            continue;
        }
        advanceSequence(*run);
    }
}

Engine::SequenceRun* Engine::findRun(SequenceHandle handle) const {
    // Runs stay in the order they started, and ids only grow.
    auto it = std::lower_bound(sequences_.begin(), sequences_.end(), handle,
                               [](const auto& run, SequenceHandle id) { return run->id < id; });
    // The search stops at the first id not below the handle, so equality must be checked: 5 among
    // 3, 4, 7 lands on 7 and yields null.
    return it != sequences_.end() && (*it)->id == handle ? it->get() : nullptr;
}

void Engine::stopSequence(SequenceHandle handle) {
    if (SequenceRun* run = findRun(handle)) stopRun(*run);
}

void Engine::stopRun(SequenceRun& run) {
    if (run.stopped) return;
    markStopped(run);
    if (!run.running && run.handle) {
        run.handle.destroy();
        run.handle = {};
    }
}

// Keeps the count per host in step with the runs; the early return stops a second call from
// lowering it twice. Entries are erased at zero, so stopSequencesOf() can tell by a lookup that a
// host has none.
void Engine::markStopped(SequenceRun& run) {
    if (run.stopped) return;
    run.stopped = true;
    auto it = runningPerHost_.find(run.hostKey);
    if (it != runningPerHost_.end() && --it->second <= 0) runningPerHost_.erase(it);
}

void Engine::stopSequencesOf(const Component* host) {
    if (!runningPerHost_.contains(host)) return;
    for (auto& run : sequences_)
        if (run->hostKey == host) stopRun(*run);
}

bool Engine::isSequenceRunning(SequenceHandle handle) const {
    const SequenceRun* run = findRun(handle);
    return run && !run->stopped;
}

void Engine::trackOperation(std::shared_ptr<AsyncOperation> op) {
    if (op && !op->isDone()) operations_.push_back(std::move(op));
}

// ---- free functions

SceneObject* instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::instance().instantiateTree(original, parent, worldPositionStays);
}

void destroy(Object* object) {
    Engine::instance().requestDestroy(object);
}

void destroyImmediate(Object* object) {
    if (!isAlive(object)) return;
    if (auto* so = dynamic_cast<SceneObject*>(object))
        Engine::instance().destroyNow(so);
    else if (auto* c = dynamic_cast<Component*>(object))
        Engine::instance().destroyNow(c);
}

void dontDestroyOnLoad(SceneObject* object) {
    Engine::instance().makePersistent(object);
}

SceneObject* findObject(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    // The part before the first slash names an active root and the rest is looked up below it:
    // "UI/Panel/Button" searches "UI" for "Panel/Button". Roots may share a name, so a miss goes
    // on to the next one.
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto& s : Engine::instance().scenes())
            for (SceneObject* r : s->rootObjects())
                if (r->name() == rootName && r->activeInHierarchy())
                    if (Transform* t = r->transform()->find(nameOrPath.substr(slash + 1)))
                        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        return nullptr;
    }
    // Takes the first match in objects_, whose order shifts as objects are destroyed, so among
    // equal names no particular one is promised.
    for (auto& o : Engine::instance().objects())
        if (!o->isDestroying() && o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
}

}  // namespace engine
