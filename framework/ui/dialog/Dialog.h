#pragma once
// Base component of every screen and pop-up. A dialog runs a fixed status machine driven by the
// engine's callbacks: created (Init), activated (Opening, then Opened once the optional open
// animation is done), Close() (Closing, then destroyed or deactivated: Closed), deactivated
// (Disable) and destroyed (None). Callers hang callbacks on the opened, close, disable and destroy
// moments; the first three lists are emptied whenever the object is deactivated, so what was
// registered for one showing never fires for a later one.
//
// The engine hooks are final here so that no dialog can break the machine by forgetting to call
// its parent; dialogs put their own work in the OnDialog* hooks, which run after the machine's step.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace BaseFramework::UI {

class Dialog : public engine::Behaviour {
  public:
    enum class DialogStatus {
        None = 0,
        Init = 1,
        Opening = 2,
        Opened = 3,
        Closing = 4,
        Disable = 5,
        Closed = 6
    };
    using Callback = std::function<void()>;
    using DialogCallback = std::function<void(Dialog*)>;

    // settings (template values)
    bool isDestroyOnClose = true;
    bool isCloseByBack = false;
    bool isUnloadPrefabOnClose = false;
    bool isPlayOpenSound = true;
    bool isPlayCloseSound = true;
    bool isPlayOpenAnimation = false;
    bool isPlayCloseAnimation = false;
    float openAniDuration = 0.5f;
    float closeAniDuration = 0.25f;

    // found at creation
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<engine::ui::Image> bgImage;

    DialogStatus dialogStatus() const { return dialogStatus_; }
    const std::string& dialogName() const { return dialogName_; }

    // operations
    virtual void OnBackClick();
    virtual Dialog* SetDialogName(const std::string& name);
    virtual void PlayOpenSound() {}
    virtual void PlayCloseSound() {}
    // A tween the dialog owns the completion of, or null for none.
    virtual engine::Tween* GetOpenAnimation() { return nullptr; }
    virtual engine::Tween* GetCloseAnimation() { return nullptr; }
    virtual Dialog* Open();
    virtual bool IsOpened() const;
    virtual void Close();

    // callbacks, run in the order added
    Dialog* OnOpen(Callback callback);
    Dialog* OnOpend(DialogCallback callback);
    Dialog* OnClose(Callback callback);
    Dialog* OnClose(DialogCallback callback);
    Dialog* OnDisable(Callback callback);
    Dialog* OnDisable(DialogCallback callback);
    Dialog* OnDestroy(Callback callback);
    Dialog* OnDestroy(DialogCallback callback);

    // engine hooks
    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void Update() final;

    // The template fields every dialog class shares; a game dialog's registration starts with it:
    //   DefineFields(ComponentRegistry::define<MainDialog>("MainDialog")).field(...);
    template <class T>
    static engine::ComponentTypeBuilder<T>& DefineFields(engine::ComponentTypeBuilder<T>&& builder) {
        return DefineFields(builder);
    }
    template <class T>
    static engine::ComponentTypeBuilder<T>& DefineFields(engine::ComponentTypeBuilder<T>& builder) {
        return builder.field("isDestroyOnClose", &Dialog::isDestroyOnClose)
            .field("isCloseByBack", &Dialog::isCloseByBack)
            .field("isUnloadPrefabOnClose", &Dialog::isUnloadPrefabOnClose)
            .field("isPlayOpenSound", &Dialog::isPlayOpenSound)
            .field("isPlayCloseSound", &Dialog::isPlayCloseSound)
            .field("isPlayOpenAnimation", &Dialog::isPlayOpenAnimation)
            .field("isPlayCloseAnimation", &Dialog::isPlayCloseAnimation)
            .field("openAniDuration", &Dialog::openAniDuration)
            .field("closeAniDuration", &Dialog::closeAniDuration);
    }

  protected:
    Dialog() = default;
    Dialog(const Dialog& other);

    // for dialogs: run after the machine's own step
    virtual void OnDialogAwake() {}
    virtual void OnDialogEnable() {}
    virtual void OnDialogDisable() {}
    virtual void OnDialogDestroy() {}
    virtual void OnDialogUpdate() {}

    // for BaseDialog: around the showing
    virtual void BeforeOpening() {}
    virtual void AfterDisable() {}

  private:
    struct CallbackLists {
        std::vector<Callback> plain;
        std::vector<DialogCallback> withDialog;
        void clear() {
            plain.clear();
            withDialog.clear();
        }
    };

    // Runs both kinds over snapshots, so a callback may add to or clear the lists.
    void run(const CallbackLists& lists);
    void finishOpening();
    void finishClosing();
    bool hostAlive() const;

    DialogStatus dialogStatus_ = DialogStatus::None;
    std::string dialogName_;
    engine::TweenHandle closeAnimation_;
    bool disabling_ = false;           // the disable callbacks are running
    bool reopenAfterDisable_ = false;  // one of them asked to show the dialog again
    CallbackLists opened_, closed_, disabled_, destroyed_;
};

}  // namespace BaseFramework::UI
