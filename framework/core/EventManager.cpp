#include "framework/core/EventManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace BaseFramework {
namespace {

using ListenerList = std::vector<detail::StoredListener>;

// A raise holds a reference to the list it walks. Changes made while that reference exists go to
// a fresh copy, so the walk keeps the list as it stood when the raise began, and a list nobody
// is walking is changed in place (no copy per frame for "ON_UPDATE" unless someone leaves it).
using SharedList = std::shared_ptr<ListenerList>;

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using ListenerTable = std::unordered_map<std::string, SharedList, NameHash, std::equal_to<>>;

ListenerTable& table() {
    static ListenerTable listeners;
    return listeners;
}

SharedList* find(NullableKey key) {
    auto it = table().find(key.view());
    return it == table().end() ? nullptr : &it->second;
}

ListenerList& writable(SharedList& list) {
    if (list.use_count() > 1) {
        // The copy keeps the room of the list it replaces: "ON_UPDATE" is copied whenever a
        // listener leaves during a raise, and its listeners keep coming back in hundreds.
        auto copy = std::make_shared<ListenerList>();
        copy->reserve(list->capacity());
        copy->assign(list->begin(), list->end());
        list = std::move(copy);
    }
    return *list;
}

void dropGoneOwners(NullableKey key) {
    SharedList* list = find(key);
    if (!list) return;
    ListenerList& entries = writable(*list);
    std::erase_if(entries, [](const detail::StoredListener& s) { return s.identity.ownerGone(); });
}

}  // namespace

void EventManager::AddStored(NullableKey key, Stored listener) {
    if (key.empty()) return;
    SharedList* list = find(key);
    if (!list)
        list = &table().emplace(std::string(key.view()), std::make_shared<ListenerList>()).first->second;
    writable(*list).push_back(std::move(listener));
}

void EventManager::Invoke(NullableKey key, const std::type_info& signature, const void* payload) {
    SharedList* found = find(key);
    if (!found || !*found) return;
    SharedList walking = *found;  // keeps this raise's list alive whatever the listeners do
    const std::type_index wanted(signature);
    bool sawGone = false;
    for (const detail::StoredListener& listener : *walking) {
        if (listener.signature != wanted) continue;
        if (listener.identity.ownerGone()) {
            sawGone = true;
            continue;
        }
        listener(payload);
    }
    if (sawGone) dropGoneOwners(key);
}

void EventManager::Remove(NullableKey key, const std::type_info& signature,
                          const ListenerIdentity& identity) {
    if (key.empty()) return;
    SharedList* list = find(key);
    if (!list || !*list) return;
    const std::type_index wanted(signature);
    auto& entries = **list;
    auto last = std::find_if(entries.rbegin(), entries.rend(), [&](const detail::StoredListener& s) {
        return s.signature == wanted && s.identity == identity;
    });
    if (last == entries.rend()) return;
    const auto index = std::distance(entries.begin(), last.base()) - 1;
    ListenerList& target = writable(*list);
    target.erase(target.begin() + index);
}

void EventManager::RemoveEvent(NullableKey key) {
    if (key.empty()) return;
    auto it = table().find(key.view());
    if (it != table().end()) table().erase(it);
}

void EventManager::RemoveAllEvent() {
    table().clear();
}

bool EventManager::HasEvent(NullableKey key) {
    return find(key) != nullptr;
}

int EventManager::ListenerCount(NullableKey key) {
    SharedList* list = find(key);
    return list && *list ? static_cast<int>((*list)->size()) : 0;
}

}  // namespace BaseFramework
