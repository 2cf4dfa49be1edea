/*
 * Writes and reads a map or a list of pairs as the object graph of a .NET dictionary. Writing
 * emits the dictionary record at once, with references to a comparer and a pair array whose own
 * records are deferred under ids reserved beforehand. Class layouts are built once per key and
 * value type, and each is spelled out once per stream, then referred to by id. Reading goes the
 * other way through already parsed objects: it checks the class name, gathers the entries, rejects
 * duplicate keys and only then fills the field.
 */
#pragma once
// Map members as .NET's Dictionary<K,V>: a system class record with Version, Comparer (an empty
// GenericEqualityComparer record), HashSize and, once it has held an entry, KeyValuePairs (an
// array of inline KeyValuePair structs in entry order).

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/serialize/NrbfField.h"

namespace BaseFramework {

// dictionaries: std::map and std::unordered_map, or a vector of pairs to keep .NET's entry order
template <class M>
concept NrbfPrimitiveMap = NrbfPrimitive<typename M::key_type> && NrbfPrimitive<typename M::mapped_type> &&
    (std::is_same_v<M, std::map<typename M::key_type, typename M::mapped_type>> ||
     std::is_same_v<M, std::unordered_map<typename M::key_type, typename M::mapped_type>>);

// A vector has no mapped_type, so the key and value types come from its pair type. The exact type
// comparison admits only a vector with the default allocator.
template <class M>
concept NrbfPairList = requires {
    typename M::value_type::first_type;
    typename M::value_type::second_type;
}
&&std::is_same_v<
    M, std::vector<std::pair<typename M::value_type::first_type, typename M::value_type::second_type>>>&&
    NrbfPrimitive<typename M::value_type::first_type>&& NrbfPrimitive<typename M::value_type::second_type>;

// Gives maps and pair lists the same K, V and Insert, so the code below need not tell them apart.
// This general form serves the real maps.
template <class M>
struct NrbfMapTypes {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static bool Insert(M& map, const K& key, const V& value) { return map.emplace(key, value).second; }
};

template <NrbfPairList M>
struct NrbfMapTypes<M> {
    using K = typename M::value_type::first_type;
    using V = typename M::value_type::second_type;
    static bool Insert(M& pairs, const K& key, const V& value) {
        // A vector does not enforce unique keys, so they are compared here to give the same answer
        // as a map's emplace: false, with the first entry kept.
        for (const auto& pair : pairs) {
            if (pair.first == key) return false;
        }
        pairs.emplace_back(key, value);
        return true;
    }
};

template <class M>
requires NrbfPrimitiveMap<M> || NrbfPairList<M>
struct NrbfField<M> : NrbfReferenceField<M> {
    using K = typename NrbfMapTypes<M>::K;
    using V = typename NrbfMapTypes<M>::V;
    // Both constants come from the C++ types and decide the class names and member types, so an
    // int-keyed and a string-keyed dictionary never share a layout.
    static constexpr NrbfPrimitiveType kKey = NrbfPrimitiveOf<K>::type;
    static constexpr NrbfPrimitiveType kValue = NrbfPrimitiveOf<V>::type;

    // The names are the same in every stream: made once.
    static const std::string& ClassName() {
        static const std::string name = NrbfGenericName(
            kNrbfDictionaryPrefix, {NrbfQualifiedSystemTypeName(kKey), NrbfQualifiedSystemTypeName(kValue)});
        return name;
    }
    static const std::string& PairName() {
        static const std::string name = NrbfGenericName(
            kNrbfPairPrefix, {NrbfQualifiedSystemTypeName(kKey), NrbfQualifiedSystemTypeName(kValue)});
        return name;
    }
    static const std::string& ComparerName() {
        static const std::string name =
            NrbfGenericName(kNrbfComparerPrefix, {NrbfQualifiedSystemTypeName(kKey)});
        return name;
    }

