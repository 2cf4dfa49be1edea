#pragma once
// How each kind of member is written and read: NrbfField<F> for a member of C++ type F gives its
// member type, writes its value where the member stands (inline or as a reference), and maps a
// read value back onto it. Reference kinds (lists, dictionaries, class records) also write their
// object record at the top level (WriteObject), which is how a stream's root is written.
//
// Supported member types: the primitives of NrbfPrimitive.h; std::string (a null string reads as
// empty); records (NrbfSchema.h); std::vector of primitives or records as List<T>; std::map and
// std::unordered_map of primitives, or std::vector<std::pair<K,V>> to keep the entry order, as
// Dictionary<K,V>; std::optional of any non-primitive of these
// for members that can be null.

#include <algorithm>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/serialize/NrbfDocument.h"
#include "framework/serialize/NrbfPrimitive.h"
#include "framework/serialize/NrbfReadContext.h"
#include "framework/serialize/NrbfSchema.h"
#include "framework/serialize/NrbfStreamWriter.h"
#include "framework/serialize/NrbfTypeNames.h"
#include "framework/serialize/SerializationError.h"

namespace BaseFramework {

template <class F>
struct NrbfField {
    static_assert(sizeof(F) == 0, "this member type has no MS-NRBF form; see NrbfField.h");
};

// Defined in NrbfMembers.h: a class record from a record's description.
template <NrbfRecord T>
void NrbfWriteClassRecord(NrbfStreamWriter& out, const T& value, int32_t id);
template <NrbfRecord T>
void NrbfReadClassRecord(const NrbfObject& object, T& value, NrbfReadContext& context);

[[noreturn]] inline void NrbfMismatch(std::string_view expected, const NrbfValue& found) {
    throw SerializationError("expected " + std::string(expected) + ", found " + NrbfDescribe(found));
}

// The class object a value links to, or an error naming what was expected.
inline const NrbfObject& NrbfExpectClass(const NrbfValue& value, std::string_view expected) {
    const NrbfObject* object = NrbfTarget(value);
    if (!object || !object->IsClass()) NrbfMismatch(expected, value);
    return *object;
}

// The .NET capacity of a List<T> that had `size` items added one by one.
int32_t NrbfListCapacity(size_t size);
// The .NET bucket count of a Dictionary<K,V> that had `count` entries added one by one.
int32_t NrbfDictionaryHashSize(size_t count);

// primitives
template <NrbfPrimitive P>
struct NrbfField<P> {
    static constexpr bool isReference = false;
    static NrbfMemberType Type(NrbfStreamWriter&) { return {NrbfBinaryType::Primitive, NrbfPrimitiveOf<P>::type}; }
    static void Write(NrbfStreamWriter& out, const P& value) { NrbfWritePrimitive(out, value); }
    static void Read(const NrbfValue& value, P& field, NrbfReadContext&) {
        const P* found = std::get_if<P>(&value);
        if (!found) NrbfMismatch(NrbfPrimitiveName(NrbfPrimitiveOf<P>::type), value);
        field = *found;
    }
};

// strings
template <>
struct NrbfField<std::string> {
    static constexpr bool isReference = false;
    static NrbfMemberType Type(NrbfStreamWriter&) { return {NrbfBinaryType::String}; }
    static void Write(NrbfStreamWriter& out, const std::string& value) { out.ObjectString(value); }
    static void Read(const NrbfValue& value, std::string& field, NrbfReadContext& context) {
        if (std::holds_alternative<NrbfNull>(value)) {
            field.clear();
            return;
        }
        const NrbfObject* object = NrbfTarget(value);
        if (!object || !object->IsString()) NrbfMismatch("String", value);
        context.Spend(object->text.size());
        field = object->text;
    }
};

// Shared by every reference kind: a member is a reference, the object follows later.
template <class F>
struct NrbfReferenceField {
    static constexpr bool isReference = true;
    static void Write(NrbfStreamWriter& out, const F& value) {
        int32_t id = out.NextId();
        out.Reference(id);
        out.Defer([&out, &value, id] { NrbfField<F>::WriteObject(out, value, id); });
    }
};

// records
template <NrbfRecord T>
struct NrbfField<T> {
    static constexpr bool isReference = !NrbfSchema<T>::isValueType;
    static NrbfMemberType Type(NrbfStreamWriter& out) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, std::string(NrbfSchema<T>::className), out.LibraryId()};
    }
    static void Write(NrbfStreamWriter& out, const T& value) {
        if constexpr (NrbfSchema<T>::isValueType) NrbfWriteClassRecord(out, value, out.NextValueTypeId());
        else NrbfReferenceField<T>::Write(out, value);
    }
    static void WriteObject(NrbfStreamWriter& out, const T& value, int32_t id) { NrbfWriteClassRecord(out, value, id); }
    // A null (a class member that was never set) reads as a default record.
    static void Read(const NrbfValue& value, T& field, NrbfReadContext& context) {
        if (std::holds_alternative<NrbfNull>(value)) {
            field = T{};
            return;
        }
        std::string_view name = NrbfSchema<T>::className;
        const NrbfObject& object = NrbfExpectClass(value, "class '" + std::string(name) + "'");
        if (object.ClassName() != name) NrbfMismatch("class '" + std::string(name) + "'", value);
        NrbfReadClassRecord(object, field, context);
    }
};

