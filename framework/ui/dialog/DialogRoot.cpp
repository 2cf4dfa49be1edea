#include "framework/ui/dialog/DialogRoot.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/template/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiObject.h"
#include "engine/uirender/OverlayCamera.h"
#include "framework/core/Log.h"
#include "framework/ui/dialog/Dialog.h"

namespace BaseFramework::UI {

namespace {
constexpr const char* kTag = "DialogRoot";
}

DialogRoot* DialogRoot::Init() {
    if (_instance) return _instance.get();
    engine::SceneObject* root = engine::Templates::instantiate(kTemplatePath);
    if (!root) {
        // Without the template the game still needs somewhere to put dialogs: one layer.
        Log::E(kTag, "DialogRoot template is missing: {0}", std::string(kTemplatePath));
        root = engine::SceneObject::create("DialogRoot");
        engine::ui::createUiObject("Layer0",
                                   engine::ui::createUiObject("Nodes", root->transform())->transform());
    }
    // Awake of the copy's component makes it the instance; a template without one gets it here.
    DialogRoot* component = root->getComponent<DialogRoot>();
    if (!component) component = root->addComponent<DialogRoot>();
    if (_instance.get() != component) {
        _instance = component;
        component->SetUp();
    }
    return _instance.get();
}

void DialogRoot::SetDialogLayer(Dialog* dialog, int layer) {
    if (!dialog || !engine::isAlive(dialog->gameObject())) return;
    DialogRoot* root = Init();
    std::vector<engine::ui::RectTransform*> list = root ? nodes() : std::vector<engine::ui::RectTransform*>{};
    if (list.empty()) {
        Log::E(kTag, "no layer nodes for {0}", dialog->gameObject()->name());
        return;
    }
    int index = std::clamp(layer, 0, static_cast<int>(list.size()) - 1);
    engine::Transform* t = dialog->transform();
    t->setParent(list[static_cast<size_t>(index)], false);
    t->setAsLastSibling();
}

engine::Camera* DialogRoot::uiCamera() {
    return _instance ? _instance->uiCamera_.get() : nullptr;
}

std::vector<engine::ui::RectTransform*> DialogRoot::nodes() {
    std::vector<engine::ui::RectTransform*> out;
    if (!_instance) return out;
    for (auto& n : _instance->_nodes)
        if (n) out.push_back(n.get());
    return out;
}

void DialogRoot::Awake() {
    gameObject()->setName("DialogRoot");
    if (_instance && _instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    _instance = this;
    SetUp();
}

void DialogRoot::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void DialogRoot::SetUpCamera() {
    engine::Transform* node = transform()->find("UICamera");
    if (!node) {
        engine::SceneObject* made = engine::SceneObject::create("UICamera", transform());
        made->setLayer(gameObject()->layer());
        node = made->transform();
    }
    engine::SceneObject* holder = node->gameObject();
    // Looks at the dialogs as they lie in the world, so projecting an element through it gives
    // the element's screen point (the guide mask aims at interface targets that way).
    engine::Camera* camera = holder->getComponent<engine::Camera>();
    if (!camera) camera = holder->addComponent<engine::Camera>();
    if (!holder->getComponent<engine::OverlayCamera>()) holder->addComponent<engine::OverlayCamera>();
    engine::OverlayCamera::fit(*camera);
    uiCamera_ = camera;
}

void DialogRoot::SetUp() {
    engine::SceneObject* self = gameObject();
    SetUpCamera();
    _nodes.clear();
    if (engine::Transform* holder = transform()->find("Nodes")) {
        engine::ui::RectTransform* holderRect = engine::ui::ensureRectTransform(holder->gameObject());
        // Interface components cannot be written in templates yet, so the layers bring their own
        // full-screen canvas, scaled from the reference screen. It sits beside the camera, not
        // above it: a canvas moves to the screen's centre when it lays out, and would carry the
        // camera along a frame after the camera had placed itself.
        engine::SceneObject* holderObject = holder->gameObject();
        if (!self->getComponent<engine::ui::Canvas>() && !holderObject->getComponent<engine::ui::Canvas>()) {
            holderObject->addComponent<engine::ui::Canvas>();
            if (!holderObject->getComponent<engine::ui::CanvasScaler>())
                holderObject->addComponent<engine::ui::CanvasScaler>();
        }
        holderRect->setAnchors({0, 0}, {1, 1});
        holderRect->setSizeDelta({0, 0});
        for (size_t i = 0; i < holderRect->childCount(); ++i) {
            engine::ui::RectTransform* node =
                engine::ui::ensureRectTransform(holderRect->child(i)->gameObject());
            node->setAnchors({0, 0}, {1, 1});
            node->setSizeDelta({0, 0});
            _nodes.emplace_back(node);
        }
    }
    engine::dontDestroyOnLoad(self);
}

}  // namespace BaseFramework::UI
