#pragma once
// Null-tolerant helpers on arrays (std::vector standing for a fixed array, std::vector of rows for a
// two-dimensional one), maps and any sequence, plus the null tests of any pointer.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/core/DotNetText.h"
#include "framework/core/Log.h"

namespace BaseFramework {

class ClassExtension {
  public:
    template <class T>
    static bool IsNull(const T* object) {
        return object == nullptr;
    }
    template <class T>
    static bool IsNotNull(const T* object) {
        return object != nullptr;
    }
    // The object as a U, or null when it is not one.
    template <class U, class T>
    static U* As(T* object) {
        return dynamic_cast<U*>(object);
    }
};

// The element type as .NET names it in messages ("String", "Int32"); other types by their short name.
template <class T>
std::string DotNetTypeName() {
    if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, int>)
        return "Int32";
    else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, long>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else {
        std::string full = engine::typeName<T>();
        size_t colon = full.rfind("::", full.find('<'));
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }
}

class ArrayExtension {
  public:
    static constexpr const char* kTag = "ArrayExtension";

    template <class T>
    static bool Any(const std::vector<T>* array) {
        return array && !array->empty();
    }

    template <class T, class F>
    static std::vector<T>* ForEach(std::vector<T>* array, F&& action) {
        if (!array) {
            Log::W(kTag, "{0} Array is null!", DotNetTypeName<T>());
            return array;
        }
        for (size_t i = 0; i < array->size(); ++i) action(static_cast<int>(i), (*array)[i]);
        return array;
    }

    // Every element row by row: action(row, column, item), or each row as a pair: action(a, b) or
    // action(row, a, b) with its first two elements.
    template <class T, class F>
    static std::vector<std::vector<T>>* ForEach2D(std::vector<std::vector<T>>* array, F&& action) {
        if (!array) {
            Log::W(kTag, "Array is null!");
            return array;
        }
        for (size_t r = 0; r < array->size(); ++r) {
            auto& row = (*array)[r];
            if constexpr (std::is_invocable_v<F&, int, int, T&>) {
                for (size_t c = 0; c < row.size(); ++c)
                    action(static_cast<int>(r), static_cast<int>(c), row[c]);
            } else if constexpr (std::is_invocable_v<F&, int, T&, T&>) {
                if (row.size() >= 2) action(static_cast<int>(r), row[0], row[1]);
            } else {
                if (row.size() >= 2) action(row[0], row[1]);
            }
        }
        return array;
    }

    template <class T>
    static std::vector<T> Copy(const std::vector<T>& array) {
        return array;
    }

    // `length` elements from `sourceIndex`; the array itself (and "SubArray Error") when the range
    // does not fit.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>* array, int sourceIndex, int length) {
        if (!array || array->empty() || sourceIndex < 0 || length < 0 ||
            static_cast<size_t>(sourceIndex) + static_cast<size_t>(length) > array->size()) {
            Log::W(kTag, "SubArray Error");
            return array ? *array : std::vector<T>{};
        }
        return std::vector<T>(array->begin() + sourceIndex, array->begin() + sourceIndex + length);
    }
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>* array, int length) {
        return SubArray(array, 0, length);
    }
};

class DictionaryExtension {
  public:
    static constexpr const char* kTag = "DictionaryExtension";

    template <class Map>
    static bool Any(const Map* map) {
        return map && !map->empty();
    }

    template <class Map, class F>
    static Map* ForEach(Map* map, F&& action) {
        if (!map) {
            Log::W(kTag, "Dictionary is null");
            return map;
        }
        for (auto& [k, v] : *map) action(k, v);
        return map;
    }

    // Adds the pairs of `source` whose keys are new; with isOverride existing keys take the new value.
    template <class Map>
    static Map* AddRange(Map* map, const Map* source, bool isOverride = false) {
        if (!map || !source || source->empty()) {
            Log::W(kTag, "Dictionary is null");
            return map;
        }
        for (auto& [k, v] : *source) {
            auto it = map->find(k);
            if (it == map->end())
                map->emplace(k, v);
            else if (isOverride)
                it->second = v;
        }
        return map;
    }

    template <class Map>
    static std::string ToCustomString(const Map* map) {
        if (!map || map->empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (auto& [k, v] : *map) {
            if (!first) out += ",";
            first = false;
            out += "[" + ToText(k) + ", " + ToText(v) + "]";
        }
        return out + "}";
    }
};

class IEnumerableExtension {
  public:
    static constexpr const char* kTag = "IEnumerableExtension";

    template <class Range, class F>
    static const Range* ForEach(const Range* range, F&& action) {
        if (!range) {
            Log::W(kTag, "IEnumerable is null!");
            return range;
        }
        for (auto& item : *range) action(item);
        return range;
    }
    template <class Range>
    static auto Copy(const Range* range) {
        std::vector<std::decay_t<decltype(*std::begin(*range))>> out;
        if (range)
            for (auto& item : *range) out.push_back(item);
        return out;
    }
};

}  // namespace BaseFramework
