#pragma once
// The static front through which the game opens, finds and closes dialogs by class. Each dialog's
// template is "Dialog/" + its class name; at most one live instance per class is kept, on one of
// the numbered layers of the DialogRoot. A dialog destroyed on close leaves the cache when it is
// destroyed; one that is only deactivated stays cached and the next Open<T> shows it again.
//
//   auto* main = DialogManager::Open<MainDialog>(0);
//   if (main) main->Refresh();

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/ui/dialog/Dialog.h"
#include "framework/ui/dialog/DialogClassName.h"

namespace BaseFramework::UI {

class DialogManager {
  public:
    static constexpr const char* TAG = "DialogManager";
    static constexpr const char* PREFAB_PATH = "Dialog/";
    using DialogCallback = Dialog::DialogCallback;
    using ListenerId = std::uint64_t;

    template <class T>
    static T* Open(int layer) {
        Dialog* d = OpenByName(DialogClassName<T>(), layer,
                               [](engine::SceneObject* o) -> Dialog* { return o->getComponent<T>(); });
        return dynamic_cast<T*>(d);
    }
    template <class T>
    static T* GetDialog() {
        return dynamic_cast<T*>(Cached(DialogClassName<T>()));
    }
    template <class T>
    static void Close() {
        if (Dialog* d = Cached(DialogClassName<T>())) d->Close();
    }
    template <class T>
    static engine::SceneObject* LoadPrefab() {
        return LoadPrefab(DialogClassName<T>());
    }
    template <class T>
    static void UnloadPrefab() {
        UnloadPrefab(DialogClassName<T>());
    }
    template <class T>
    static bool IsDialogShowing() {
        return IsShowing(Cached(DialogClassName<T>()));
    }

    static void UnloadAllPrefab();
    static void ChangeLayer(Dialog* dialog, int layer);
    static bool IsDialogShowing();
    // Lists the loaded templates on the info channel.
    static void ExportCurrntMessage();

    // process-wide listeners; a close listener reaches the dialogs opened after it was added
    static ListenerId AddDialogOpenListener(DialogCallback callback);
    static void RemoveDialogOpenListener(ListenerId id);
    static ListenerId AddDialogCloseListener(DialogCallback callback);
    static void RemoveDialogCloseListener(ListenerId id);

    // by name, for the templates above
    static engine::SceneObject* LoadPrefab(const std::string& name);
    static void UnloadPrefab(const std::string& name);
    static Dialog* Cached(const std::string& name);
    static bool IsShowing(const Dialog* dialog);
    // The class names of the dialogs on screen now, in name order (reports and tests).
    static std::vector<std::string> ShowingDialogNames();
    // Forgets every template, instance and listener (tests and engine resets).
    static void Reset();

  private:
    using Pick = Dialog* (*)(engine::SceneObject*);
    static Dialog* OpenByName(const std::string& name, int layer, Pick pick);
    static void Register(Dialog* dialog, const std::string& name);

    struct Listener {
        ListenerId id;
        DialogCallback call;
    };
    static inline std::map<std::string, engine::Ref<engine::SceneObject>> _dialogPrefabs;
    static inline std::map<std::string, engine::Ref<Dialog>> _showCache;
    static inline std::vector<Listener> onDialogOpen, onDialogClose;
    static inline ListenerId nextListener_ = 1;
};

}  // namespace BaseFramework::UI
