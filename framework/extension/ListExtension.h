#pragma once
// Chainable, null-tolerant helpers on lists (std::vector). A "null list" is a null pointer: it is
// logged as a warning under the helper's name and left alone. Functions that return the list
// return what they were given.

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "framework/core/Log.h"

namespace BaseFramework {

// The random source of the helpers; tests may seed it.
std::mt19937& ExtensionRandom();

class ListExtension {
  public:
    static constexpr const char* kTag = "ListExtension";

    template <class T>
    static bool Any(const std::vector<T>* list) {
        return list && !list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return !Any(list);
    }

    // action(index, item) for indices 0 up to the count, read afresh each round.
    template <class T, class F>
    static std::vector<T>* ForEach(std::vector<T>* list, F&& action) {
        if (!list) {
            Warn("List is null");
            return list;
        }
        for (size_t i = 0; i < list->size(); ++i) action(static_cast<int>(i), (*list)[i]);
        return list;
    }
    // From the last index down to 0; the action takes (item) or (index, item).
    template <class T, class F>
    static std::vector<T>* ForEachReverse(std::vector<T>* list, F&& action) {
        if (!list) {
            Warn("List is null");
            return list;
        }
        for (size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;
            if constexpr (std::is_invocable_v<F&, int, T&>)
                action(static_cast<int>(i), (*list)[i]);
            else
                action((*list)[i]);
        }
        return list;
    }

    template <class T>
    static std::vector<T> Copy(const std::vector<T>* list) {
        return list ? *list : std::vector<T>{};
    }

    template <class T>
    static std::optional<T> GetRandomItem(const std::vector<T>* list) {
        if (!CheckNotEmpty(list)) return std::nullopt;
        std::uniform_int_distribution<size_t> pick(0, list->size() - 1);
        return (*list)[pick(ExtensionRandom())];
    }

    // min(count, accepted items) distinct indices among the items `isUsed` accepts (all items
    // without a filter), drawn uniformly.
    template <class T>
    static std::set<int> GetRandomItemIndex(const std::vector<T>* list, int count,
                                            const std::function<bool(const T&)>& isUsed = nullptr) {
        std::set<int> out;
        if (!list || list->empty() || count <= 0) return out;
        std::vector<int> accepted;
        for (size_t i = 0; i < list->size(); ++i)
            if (!isUsed || isUsed((*list)[i])) accepted.push_back(static_cast<int>(i));
        std::shuffle(accepted.begin(), accepted.end(), ExtensionRandom());
        size_t n = std::min(accepted.size(), static_cast<size_t>(count));
        out.insert(accepted.begin(), accepted.begin() + static_cast<std::ptrdiff_t>(n));
        return out;
    }

    template <class T>
    static std::optional<T> RemoveFirst(std::vector<T>* list) {
        if (!CheckNotEmpty(list)) return std::nullopt;
        T item = std::move(list->front());
        list->erase(list->begin());
        return item;
    }
    template <class T>
    static std::optional<T> RemoveLast(std::vector<T>* list) {
        if (!CheckNotEmpty(list)) return std::nullopt;
        T item = std::move(list->back());
        list->pop_back();
        return item;
    }

    // `count` swaps of two uniformly drawn indices; -1 swaps as often as there are items.
    template <class T>
    static std::vector<T>* Shuffle(std::vector<T>* list, int count = -1) {
        if (!list || list->size() < 2) return list;
        int swaps = count < 0 ? static_cast<int>(list->size()) : count;
        std::uniform_int_distribution<size_t> pick(0, list->size() - 1);
        for (int i = 0; i < swaps; ++i)
            std::swap((*list)[pick(ExtensionRandom())], (*list)[pick(ExtensionRandom())]);
        return list;
    }

    template <class T>
    static std::vector<T>* Swap(std::vector<T>* list, int x, int y) {
        if (!list || x < 0 || y < 0 || x >= static_cast<int>(list->size()) ||
            y >= static_cast<int>(list->size()))
            return list;
        std::swap((*list)[static_cast<size_t>(x)], (*list)[static_cast<size_t>(y)]);
        return list;
    }

    template <class T>
    static std::vector<T>* KeepItemInIndex(std::vector<T>* list, const T& keepItem, int keepIndex) {
        if (!list || list->empty() || keepIndex < 0 || keepIndex >= static_cast<int>(list->size()))
            return list;
        auto it = std::find(list->begin(), list->end(), keepItem);
        if (it == list->end()) {
            Log::W(kTag, "KeepItemInIndex, this item:[{0}] not in IList", keepItem);
            return list;
        }
        auto at = static_cast<size_t>(it - list->begin());
        if (at != static_cast<size_t>(keepIndex))
            std::swap((*list)[at], (*list)[static_cast<size_t>(keepIndex)]);
        return list;
    }

  private:
    static void Warn(const char* text) { Log::W(kTag, text); }
    template <class T>
    static bool CheckNotEmpty(const std::vector<T>* list) {
        if (!list) {
            Warn("List is null");
            return false;
        }
        if (list->empty()) {
            Warn("List is empty");
            return false;
        }
        return true;
    }
};

}  // namespace BaseFramework
