#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Canvases that are on, in the order they were enabled.
std::vector<Ref<Canvas>>& enabledCanvases() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

Canvas* canvasOn(const SceneObject* o) {
    return o->getComponent<Canvas>();
}

// The same as findComponent<Canvas>(enabled) on the object, with the cast remembered per class:
// the objects above a world canvas (a bomb, a character) hold many classes.
bool holdsEnabledCanvas(const SceneObject* o) {
    for (const auto& c : o->components()) {
        if (c->isDestroying()) continue;
        if (const Canvas* canvas = componentCast<Canvas>(c.get()); canvas && canvas->enabled()) return true;
    }
    return false;
}

// The canvas groups on the way down to the object the walk is at, top first, so each graphic
// gets the alpha CanvasGroup::alphaOf() gives without a walk up from every graphic: multiplied
// from its object up, each object's groups in their order, to the first object whose group
// ignores its parents.
class GroupPath {
  public:
    // The groups above `o`, as a walk down to it would have left them.
    explicit GroupPath(const SceneObject* o) {
        std::vector<const SceneObject*> above;
        for (const SceneObject* p = o->parentObject(); p; p = p->parentObject()) above.push_back(p);
        for (auto it = above.rbegin(); it != above.rend(); ++it) push(*it);
    }
    // False when the object has no group on (nothing to pop).
    bool push(const SceneObject* o) {
        size_t begin = alphas_.size();
        bool ignores = false;
        o->forEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return;
            alphas_.push_back(g->alpha());
            ignores = ignores || g->ignoreParentGroups();
        });
        if (alphas_.size() == begin) return false;
        objects_.push_back({begin, ignores});
        return true;
    }
    void pop() {
        alphas_.resize(objects_.back().begin);
        objects_.pop_back();
    }
    float alpha() const {
        float a = 1.0f;
        size_t end = alphas_.size();
        for (size_t i = objects_.size(); i-- > 0;) {
            for (size_t k = objects_[i].begin; k < end; ++k) a *= alphas_[k];
            if (objects_[i].ignoresParents) break;
            end = objects_[i].begin;
        }
        return a;
    }

  private:
    struct Object {
        size_t begin = 0;  // its first alpha
        bool ignoresParents = false;
    };
    std::vector<float> alphas_;
    std::vector<Object> objects_;
};

void walk(Transform* t, size_t layer, std::vector<Canvas::Layer>& layers, bool layerRoot, GroupPath& groups) {
    SceneObject* o = t->gameObject();
    if (!o->activeSelf() || o->isDestroying()) return;
    if (Canvas* c = canvasOn(o)) {
        if (!c->enabled()) return;
        if (!layerRoot && c->overrideSorting()) {
            layers.push_back({c, c->sortingOrder(), {}, {}});
            layer = layers.size() - 1;
        }
    }
    bool grouped = groups.push(o);
    o->forEachComponent<Graphic>([&](Graphic* g) {
        if (!g->enabled()) return;
        layers[layer].graphics.push_back(g);
        layers[layer].groupAlphas.push_back(groups.alpha());
    });
    for (Transform* child : t->children()) walk(child, layer, layers, false, groups);
    if (grouped) groups.pop();
}

}  // namespace

void Canvas::Awake() {
    ensureRectTransform(gameObject());
    Engine::instance().ensureSystem<UiSystem>();
}

void Canvas::OnEnable() {
    enabledCanvases().emplace_back(this);
    // Laid out at once, so rectangles built under it before the first frame sit where they show.
    if (isRootCanvas()) placeRoot();
}

void Canvas::OnDisable() {
    auto& list = enabledCanvases();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Canvas>& r) { return !r.alive() || r.get() == this; }),
               list.end());
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = gameObject() ? gameObject()->parentObject() : nullptr; o;
         o = o->parentObject())
        if (holdsEnabledCanvas(o)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* o = gameObject(); o; o = o->parentObject())
        o->forEachComponent<Canvas>([&](const Canvas* c) {
            if (c->enabled()) root = c;
        });
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->scaleFactor_;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : enabledCanvases()) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && !c->isDestroying() && c->isRootCanvas()) out.push_back(c);
    }
    return out;
}

void Canvas::placeRoot() {
    RectTransform* rt = ensureRectTransform(gameObject());
    if (renderMode_ == RenderMode::WorldSpace) return;  // placed in the world by its own transform
    if (auto* scaler = getComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ = scaler->scaleFactor();
    float s = scaleFactor_;
    glm::vec2 screen = Screen::size();
    if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(0.0f))
        rt->setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    if (rt->pivot() != glm::vec2(0.5f)) rt->setPivot(glm::vec2(0.5f));
    if (rt->sizeDelta() != screen / s) rt->setSizeDelta(screen / s);
    // World units are screen pixels: the canvas sits on the screen's centre at s pixels per unit.
    glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.0f);
    glm::vec3 local(parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s,
                    parentScale.z != 0 ? s / parentScale.z : s);
    if (rt->localScale() != local) rt->setLocalScale(local);
    glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (rt->rotation() != identity) rt->setRotation(identity);
    glm::vec3 centre(screen * 0.5f, 0.0f);
    if (glm::length(rt->position() - centre) > 1e-4f) rt->setPosition(centre);
}

void Canvas::updateLayouts() {
    for (Canvas* root : rootCanvases()) {
        // A world canvas is laid out by its renderer just before it is drawn (DrawList::layoutWorld).
        if (root->renderMode_ == RenderMode::WorldSpace) continue;
        root->placeRoot();
        RectTransform* rt = root->rectTransform();
        LayoutGroup::rebuild(rt);
        rt->syncTree();
    }
}

std::vector<Canvas::Layer> Canvas::collectLayers() {
    std::vector<Layer> layers;
    for (Canvas* root : rootCanvases()) {
        if (root->renderMode_ == RenderMode::WorldSpace) continue;
        layers.push_back({root, root->sortingOrder(), {}, {}});
        GroupPath groups(root->gameObject());
        walk(root->transform(), layers.size() - 1, layers, true, groups);
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    return layers;
}

std::vector<Graphic*> Canvas::collectWorldGraphics(Canvas* root) {
    std::vector<Graphic*> out;
    std::vector<float> alphas;
    collectWorldGraphics(root, out, alphas);
    return out;
}

void Canvas::collectWorldGraphics(Canvas* root, std::vector<Graphic*>& out, std::vector<float>& groupAlphas) {
    out.clear();
    groupAlphas.clear();
    if (!root || root->renderMode_ != RenderMode::WorldSpace || !root->isActiveAndEnabled() ||
        !root->isRootCanvas())
        return;
    // The root's layer gathers straight into the lists given; nested sorting canvases are rare in
    // the world.
    std::vector<Layer> layers{{root, root->sortingOrder(), std::move(out), std::move(groupAlphas)}};
    GroupPath groups(root->gameObject());
    walk(root->transform(), 0, layers, true, groups);
    if (layers.size() == 1) {
        out = std::move(layers[0].graphics);
        groupAlphas = std::move(layers[0].groupAlphas);
        return;
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    out.clear();
    groupAlphas.clear();
    for (Layer& layer : layers) {
        out.insert(out.end(), layer.graphics.begin(), layer.graphics.end());
        groupAlphas.insert(groupAlphas.end(), layer.groupAlphas.begin(), layer.groupAlphas.end());
    }
}

}  // namespace engine::ui