    // A system class as it is written: name, members, their types, and the writer's key for it.
    struct Shape {
        std::string name;
        std::vector<std::string> names;
        std::vector<NrbfMemberType> types;
        // Must stay the last member: members are initialised in declaration order, and the key is
        // computed from name and names after they have been moved in.
        std::string key;
        Shape(std::string n, std::vector<std::string> m, std::vector<NrbfMemberType> t)
            : name(std::move(n)),
              names(std::move(m)),
              types(std::move(t)),
              key(NrbfStreamWriter::ClassKey(name, names)) {}
    };
    // The two layouts share a class name but differ in members. The key is built from both, so an
    // empty dictionary and a filled one in the same stream are each declared separately.
    static const Shape& MapShape(bool withPairs) {
        static const Shape shapes[2] = {MakeMapShape(false), MakeMapShape(true)};
        return shapes[withPairs ? 1 : 0];
    }
    static Shape MakeMapShape(bool withPairs) {
        NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
        std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
        // Runs parallel to names, one type for each member in the same order. WriteObject must
        // write the values in this order too.
        std::vector<NrbfMemberType> types = {
            int32, {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ComparerName()}, int32};
        // .NET leaves the pairs out altogether for a dictionary that never held an entry.
        if (withPairs) {
            names.push_back("KeyValuePairs");
            types.push_back({NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, PairName() + "[]"});
        }
        return Shape(ClassName(), std::move(names), std::move(types));
    }
    static const Shape& ComparerShape() {
        static const Shape shape(ComparerName(), {}, {});
        return shape;
    }
    static const Shape& PairShape() {
        static const Shape shape(PairName(), {"key", "value"},
                                 {{NrbfBinaryType::Primitive, kKey}, {NrbfBinaryType::Primitive, kValue}});
        return shape;
    }
    // The type that an enclosing class declares for a member holding this dictionary; it names the
    // class only and is the same for empty and filled ones.
    static NrbfMemberType Type(NrbfStreamWriter&) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ClassName()};
    }

    // A system class record header, or ClassWithId when the same layout was written before.
    static void SystemClass(NrbfStreamWriter& out, int32_t id, const Shape& shape) {
        // The short form gives this object's id and then the id of the object that first declared
        // the layout. The members' values follow in either case and are left to the caller.
        if (auto known = out.KnownClass(shape.key)) {
            out.Record(NrbfRecordType::ClassWithId);
            out.I32(id);
            out.I32(*known);
            return;
        }
        out.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
        out.I32(id);
        out.String(shape.name);
        out.MemberTypes(shape.names, shape.types);
        // Remembered under the id of this object, which later ClassWithId records point back to.
        out.RememberClass(shape.key, id);
    }

    static void WriteObject(NrbfStreamWriter& out, const M& map, int32_t id) {
        // Checked before anything is written, so the casts of the size to int32_t below cannot
        // overflow and a refusal leaves no half-written record.
        if (map.size() > static_cast<size_t>(INT32_MAX / 4))
            throw SerializationError("NRBF: dictionary too large to write");
        if constexpr (NrbfPairList<M>) {
            // .NET refuses such a stream, so do not write one.
            if (HasDuplicateKey(map)) throw SerializationError("NRBF: dictionary has a duplicate key");
        }
        // An empty map takes the layout without KeyValuePairs, which is why the function returns
        // early below without writing a fourth value.
        SystemClass(out, id, MapShape(!map.empty()));
        auto count = static_cast<int32_t>(map.size());
        out.I32(count);  // Version: one change per added entry
        // The id is reserved now because the reference is written before the record it points to.
        // The same id goes to Defer, so the two must stay paired.
        int32_t comparerId = out.NextId();
        out.Reference(comparerId);
        out.I32(NrbfDictionaryHashSize(map.size()));
        // The comparer has no members, so its header is the whole record and no object pointer is
        // needed.
        out.Defer([](NrbfStreamWriter& o, const void*, int32_t i) { SystemClass(o, i, ComparerShape()); },
                  nullptr, comparerId);
        if (map.empty()) return;
        int32_t pairsId = out.NextId();
        out.Reference(pairsId);
        // The map is passed by address, and its type is restored by the cast. It must stay alive
        // and unchanged until the deferred call runs, or the pairs would not match the count
        // already written.
        out.Defer([](NrbfStreamWriter& o, const void* m,
                     int32_t i) { WritePairs(o, *static_cast<const M*>(m), i); },
                  &map, pairsId);
    }

    static void WritePairs(NrbfStreamWriter& out, const M& map, int32_t id) {
        out.Record(NrbfRecordType::BinaryArray);
        out.I32(id);
        out.U8(static_cast<uint8_t>(NrbfArrayKind::Single));
        // One dimension, followed by its length, the element type and the element class name. The
        // reader relies on this order, and the elements follow with no separator.
        out.I32(1);
        out.I32(static_cast<int32_t>(map.size()));
        out.U8(static_cast<uint8_t>(NrbfBinaryType::SystemClass));
        out.String(PairName());
        for (const auto& [key, value] : map) {
            // Each pair stands inline in the array with its own header and a value-type id. If
            // this pair type is new to the stream, three entries give one full declaration and two
            // short ClassWithId headers.
            SystemClass(out, out.NextValueTypeId(), PairShape());
            NrbfWritePrimitive(out, key);
            NrbfWritePrimitive(out, value);
        }
    }

    template <class Entries>
    static bool HasDuplicateKey(const Entries& entries) {
        // Works on a copy of the keys, so the entries keep their order. After sorting, equal keys
        // are neighbours, and one pass finds them without comparing every pair.
        std::vector<K> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    // Whether a class name is Dictionary<K,V>, whichever assembly the stream names for K and V.
    static bool IsOurKind(const std::string& className) {
        if (className == ClassName()) return true;  // the usual case, without taking the name apart
        // The slower path takes the arguments out of the name and compares plain system type
        // names, so a different assembly part does not matter. A name that is not a dictionary
        // gives no arguments and so false.
        auto arguments = NrbfGenericArguments(className, kNrbfDictionaryPrefix);
        return arguments &&
               *arguments == std::vector<std::string>{NrbfSystemTypeName(kKey), NrbfSystemTypeName(kValue)};
    }

    static void Read(const NrbfValue& value, M& field, NrbfReadContext& context) {
        // Cleared first, so old entries never mix with new ones. A null value and a dictionary
        // without pairs both leave the field empty.
        field.clear();
        if (std::holds_alternative<NrbfNull>(value)) return;
        const NrbfObject* target = NrbfTarget(value);
        // The target is dereferenced right after this check, so NrbfMismatch has to leave by
        // throwing.
        if (!target || !target->IsClass() || !IsOurKind(target->ClassName()))
            NrbfMismatch("Dictionary<" + NrbfSystemTypeName(kKey) + "," + NrbfSystemTypeName(kValue) + ">",
                         value);
        const NrbfObject& object = *target;
        // Only the pairs are used. Version, HashSize and Comparer are not looked at, since the C++
        // container does its own hashing or ordering.
        const NrbfValue* pairsValue = object.Member("KeyValuePairs");
        if (!pairsValue || std::holds_alternative<NrbfNull>(*pairsValue)) return;
        const NrbfObject* pairs = NrbfTarget(*pairsValue);
        if (!pairs || !pairs->IsArray()) throw SerializationError("dictionary KeyValuePairs is not an array");
        // The count is charged to the context before memory is reserved for it and before any
        // entry is read.
        context.Spend(pairs->values.size());
        // Entries are gathered aside so that duplicates are found before the field receives any.
        // If an entry is bad, the exception leaves the field empty rather than partly filled.
        std::vector<std::pair<K, V>> entries;
        entries.reserve(pairs->values.size());
        for (const auto& pairValue : pairs->values) {
            const NrbfObject& pair = NrbfExpectClass(pairValue, "KeyValuePair");
            const NrbfValue* keyValue = pair.Member("key");
            const NrbfValue* mappedValue = pair.Member("value");
            if (!keyValue || !mappedValue) throw SerializationError("dictionary entry without key or value");
            // The references point into the vector's newest element and are used only until the
            // next round, so growth cannot invalidate them.
            auto& [key, mapped] = entries.emplace_back();
            NrbfField<K>::Read(*keyValue, key, context);
            NrbfField<V>::Read(*mappedValue, mapped, context);
        }
        if (HasDuplicateKey(entries)) throw SerializationError("dictionary has a duplicate key");
        // Keys are known to be unique here, so the result of Insert is not needed. Going in stream
        // order is what lets a pair list keep .NET's entry order.
        for (const auto& [key, mapped] : entries) NrbfMapTypes<M>::Insert(field, key, mapped);
    }
};

}  // namespace BaseFramework
