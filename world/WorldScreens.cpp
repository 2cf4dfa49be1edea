/*
 * Keeps one replaceable callback per event, returned by reference so that installing and calling
 * reach the same object. Calling an empty std::function throws, so callers test the hook first.
 */
#include "world/WorldScreens.h"

std::function<void()>& WorldScreens::openSalesCenter() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& WorldScreens::openEquipCenter() {
    static std::function<void()> hook;
    return hook;
}

std::function<void(const std::string&)>& WorldScreens::showToast() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void()>& WorldScreens::onDeliverScene() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& WorldScreens::onSceneChanged() {
    static std::function<void()> hook;
    return hook;
}

// A newly added hook needs a line here, or it would outlive the reset.
void WorldScreens::Reset() {
    openSalesCenter() = nullptr;
    openEquipCenter() = nullptr;
    showToast() = nullptr;
    onDeliverScene() = nullptr;
    onSceneChanged() = nullptr;
}
