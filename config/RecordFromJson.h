/*
 * Fills C++ records from JSON by choosing a reader from the field's type at compile time.
 * RecordFromJson starts with a default value and an empty path, and Read hands it to the matching
 * Reader, which goes on to the readers of members, list items and map entries, lengthening the
 * path on the way down. A mismatch ends in Fail, whose exception abandons the partly filled value.
 * The specialisations at the end cover optionals, lists and maps; the general Reader covers the
 * rest.
 */
#pragma once
// The way back from the JSON picture that NrbfToJson gives (framework/serialize/NrbfJson.h) to a
// record: a class record is an object of its members ("$class", when present, must name the
// record's class), a list an array, a dictionary {"$map": [[key, value], ...]}, a date-time
// {"$ticks": N, "$kind": K}. The config table sources and `blastfield-tool nrbf encode` use it.
//
// The sources are hand-edited, so mistakes are reported instead of guessed around: a member the
// record does not have, a value of the wrong kind, a number out of its type's range, or a
// duplicate key throws RecordJsonError with the path of the value ("UserInfo.Gold.value").
// Members the JSON leaves out keep their defaults.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/serialize/NrbfFormat.h"
#include "framework/serialize/NrbfPrimitive.h"
#include "framework/serialize/NrbfSchema.h"
#include "framework/serialize/NrbfText.h"

class RecordJsonError : public std::runtime_error {
  public:
    explicit RecordJsonError(const std::string& message) : std::runtime_error(message) {}
};

namespace recordjson {

using Json = nlohmann::ordered_json;

// Never returns, so callers carry on after a check knowing that it passed. An empty path means the
// outermost value, as in "(root): expected an array".
[[noreturn]] inline void Fail(const std::string& path, const std::string& what) {
    throw RecordJsonError((path.empty() ? std::string("(root)") : path) + ": " + what);
}

template <class F>
struct Reader;

template <class F>
void Read(const Json& json, F& field, const std::string& path) {
    Reader<F>::Read(json, field, path);
}

template <class I>
requires std::is_integral_v<I> &&
    (!std::is_same_v<I, bool>)void ReadInteger(const Json& json, I& field, const std::string& path) {
    if (json.is_number_unsigned()) {
        auto v = json.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) Fail(path, "number out of range");
        field = static_cast<I>(v);
        return;
    }
    if (!json.is_number_integer()) Fail(path, "expected an integer");
    auto v = json.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
        if (v < 0) Fail(path, "number out of range");
    }
    // The v > 0 test comes first because a negative v cast to uint64_t becomes huge: -5 for an
    // int32_t would turn into 18446744073709551611 and be refused. Positive values reach this
    // point when the JSON was built in code from signed numbers.
    if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max())))
        Fail(path, "number out of range");
    field = static_cast<I>(v);
}

template <class F>
struct Reader {
    static void Read(const Json& json, F& field, const std::string& path) {
        if constexpr (std::is_same_v<F, bool>) {
            if (!json.is_boolean()) Fail(path, "expected true or false");
            field = json.get<bool>();
        } else if constexpr (std::is_integral_v<F>) {
            ReadInteger(json, field, path);
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!json.is_number()) Fail(path, "expected a number");
            double v = json.get<double>();
            if constexpr (std::is_same_v<F, float>) {
                // The shortest text of the largest float reads as a double a little above it, yet
                // still rounds to it; only values that would round to infinity are out of range.
                static const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
                if (std::fabs(v) >= limit) Fail(path, "number out of range");
                // Values between the largest float and the limit are pulled back to the largest
                // float, with their sign kept, so the cast below stays within the float's range.
                if (std::fabs(v) > std::numeric_limits<float>::max())
                    v = std::copysign(double(std::numeric_limits<float>::max()), v);
            }
            field = static_cast<F>(v);
        } else if constexpr (std::is_same_v<F, BaseFramework::NrbfDateTime>) {
            if (!json.is_object() || !json.contains("$ticks"))
                Fail(path, "expected {\"$ticks\": N, \"$kind\": K}");
            int64_t ticks = 0;
            ReadInteger(json["$ticks"], ticks, path + ".$ticks");
            if (ticks < 0 || ticks > BaseFramework::NrbfDateTime::kMaxTicks) Fail(path, "ticks out of range");
            // The kind is optional and counts as 0 when left out; it is read as an int and checked
            // first, so only 0, 1 or 2 reaches the enum.
            int kind = 0;
            if (json.contains("$kind")) ReadInteger(json["$kind"], kind, path + ".$kind");
            if (kind < 0 || kind > 2) Fail(path, "kind must be 0, 1 or 2");
            field = {ticks, static_cast<BaseFramework::NrbfDateTimeKind>(kind)};
        } else if constexpr (std::is_same_v<F, BaseFramework::NrbfTimeSpan>) {
            if (!json.is_object() || !json.contains("$timespan")) Fail(path, "expected {\"$timespan\": N}");
            ReadInteger(json["$timespan"], field.ticks, path + ".$timespan");
        } else if constexpr (std::is_same_v<F, std::string>) {
            // A null text becomes the empty one, since std::string has no null; NrbfText below
            // keeps the difference.
            if (json.is_null()) {
                field.clear();
                return;
            }
            if (!json.is_string()) Fail(path, "expected a text");
            field = json.get<std::string>();
        } else if constexpr (std::is_same_v<F, BaseFramework::NrbfText>) {
            if (json.is_null()) {
                field = BaseFramework::NrbfText::Null();
                return;
            }
            if (!json.is_string()) Fail(path, "expected a text or null");
            field = json.get<std::string>();
        } else if constexpr (BaseFramework::NrbfRecord<F>) {
            ReadRecord(json, field, path);
        } else {
            static_assert(sizeof(F) == 0, "this member type has no JSON form");
        }
    }

    // Walks the record's description; every key of the object must be one of its members.
    class MemberReader {
      public:
        // Keeps references only, so the object and the path must outlive the reader, as they do in
        // ReadRecord.
        MemberReader(const Json& object, const std::string& path) : object_(object), path_(path) {}
        template <class M>
        MemberReader& operator()(std::string_view name, M& member) {
            std::string key(name);
            // Noted even when the JSON leaves the member out; ReadRecord compares the object's
            // keys with this set afterwards.
            known.insert(key);
            auto found = object_.find(key);
            if (found != object_.end()) recordjson::Read(*found, member, path_ + "." + key);
            return *this;
        }
        std::set<std::string> known;

      private:
        const Json& object_;
        const std::string& path_;
    };

    static void ReadRecord(const Json& json, F& field, const std::string& path) {
        std::string_view className = BaseFramework::NrbfSchema<F>::className;
        // A null record becomes a default one; an object instead overwrites only the members it
        // names.
        if (json.is_null()) {
            field = F{};
            return;
        }
        if (!json.is_object()) Fail(path, "expected an object of class " + std::string(className));
        std::string here = path.empty() ? std::string(className) : path;
        if (auto named = json.find("$class"); named != json.end()) {
            if (!named->is_string() || named->get<std::string>() != className)
                Fail(here, "the object is not of class " + std::string(className));
        }
        MemberReader reader(json, here);
        BaseFramework::NrbfSchema<F>::Describe(reader, field);
        // Runs after Describe, because only then does known hold the full list of members. A
        // misspelt key such as "buildId" for buildID fails here instead of leaving the default
        // unnoticed.
        for (const auto& [key, value] : json.items()) {
            if (key != "$class" && !reader.known.count(key))
                Fail(here, "class " + std::string(className) + " has no member '" + key + "'");
        }
    }
};