// nullable members
template <class F>
    requires(!NrbfPrimitive<F>)
struct NrbfField<std::optional<F>> {
    static constexpr bool isReference = NrbfField<F>::isReference;
    static NrbfMemberType Type(NrbfStreamWriter& out) { return NrbfField<F>::Type(out); }
    static void Write(NrbfStreamWriter& out, const std::optional<F>& value) {
        if (value) NrbfField<F>::Write(out, *value);
        else out.Null();
    }
    static void WriteObject(NrbfStreamWriter& out, const std::optional<F>& value, int32_t id) {
        if (!value) throw SerializationError("NRBF: the root object cannot be null");
        NrbfField<F>::WriteObject(out, *value, id);
    }
    static void Read(const NrbfValue& value, std::optional<F>& field, NrbfReadContext& context) {
        if (std::holds_alternative<NrbfNull>(value)) {
            field.reset();
            return;
        }
        if (!field) field.emplace();
        NrbfField<F>::Read(value, *field, context);
    }
};

// lists
template <class E>
concept NrbfListElement = NrbfPrimitive<E> || NrbfRecord<E>;

template <NrbfListElement E>
struct NrbfField<std::vector<E>> : NrbfReferenceField<std::vector<E>> {
    static std::string ElementName() {
        if constexpr (NrbfPrimitive<E>) return NrbfSystemTypeName(NrbfPrimitiveOf<E>::type);
        else return std::string(NrbfSchema<E>::className);
    }
    static std::string ClassName(const NrbfStreamWriter& out) {
        if constexpr (NrbfPrimitive<E>) return NrbfGenericName(kNrbfListPrefix, {NrbfQualifiedSystemTypeName(NrbfPrimitiveOf<E>::type)});
        else return NrbfGenericName(kNrbfListPrefix, {ElementName() + ", " + out.libraryName()});
    }
    static NrbfMemberType Type(NrbfStreamWriter& out) { return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ClassName(out)}; }

    static void WriteObject(NrbfStreamWriter& out, const std::vector<E>& list, int32_t id) {
        if (list.size() > static_cast<size_t>(INT32_MAX / 2)) throw SerializationError("NRBF: list too long to write");
        std::vector<std::string> names = {"_items", "_size", "_version"};
        NrbfMemberType items;
        if constexpr (NrbfPrimitive<E>) items = {NrbfBinaryType::PrimitiveArray, NrbfPrimitiveOf<E>::type};
        else items = {NrbfBinaryType::Class, NrbfPrimitiveType::Null, ElementName() + "[]", out.LibraryId()};
        std::string name = ClassName(out);
        if (auto known = out.KnownClass(name, names)) {
            out.Record(NrbfRecordType::ClassWithId);
            out.I32(id);
            out.I32(*known);
        } else {
            NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
            out.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
            out.I32(id);
            out.String(name);
            out.MemberTypes(names, {items, int32, int32});
            out.RememberClass(name, names, id);
        }
        int32_t itemsId = out.NextId();
        out.Reference(itemsId);
        out.I32(static_cast<int32_t>(list.size()));
        out.I32(static_cast<int32_t>(list.size()));  // _version: one change per added item
        out.Defer([&out, &list, itemsId] { WriteItems(out, list, itemsId); });
    }

    static void WriteItems(NrbfStreamWriter& out, const std::vector<E>& list, int32_t id) {
        int32_t capacity = NrbfListCapacity(list.size());
        int32_t unused = capacity - static_cast<int32_t>(list.size());
        if constexpr (NrbfPrimitive<E>) {
            out.Record(NrbfRecordType::ArraySinglePrimitive);
            out.I32(id);
            out.I32(capacity);
            out.U8(static_cast<uint8_t>(NrbfPrimitiveOf<E>::type));
            for (const E& item : list) NrbfWritePrimitive(out, item);
            for (int32_t i = 0; i < unused; ++i) NrbfWritePrimitive(out, E{});
        } else {
            out.Record(NrbfRecordType::BinaryArray);
            out.I32(id);
            out.U8(static_cast<uint8_t>(NrbfArrayKind::Single));
            out.I32(1);
            out.I32(capacity);
            out.U8(static_cast<uint8_t>(NrbfBinaryType::Class));
            out.String(ElementName());
            out.I32(out.LibraryId());
            for (const E& item : list) NrbfField<E>::Write(out, item);
            out.Nulls(unused);
        }
    }

    static void Read(const NrbfValue& value, std::vector<E>& field, NrbfReadContext& context) {
        field.clear();
        if (std::holds_alternative<NrbfNull>(value)) return;
        std::string expected = "List<" + ElementName() + ">";
        const NrbfObject& object = NrbfExpectClass(value, expected);
        auto arguments = NrbfGenericArguments(object.ClassName(), kNrbfListPrefix);
        if (!arguments || arguments->size() != 1 || (*arguments)[0] != ElementName()) NrbfMismatch(expected, value);
        const NrbfValue* sizeValue = object.Member("_size");
        const int32_t* size = sizeValue ? std::get_if<int32_t>(sizeValue) : nullptr;
        if (!size || *size < 0) throw SerializationError("list without a valid _size");
        if (*size == 0) return;
        const NrbfValue* itemsValue = object.Member("_items");
        const NrbfObject* items = itemsValue ? NrbfTarget(*itemsValue) : nullptr;
        if (!items || !items->IsArray()) throw SerializationError("list without an _items array");
        if (items->values.size() < static_cast<size_t>(*size)) throw SerializationError("list _size exceeds its _items");
        context.Spend(static_cast<size_t>(*size));
        field.reserve(static_cast<size_t>(*size));
        for (int32_t i = 0; i < *size; ++i) {
            E item{};
            try {
                NrbfField<E>::Read(items->values[i], item, context);
            } catch (const SerializationError& e) {
                throw SerializationError("[" + std::to_string(i) + "]: " + e.what());
            }
            field.push_back(std::move(item));
        }
    }
};

