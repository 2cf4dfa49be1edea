/*
 * Changes the wallet's gold and minerals, and raises the events that tell listeners about it.
 * Mineral calls find their count through CountOf, which goes through MineralDic(), so even reading
 * a count can create the map and the shown list. totalMineralNum is a separate sum that adding and
 * consuming move by the same amount as the count.
 */
#include "data/UserInfo.h"

#include <algorithm>

#include "core/EventID.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"

using BaseFramework::EventManager;

void UserInfo::AddGold(const BigInt& gold) {
    Gold = Gold + gold;
    EventManager::InvokeEvent(EventID::GOLD_CHANGED);
}

bool UserInfo::ConsumeGold(const BigInt& gold) {
    if (!IsGoldEnough(gold)) return false;
    Gold = Gold - gold;
    EventManager::InvokeEvent(EventID::GOLD_CHANGED);
    return true;
}

bool UserInfo::IsGoldEnough(const BigInt& gold) const {
    // Holding exactly the amount is enough: 5 - 5 is 0, which is not below 0.
    return !(Gold - gold < BigInt(0));
}

UserInfo::MineralCounts& UserInfo::MineralDic() {
    if (!mineralDic) {
        // Kind 0 enters the list and the map together, so a first AddMineral of kind 0 finds its
        // count and raises no MINERAL_NEW.
        limitMineralEnums = std::vector<int32_t>{0};
        mineralDic = MineralCounts{{0, 0}};
    }
    return *mineralDic;
}

void UserInfo::MineralDic(MineralCounts counts) {
    mineralDic = std::move(counts);
}

std::vector<int32_t>& UserInfo::LimitMineralEnums() {
    // Called for its side effect of making the map and the list when there is no map.
    MineralDic();
    // A record stored with a map but no list (edited by hand) still gets one.
    if (!limitMineralEnums) limitMineralEnums.emplace();
    return *limitMineralEnums;
}

// The pointer leads into the vector, so use it before another kind is added, which may move the
// elements.
int32_t* UserInfo::CountOf(int32_t mineralEnum) {
    for (auto& [kind, count] : MineralDic()) {
        if (kind == mineralEnum) return &count;
    }
    return nullptr;
}

int32_t UserInfo::MineralCount(int32_t mineralEnum) {
    int32_t* count = CountOf(mineralEnum);
    return count ? *count : 0;
}

void UserInfo::AddMineral(int32_t mineralEnum, int32_t num) {
    totalMineralNum += num;
    if (int32_t* count = CountOf(mineralEnum)) {
        *count += num;
    } else {
        std::vector<int32_t>& shown = LimitMineralEnums();
        if (shown.size() >= kShownKinds) {
            // New kinds go in at the front, so with ten shown the oldest is at index 9. Its event
            // is raised before the erase, while the list still holds it.
            int32_t oldest = shown[kShownKinds - 1];
            EventManager::InvokeEvent(EventID::MINERAL_HIDEDISPLAY, oldest);
            shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(kShownKinds - 1));
        }
        shown.insert(shown.begin(), mineralEnum);
        MineralDic().emplace_back(mineralEnum, num);
        EventManager::InvokeEvent(EventID::MINERAL_NEW, mineralEnum);
    }
    EventManager::InvokeEvent(EventID::MINERALNUM_CHANGED, mineralEnum);
}

void UserInfo::ConsumeMineral(int32_t mineralEnum) {
    int32_t* count = CountOf(mineralEnum);
    if (!count) {
        BaseFramework::Log::E("UserInfo", "ConsumeMineral: mineral {0} was never collected", mineralEnum);
        return;
    }
    // Subtract first: once the count is 0 the amount to take off the total is lost.
    totalMineralNum -= *count;
    *count = 0;
    EventManager::InvokeEvent(EventID::MINERALNUM_CHANGED, mineralEnum);
}

void UserInfo::ConsumeMineral(int32_t mineralEnum, int32_t num) {
    int32_t* count = CountOf(mineralEnum);
    if (!count) {
        BaseFramework::Log::E("UserInfo", "ConsumeMineral: mineral {0} was never collected", mineralEnum);
        return;
    }
    // Asking for 8 when 5 are held takes 5, and a negative num takes 0; the event is raised either
    // way.
    int32_t taken = std::clamp(num, 0, *count);
    totalMineralNum -= taken;
    *count -= taken;
    EventManager::InvokeEvent(EventID::MINERALNUM_CHANGED, mineralEnum);
}
