#pragma once
// The persistent interface root that every dialog lives under: the interface camera (child
// "UICamera", an orthographic camera on the dialogs' own pixel space) and the numbered layer nodes (the
// children of "Nodes", layer i being node i; later nodes draw above earlier ones, and within a node the last
// child is on top). One per process, made from the template "Dialog/DialogRoot" on first use and kept across
// scene loads.

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/template/TemplateComponent.h"
#include "engine/ui/RectTransform.h"

namespace BaseFramework::UI {

class Dialog;

class DialogRoot : public engine::TemplateComponent<DialogRoot> {
  public:
    static constexpr const char* kTemplatePath = "Dialog/DialogRoot";

    // The root, made from the template when there is none yet.
    static DialogRoot* Init();
    // The live root, or null before Init().
    static DialogRoot* instance() { return _instance.get(); }

    // Moves the dialog under the node of `layer` (limited to the nodes there are), keeping its
    // local layout, and on top of that layer.
    static void SetDialogLayer(Dialog* dialog, int layer);
    static engine::Camera* uiCamera();
    static std::vector<engine::ui::RectTransform*> nodes();

    void Awake() override;
    void OnDestroy() override;

  private:
    void SetUp();
    void SetUpCamera();

    static inline engine::Ref<DialogRoot> _instance;
    engine::Ref<engine::Camera> uiCamera_;
    std::vector<engine::Ref<engine::ui::RectTransform>> _nodes;
};

}  // namespace BaseFramework::UI
