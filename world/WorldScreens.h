#pragma once
// The screens above the world that the world opens or tells. screens/ is built on world/, so the
// world cannot name its dialog classes; screens/ installs these at start-up instead (the sales and
// equip centers on layer 0, the toast, the main screen's and the guide arrow's arrival hooks).
// Unset hooks do nothing, which is what a world without screens (tests, tools) needs.

#include <functional>
#include <string>

struct WorldScreens {
    static std::function<void()>& openSalesCenter();
    static std::function<void()>& openEquipCenter();
    static std::function<void(const std::string&)>& showToast();
    // The main screen's OnDeliverScene, when it is open.
    static std::function<void()>& onDeliverScene();
    // The guide arrow's OnSceneChanged, when it exists.
    static std::function<void()>& onSceneChanged();
    // Forgets every hook (tests).
    static void Reset();
};
