/*
 * Turns a document into JSON by walking it from the root. Value handles one value and hands links
 * to Object, which picks the form for a string, array, list, dictionary or plain class and calls
 * Value again for what lies inside. All of these draw on one budget, and running out throws, so a
 * caller gets the whole dump or none. Shared objects are written out again at each reference.
 */
#include "framework/serialize/NrbfJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Utf8.h"
#include "framework/serialize/NrbfTypeNames.h"
#include "framework/serialize/SerializationError.h"

namespace BaseFramework {
namespace {

using Json = nlohmann::ordered_json;

// The range picks the number of bytes, and each byte after the first carries six bits. U+20AC
// takes three: e2 (0x20ac >> 12 is 2), 82 and ac.
std::string EncodeCodePoint(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | ((cp >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return engine::utf8Sanitize(out);  // surrogates and out-of-range values become U+FFFD
}

// A float as the double nearest to its shortest round-trip text, so 0.1f dumps as 0.1 rather
// than 0.10000000149011612.
double ShortestDouble(float value) {
    // Infinities and NaN have no digits to shorten; nlohmann writes them as null when the JSON is
    // dumped.
    if (!std::isfinite(value)) return value;
    char text[32];
    // to_chars writes no terminator and strtod needs one, hence the byte held back.
    auto end = std::to_chars(text, text + sizeof(text) - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Make one per dump: `left_` only goes down and is not refilled.
class JsonWriter {
  public:
    explicit JsonWriter(size_t budget) : left_(budget) {}

    Json Value(const NrbfValue& value) {
        // Charged before anything is built, nulls included. A string pays for its bytes as well,
        // so "hello" costs 6.
        Spend(1);
        return std::visit(
            [this](const auto& v) -> Json {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, NrbfNull>)
                    return nullptr;
                else if constexpr (std::is_same_v<V, NrbfChar>)
                    return EncodeCodePoint(v.codePoint);
                else if constexpr (std::is_same_v<V, NrbfDecimal>)
                    return *v.text;
                else if constexpr (std::is_same_v<V, NrbfDateTime>)
                    return Json{{"$ticks", v.ticks}, {"$kind", static_cast<int>(v.kind)}};
                else if constexpr (std::is_same_v<V, NrbfTimeSpan>)
                    return Json{{"$timespan", v.ticks}};
                else if constexpr (std::is_same_v<V, NrbfLink>)
                    return Object(*v.target);
                else if constexpr (std::is_same_v<V, float>)
                    return ShortestDouble(v);
                else if constexpr (std::is_same_v<V, int8_t> || std::is_same_v<V, int16_t>)
                    return static_cast<int>(v);
                else if constexpr (std::is_same_v<V, uint8_t> || std::is_same_v<V, uint16_t>)
                    return static_cast<unsigned>(v);
                else
                    return v;
            },
            value);
    }

  private:
    void Spend(size_t amount) {
        // Compared before subtracting because `left_` is unsigned and would wrap. An amount equal
        // to what is left still passes.
        if (amount > left_) throw SerializationError("NRBF: JSON dump exceeds its size cap");
        left_ -= amount;
    }

    Json Object(const NrbfObject& object) {
        if (object.IsString()) {
            Spend(object.text.size());
            return object.text;
        }
        if (object.IsArray()) return Array(object);
        if (object.ClassName().starts_with(kNrbfListPrefix)) {
            if (auto list = List(object)) return *list;
        }
        if (object.ClassName().starts_with(kNrbfDictionaryPrefix)) {
            // A Map that gives up midway has already spent budget on the pairs it built; the plain
            // form below is charged on top.
            if (auto map = Map(object)) return *map;
        }
        Json out = Json::object();
        // ordered_json keeps insertion order, so the class name comes first and the members follow
        // in stream order.
        out["$class"] = object.ClassName();
        const auto& names = object.classInfo->memberNames;
        for (size_t i = 0; i < names.size() && i < object.values.size(); ++i)
            out[names[i]] = Value(object.values[i]);
        return out;
    }

    // Lists and dictionaries that do not have their usual shape fall back to the plain class form.
    std::optional<Json> List(const NrbfObject& object) {
        // `_items` can be longer than the list, since it is allocated by capacity: three items in
        // an array of 4 dump as three, and the spare slot is dropped.
        const NrbfValue* size = object.Member("_size");
        const NrbfValue* items = object.Member("_items");
        const int32_t* count = size ? std::get_if<int32_t>(size) : nullptr;
        if (!count || *count < 0) return std::nullopt;
        Json out = Json::array();
        // Returns before `_items` is looked at, so an empty list dumps as [] even if that member
        // is null or absent.
        if (*count == 0) return out;
        const NrbfObject* array = items ? NrbfTarget(*items) : nullptr;
        if (!array || !array->IsArray() || array->values.size() < static_cast<size_t>(*count))
            return std::nullopt;
        for (int32_t i = 0; i < *count; ++i) out.push_back(Value(array->values[i]));
        return out;
    }

    // Keys need not be strings, so entries become pairs, as in {"$map": [[1, "a"]]}, and not JSON
    // properties. A missing or null KeyValuePairs gives an empty map.
    std::optional<Json> Map(const NrbfObject& object) {
        Json pairs = Json::array();
        const NrbfValue* member = object.Member("KeyValuePairs");
        const NrbfObject* array = member ? NrbfTarget(*member) : nullptr;
        if (member && !std::holds_alternative<NrbfNull>(*member) && (!array || !array->IsArray()))
            return std::nullopt;
        if (array) {
            for (const auto& element : array->values) {
                const NrbfObject* pair = NrbfTarget(element);
                const NrbfValue* key = pair ? pair->Member("key") : nullptr;
                const NrbfValue* value = pair ? pair->Member("value") : nullptr;
                // Null here means the member is absent. One that holds a null value still has a
                // pointer and dumps as null.
                if (!key || !value) return std::nullopt;
                pairs.push_back(Json::array({Value(*key), Value(*value)}));
            }
        }
        return Json{{"$map", std::move(pairs)}};
    }

    Json Array(const NrbfObject& object) {
        const auto& lengths = object.array.lengths;
        // A jagged array has one length and takes the flat path; its inner arrays are links that
        // Value follows.
        bool rectangular = lengths.size() > 1;
        if (!rectangular) {
            Json out = Json::array();
            for (const auto& value : object.values) out.push_back(Value(value));
            return out;
        }
        size_t next = 0;
        return Dimension(object, 0, next);
    }

    // Elements lie flat with the last index moving fastest, and `next` is shared by all levels of
    // the recursion. Lengths 2 and 3 over six values give [[v0, v1, v2], [v3, v4, v5]].
    Json Dimension(const NrbfObject& object, size_t rank, size_t& next) {
        Json out = Json::array();
        int32_t length = object.array.lengths[rank];
        // Stopping when the values run out keeps the declared lengths from driving the loop:
        // lengths 1000000 and 0 with no values give [].
        for (int32_t i = 0; i < length && next < object.values.size(); ++i) {
            if (rank + 1 == object.array.lengths.size())
                out.push_back(Value(object.values[next++]));
            else
                out.push_back(Dimension(object, rank + 1, next));
        }
        return out;
    }

    size_t left_;
};

}  // namespace

nlohmann::ordered_json NrbfToJson(const NrbfDocument& document) {
    // A 1000-byte stream gets 65536 + 256 * 1000 = 321536, or the cap if that is lower.
    return NrbfToJson(document, NrbfExpansionBudget(document.streamBytes(), kNrbfJsonBudget));
}

nlohmann::ordered_json NrbfToJson(const NrbfDocument& document, size_t budget) {
    JsonWriter writer(budget);
    // Wrapping the root in a link sends it through Value, so it is charged and shaped like any
    // nested object.
    return writer.Value(NrbfLink{document.rootId(), &document.root()});
}

}  // namespace BaseFramework