template <class F>
struct Reader<std::optional<F>> {
    static void Read(const Json& json, std::optional<F>& field, const std::string& path) {
        if (json.is_null()) {
            field.reset();
            return;
        }
        // An empty optional is given a default value to read into; a filled one is read over in
        // place.
        if (!field) field.emplace();
        Reader<F>::Read(json, *field, path);
    }
};

template <class E>
struct Reader<std::vector<E>> {
    static void Read(const Json& json, std::vector<E>& field, const std::string& path) {
        field.clear();
        // An element type with first_type and second_type marks the list as a dictionary kept in
        // order, read from $map; other lists are arrays.
        if constexpr (requires {
                          typename E::first_type;
                          typename E::second_type;
                      }) {
            ReadPairs(json, path, [&field, &path](typename E::first_type key, typename E::second_type value) {
                // A vector has no key lookup, so each new key is compared with the ones before it;
                // the time grows with the square of the size.
                for (const auto& [k, v] : field) {
                    if (k == key) Fail(path, "duplicate key");
                }
                field.emplace_back(key, value);
            });
        } else {
            if (json.is_null()) return;
            if (!json.is_array()) Fail(path, "expected an array");
            field.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                // Starts fresh for each element, so members left out get defaults and not the
                // previous element's values.
                E item{};
                Reader<E>::Read(json[i], item, path + "[" + std::to_string(i) + "]");
                field.push_back(std::move(item));
            }
        }
    }

    // Shared by the list and map readers: checks the shape, reads each pair into fresh values and
    // leaves storing and the duplicate check to add. Null gives no pairs, so the caller's cleared
    // field stays empty. A bad key in the third pair of Items is reported at Items.$map[2][0].
    template <class Add>
    static void ReadPairs(const Json& json, const std::string& path, Add add) {
        if (json.is_null()) return;
        auto map = json.is_object() ? json.find("$map") : json.end();
        if (map == json.end() || !map->is_array()) Fail(path, "expected {\"$map\": [[key, value], ...]}");
        for (size_t i = 0; i < map->size(); ++i) {
            const Json& pair = (*map)[i];
            std::string at = path + ".$map[" + std::to_string(i) + "]";
            if (!pair.is_array() || pair.size() != 2) Fail(at, "expected [key, value]");
            typename E::first_type key{};
            typename E::second_type value{};
            Reader<decltype(key)>::Read(pair[0], key, at + "[0]");
            Reader<decltype(value)>::Read(pair[1], value, at + "[1]");
            add(key, value);
        }
    }
};

template <class Map>
struct MapReader {
    static void Read(const Json& json, Map& field, const std::string& path) {
        field.clear();
        using Pair = std::pair<typename Map::key_type, typename Map::mapped_type>;
        Reader<std::vector<Pair>>::ReadPairs(
            json, path, [&field, &path](typename Map::key_type key, typename Map::mapped_type value) {
                // emplace leaves an existing key alone and reports false, which turns the second
                // use into an error.
                if (!field.emplace(key, value).second) Fail(path, "duplicate key");
            });
    }
};

template <class K, class V>
struct Reader<std::map<K, V>> : MapReader<std::map<K, V>> {};
template <class K, class V>
struct Reader<std::unordered_map<K, V>> : MapReader<std::unordered_map<K, V>> {};

}  // namespace recordjson

// The record (or list of records) a JSON picture describes.
template <class T>
T RecordFromJson(const nlohmann::ordered_json& json) {
    T value{};
    recordjson::Read(json, value, "");
    return value;
}