// dictionaries: std::map and std::unordered_map, or a vector of pairs to keep .NET's entry order
template <class M>
concept NrbfPrimitiveMap = NrbfPrimitive<typename M::key_type> && NrbfPrimitive<typename M::mapped_type> &&
                           (std::is_same_v<M, std::map<typename M::key_type, typename M::mapped_type>> ||
                            std::is_same_v<M, std::unordered_map<typename M::key_type, typename M::mapped_type>>);

template <class M>
concept NrbfPairList = requires {
    typename M::value_type::first_type;
    typename M::value_type::second_type;
} && std::is_same_v<M, std::vector<std::pair<typename M::value_type::first_type, typename M::value_type::second_type>>> &&
                       NrbfPrimitive<typename M::value_type::first_type> && NrbfPrimitive<typename M::value_type::second_type>;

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
    static constexpr NrbfPrimitiveType kKey = NrbfPrimitiveOf<K>::type;
    static constexpr NrbfPrimitiveType kValue = NrbfPrimitiveOf<V>::type;

    static std::string ClassName() {
        return NrbfGenericName(kNrbfDictionaryPrefix, {NrbfQualifiedSystemTypeName(kKey), NrbfQualifiedSystemTypeName(kValue)});
    }
    static std::string PairName() {
        return NrbfGenericName(kNrbfPairPrefix, {NrbfQualifiedSystemTypeName(kKey), NrbfQualifiedSystemTypeName(kValue)});
    }
    static std::string ComparerName() { return NrbfGenericName(kNrbfComparerPrefix, {NrbfQualifiedSystemTypeName(kKey)}); }
    static NrbfMemberType Type(NrbfStreamWriter&) { return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ClassName()}; }

    // A system class record header, or ClassWithId when the same layout was written before.
    static void SystemClass(NrbfStreamWriter& out, int32_t id, const std::string& name, const std::vector<std::string>& names,
                            const std::vector<NrbfMemberType>& types) {
        if (auto known = out.KnownClass(name, names)) {
            out.Record(NrbfRecordType::ClassWithId);
            out.I32(id);
            out.I32(*known);
            return;
        }
        out.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
        out.I32(id);
        out.String(name);
        out.MemberTypes(names, types);
        out.RememberClass(name, names, id);
    }

    static void WriteObject(NrbfStreamWriter& out, const M& map, int32_t id) {
        if (map.size() > static_cast<size_t>(INT32_MAX / 4)) throw SerializationError("NRBF: dictionary too large to write");
        if constexpr (NrbfPairList<M>) {
            // .NET refuses such a stream, so do not write one.
            if (HasDuplicateKey(map)) throw SerializationError("NRBF: dictionary has a duplicate key");
        }
        NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
        std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
        std::vector<NrbfMemberType> types = {int32, {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ComparerName()}, int32};
        // .NET leaves the pairs out altogether for a dictionary that never held an entry.
        if (!map.empty()) {
            names.push_back("KeyValuePairs");
            types.push_back({NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, PairName() + "[]"});
        }
        SystemClass(out, id, ClassName(), names, types);
        auto count = static_cast<int32_t>(map.size());
        out.I32(count);  // Version: one change per added entry
        int32_t comparerId = out.NextId();
        out.Reference(comparerId);
        out.I32(NrbfDictionaryHashSize(map.size()));
        out.Defer([&out, comparerId] { SystemClass(out, comparerId, ComparerName(), {}, {}); });
        if (map.empty()) return;
        int32_t pairsId = out.NextId();
        out.Reference(pairsId);
        out.Defer([&out, &map, pairsId] { WritePairs(out, map, pairsId); });
    }

    static void WritePairs(NrbfStreamWriter& out, const M& map, int32_t id) {
        out.Record(NrbfRecordType::BinaryArray);
        out.I32(id);
        out.U8(static_cast<uint8_t>(NrbfArrayKind::Single));
        out.I32(1);
        out.I32(static_cast<int32_t>(map.size()));
        out.U8(static_cast<uint8_t>(NrbfBinaryType::SystemClass));
        out.String(PairName());
        std::vector<NrbfMemberType> types = {{NrbfBinaryType::Primitive, kKey}, {NrbfBinaryType::Primitive, kValue}};
        for (const auto& [key, value] : map) {
            SystemClass(out, out.NextValueTypeId(), PairName(), {"key", "value"}, types);
            NrbfWritePrimitive(out, key);
            NrbfWritePrimitive(out, value);
        }
    }

    template <class Entries>
    static bool HasDuplicateKey(const Entries& entries) {
        std::vector<K> keys;
        keys.reserve(entries.size());
        for (const auto& entry : entries) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    static void Read(const NrbfValue& value, M& field, NrbfReadContext& context) {
        field.clear();
        if (std::holds_alternative<NrbfNull>(value)) return;
        std::string keyName = NrbfSystemTypeName(kKey), valueName = NrbfSystemTypeName(kValue);
        std::string expected = "Dictionary<" + keyName + "," + valueName + ">";
        const NrbfObject& object = NrbfExpectClass(value, expected);
        auto arguments = NrbfGenericArguments(object.ClassName(), kNrbfDictionaryPrefix);
        if (!arguments || *arguments != std::vector<std::string>{keyName, valueName}) NrbfMismatch(expected, value);
        const NrbfValue* pairsValue = object.Member("KeyValuePairs");
        if (!pairsValue || std::holds_alternative<NrbfNull>(*pairsValue)) return;
        const NrbfObject* pairs = NrbfTarget(*pairsValue);
        if (!pairs || !pairs->IsArray()) throw SerializationError("dictionary KeyValuePairs is not an array");
        context.Spend(pairs->values.size());
        std::vector<std::pair<K, V>> entries;
        entries.reserve(pairs->values.size());
        for (const auto& pairValue : pairs->values) {
            const NrbfObject& pair = NrbfExpectClass(pairValue, "KeyValuePair");
            const NrbfValue* keyValue = pair.Member("key");
            const NrbfValue* mappedValue = pair.Member("value");
            if (!keyValue || !mappedValue) throw SerializationError("dictionary entry without key or value");
            auto& [key, mapped] = entries.emplace_back();
            NrbfField<K>::Read(*keyValue, key, context);
            NrbfField<V>::Read(*mappedValue, mapped, context);
        }
        if (HasDuplicateKey(entries)) throw SerializationError("dictionary has a duplicate key");
        for (const auto& [key, mapped] : entries) NrbfMapTypes<M>::Insert(field, key, mapped);
    }
};

}  // namespace BaseFramework
