#include "framework/ui/dialog/Dialog.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiObject.h"

namespace BaseFramework::UI {

using engine::ui::RectTransform;

Dialog::Dialog(const Dialog& other)
    : engine::Behaviour(other),
      isDestroyOnClose(other.isDestroyOnClose),
      isCloseByBack(other.isCloseByBack),
      isUnloadPrefabOnClose(other.isUnloadPrefabOnClose),
      isPlayOpenSound(other.isPlayOpenSound),
      isPlayCloseSound(other.isPlayCloseSound),
      isPlayOpenAnimation(other.isPlayOpenAnimation),
      isPlayCloseAnimation(other.isPlayCloseAnimation),
      openAniDuration(other.openAniDuration),
      closeAniDuration(other.closeAniDuration) {}

// operations

void Dialog::OnBackClick() {
    Close();
}

Dialog* Dialog::SetDialogName(const std::string& name) {
    dialogName_ = name;
    return this;
}

Dialog* Dialog::Open() {
    if (IsOpened() || !hostAlive()) return this;
    // Asked from a disable callback: shown again once this hiding has finished its own work.
    if (disabling_) {
        reopenAfterDisable_ = true;
        return this;
    }
    // Shown again while its close animation runs: the close ends now and a new showing begins.
    if (dialogStatus_ == DialogStatus::Closing && !isDestroyOnClose) {
        closeAnimation_.kill();
        finishClosing();
    }
    gameObject()->setActive(true);
    return this;
}

bool Dialog::IsOpened() const {
    return hostAlive() && dialogStatus_ == DialogStatus::Opening && gameObject()->activeSelf();
}

void Dialog::Close() {
    // Anything but a fully opened dialog ignores the call, so a second press of a close button
    // during a close animation is harmless.
    if (!hostAlive() || dialogStatus_ != DialogStatus::Opened) return;
    dialogStatus_ = DialogStatus::Closing;
    run(closed_);
    if (isPlayCloseSound) PlayCloseSound();
    engine::Tween* animation = isPlayCloseAnimation ? GetCloseAnimation() : nullptr;
    if (!animation) {
        finishClosing();
        return;
    }
    closeAnimation_ = engine::TweenHandle(*animation);
    engine::Ref<Dialog> self(this);
    animation->onComplete([self] {
        if (self) self->finishClosing();
    });
}

// callbacks

Dialog* Dialog::OnOpen(Callback callback) {
    opened_.plain.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnOpend(DialogCallback callback) {
    opened_.withDialog.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnClose(Callback callback) {
    closed_.plain.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnClose(DialogCallback callback) {
    closed_.withDialog.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnDisable(Callback callback) {
    disabled_.plain.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnDisable(DialogCallback callback) {
    disabled_.withDialog.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnDestroy(Callback callback) {
    destroyed_.plain.push_back(std::move(callback));
    return this;
}
Dialog* Dialog::OnDestroy(DialogCallback callback) {
    destroyed_.withDialog.push_back(std::move(callback));
    return this;
}

// engine hooks

void Dialog::Awake() {
    dialogStatus_ = DialogStatus::None;
    bgImage = getComponent<engine::ui::Image>();
    engine::Transform* panel = transform()->find("Content");
    if (!panel) panel = transform()->find("Fit/Content");
    // Templates may give the panel a plain transform; animations need its rectangle.
    content = panel ? engine::ui::ensureRectTransform(panel->gameObject()) : nullptr;
    transform()->setAsLastSibling();
    dialogStatus_ = DialogStatus::Init;
    OnDialogAwake();
}

void Dialog::OnEnable() {
    BeforeOpening();
    dialogStatus_ = DialogStatus::Opening;
    if (isPlayOpenSound) PlayOpenSound();
    engine::Tween* animation = isPlayOpenAnimation && content ? GetOpenAnimation() : nullptr;
    if (!animation) {
        finishOpening();
    } else {
        engine::Ref<Dialog> self(this);
        animation->onComplete([self] {
            if (self) self->finishOpening();
        });
    }
    OnDialogEnable();
}

void Dialog::OnDisable() {
    dialogStatus_ = DialogStatus::Disable;
    // This showing's lists are emptied before its disable callbacks run, so what a callback that
    // shows the dialog again registers belongs to the new showing.
    CallbackLists disabled = std::move(disabled_);
    opened_.clear();
    closed_.clear();
    disabled_.clear();
    disabling_ = true;
    run(disabled);
    disabling_ = false;
    const bool reopen = reopenAfterDisable_;
    reopenAfterDisable_ = false;
    if (!reopen) {
        opened_.clear();
        closed_.clear();
        disabled_.clear();
    }
    AfterDisable();
    OnDialogDisable();
    if (reopen && hostAlive()) gameObject()->setActive(true);
}

void Dialog::OnDestroy() {
    dialogStatus_ = DialogStatus::None;
    run(destroyed_);
    destroyed_.clear();
    OnDialogDestroy();
}

void Dialog::Update() {
    if (isCloseByBack && engine::Input::getKeyDown(engine::KeyCode::Escape)) OnBackClick();
    OnDialogUpdate();
}

// internals

void Dialog::run(const CallbackLists& lists) {
    auto plain = lists.plain;
    auto withDialog = lists.withDialog;
    for (auto& c : plain)
        if (c) c();
    for (auto& c : withDialog)
        if (c) c(this);
}

void Dialog::finishOpening() {
    // An open animation that ends after the dialog was hidden again must not mark it opened.
    if (dialogStatus_ != DialogStatus::Opening) return;
    run(opened_);
    // A callback may have hidden or closed the dialog already.
    if (dialogStatus_ == DialogStatus::Opening) dialogStatus_ = DialogStatus::Opened;
}

void Dialog::finishClosing() {
    if (!hostAlive() || dialogStatus_ != DialogStatus::Closing) return;
    if (isDestroyOnClose) {
        engine::destroy(gameObject());
        dialogStatus_ = DialogStatus::Closed;
        return;
    }
    gameObject()->setActive(false);
    // A disable callback may have shown the dialog again; it is then not closed.
    if (dialogStatus_ != DialogStatus::Opening && dialogStatus_ != DialogStatus::Opened)
        dialogStatus_ = DialogStatus::Closed;
}

bool Dialog::hostAlive() const {
    return alive() && engine::isAlive(gameObject()) && !gameObject()->isDestroying();
}

}  // namespace BaseFramework::UI
