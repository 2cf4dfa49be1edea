#include "framework/ui/dialog/DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "framework/core/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/dialog/DialogRoot.h"

namespace BaseFramework::UI {

// templates

engine::SceneObject* DialogManager::LoadPrefab(const std::string& name) {
    engine::SceneObject* prefab = ResourceManager::LoadAsset<engine::SceneObject>(PREFAB_PATH + name);
    if (!prefab) {
        Log::E(TAG, "Dialog prefab is null: " + name);
        return nullptr;
    }
    _dialogPrefabs[name] = prefab;
    return prefab;
}

void DialogManager::UnloadPrefab(const std::string& name) {
    auto it = _dialogPrefabs.find(name);
    if (it == _dialogPrefabs.end()) return;
    if (it->second) ResourceManager::UnloadAsset(it->second.get());
    _dialogPrefabs.erase(it);
}

void DialogManager::UnloadAllPrefab() {
    for (auto& [name, prefab] : _dialogPrefabs)
        if (prefab) ResourceManager::UnloadAsset(prefab.get());
    _dialogPrefabs.clear();
}

// instances

Dialog* DialogManager::Cached(const std::string& name) {
    auto it = _showCache.find(name);
    return it == _showCache.end() ? nullptr : it->second.get();
}

std::vector<std::string> DialogManager::ShowingDialogNames() {
    std::vector<std::string> names;
    for (auto& [name, dialog] : _showCache)
        if (IsShowing(dialog.get())) names.push_back(name);
    return names;
}

bool DialogManager::IsShowing(const Dialog* dialog) {
    if (!dialog || !engine::isAlive(dialog->gameObject()) || !dialog->gameObject()->activeSelf())
        return false;
    auto status = dialog->dialogStatus();
    return status != Dialog::DialogStatus::Closing && status != Dialog::DialogStatus::Closed;
}

bool DialogManager::IsDialogShowing() {
    for (auto& [name, dialog] : _showCache)
        if (IsShowing(dialog.get())) return true;
    return false;
}

void DialogManager::ChangeLayer(Dialog* dialog, int layer) {
    DialogRoot::SetDialogLayer(dialog, layer);
}

Dialog* DialogManager::OpenByName(const std::string& name, int layer, Pick pick) {
    DialogRoot::Init();
    Dialog* dialog = Cached(name);
    // Only a new or reshown dialog starts with empty close lists; one still showing keeps the
    // callbacks of its first opening, so they are not added twice.
    bool newShowing = true;
    // One on its way out (destroyed at the end of the frame, or once its close animation ends)
    // cannot be shown again: a new instance takes its place.
    bool leaving =
        dialog && (dialog->gameObject()->isDestroying() ||
                   (dialog->isDestroyOnClose && dialog->dialogStatus() == Dialog::DialogStatus::Closing));
    if (dialog && !leaving) {
        ChangeLayer(dialog, layer);
        // A hidden one, or one only hidden on close whose close animation still runs, is shown
        // again; Open ends that close first.
        newShowing =
            !dialog->gameObject()->activeSelf() || dialog->dialogStatus() == Dialog::DialogStatus::Closing;
        if (newShowing) dialog->Open();
    } else {
        engine::SceneObject* prefab = LoadPrefab(name);
        if (!prefab) return nullptr;
        // Made straight under its layer node, so it wakes already inside the interface.
        std::vector<engine::ui::RectTransform*> nodes = DialogRoot::nodes();
        engine::Transform* parent = nodes.empty() ? nullptr : nodes.front();
        engine::SceneObject* copy = engine::instantiate(*prefab, parent, false);
        dialog = copy ? pick(copy) : nullptr;
        if (!dialog) {
            Log::E(TAG, "Dialog prefab has no dialog component: " + name);
            if (copy) engine::destroy(copy);
            return nullptr;
        }
        ChangeLayer(dialog, layer);
        Register(dialog, name);
    }
    auto openListeners = onDialogOpen;
    for (auto& l : openListeners)
        if (l.call) l.call(dialog);
    if (!newShowing) return dialog;
    if (dialog->isUnloadPrefabOnClose) dialog->OnClose([name] { UnloadPrefab(name); });
    for (auto& l : onDialogClose)
        if (l.call) dialog->OnClose(l.call);
    return dialog;
}

void DialogManager::Register(Dialog* dialog, const std::string& name) {
    dialog->gameObject()->setName(name);
    dialog->SetDialogName(name);
    engine::Ref<Dialog> self(dialog);
    dialog->OnDestroy([self, dialog] {
        // Only its own entry: a newer instance may have taken the name meanwhile.
        auto it = _showCache.find(dialog->dialogName());
        if (it != _showCache.end() && it->second.rawPointer() == self.rawPointer()) _showCache.erase(it);
    });
    dialog->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    _showCache[name] = dialog;
}

// diagnostics

void DialogManager::ExportCurrntMessage() {
    std::string text;
    for (auto& [name, prefab] : _dialogPrefabs) {
        if (prefab)
            text += "dialog name:" + name + "\n";
        else
            Log::W(TAG, "ExportCurrntMessage {0} is null", name);
    }
    Log::I(TAG, text);
}

// listeners

DialogManager::ListenerId DialogManager::AddDialogOpenListener(DialogCallback callback) {
    onDialogOpen.push_back({nextListener_, std::move(callback)});
    return nextListener_++;
}

void DialogManager::RemoveDialogOpenListener(ListenerId id) {
    std::erase_if(onDialogOpen, [id](const Listener& l) { return l.id == id; });
}

DialogManager::ListenerId DialogManager::AddDialogCloseListener(DialogCallback callback) {
    onDialogClose.push_back({nextListener_, std::move(callback)});
    return nextListener_++;
}

void DialogManager::RemoveDialogCloseListener(ListenerId id) {
    std::erase_if(onDialogClose, [id](const Listener& l) { return l.id == id; });
}

void DialogManager::Reset() {
    _dialogPrefabs.clear();
    _showCache.clear();
    onDialogOpen.clear();
    onDialogClose.clear();
}

}  // namespace BaseFramework::UI
