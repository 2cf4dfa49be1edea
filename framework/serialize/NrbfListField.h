/*
 * Turns a vector into a .NET list record plus a separate items array, and reads such a pair back.
 * On writing, WriteObject emits the record with a reference to an array id it has just reserved,
 * then defers WriteItems, which later emits the array under that id. The class name, member names
 * and key must agree between the two header forms, because a repeated list names an earlier record
 * instead of declaring its members again. Read goes the other way and checks the class name, the
 * size and the array before it copies items one by one.
 */
#pragma once
// std::vector members as .NET's List<T>: a system class record with _items (an array whose length
// is the capacity), _size and _version. Primitive items go in a primitive array; records are
// referenced from an array of the record class (structs are written inline in it).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/serialize/NrbfField.h"

namespace BaseFramework {

// lists
template <class E>
concept NrbfListElement = NrbfPrimitive<E> || NrbfRecord<E>;

template <NrbfListElement E>
struct NrbfField<std::vector<E>> : NrbfReferenceField<std::vector<E>> {
    static std::string ElementName() {
        if constexpr (NrbfPrimitive<E>)
            return NrbfSystemTypeName(NrbfPrimitiveOf<E>::type);
        else
            return std::string(NrbfSchema<E>::className);
    }
    // For records the name includes the writer's library name, so it can differ from stream to
    // stream; for primitives it doesn't depend on the writer.
    static std::string ClassName(const NrbfStreamWriter& out) {
        if constexpr (NrbfPrimitive<E>)
            return NrbfGenericName(kNrbfListPrefix, {NrbfQualifiedSystemTypeName(NrbfPrimitiveOf<E>::type)});
        else
            return NrbfGenericName(kNrbfListPrefix, {ElementName() + ", " + std::string(out.libraryName())});
    }
    // The order is shared: WriteHeader lists the member types and WriteObject the values in this
    // same order.
    static const std::vector<std::string>& MemberNames() {
        static const std::vector<std::string> names = {"_items", "_size", "_version"};
        return names;
    }
    static NrbfMemberType Type(NrbfStreamWriter& out) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitiveType::Null, ClassName(out)};
    }

    // The limit of INT32_MAX / 2 (1073741823) keeps the casts below in range and leaves room for a
    // capacity up to twice the size.
    static void WriteObject(NrbfStreamWriter& out, const std::vector<E>& list, int32_t id) {
        if (list.size() > static_cast<size_t>(INT32_MAX / 2))
            throw SerializationError("NRBF: list too long to write");
        if constexpr (NrbfPrimitive<E>) {
            // A list of primitives has the same name in every stream: made once.
            static const std::string name = ClassName(out);
            static const std::string key = NrbfStreamWriter::ClassKey(name, MemberNames());
            WriteHeader(out, id, name, key);
        } else {
            // Our library's record comes first, as the items' type names it.
            out.LibraryId();
            std::string name = ClassName(out);
            WriteHeader(out, id, name, NrbfStreamWriter::ClassKey(name, MemberNames()));
        }
        // Reserved before the array exists, so the reference points forward to a record that
        // WriteItems emits later under the same id.
        int32_t itemsId = out.NextId();
        out.Reference(itemsId);
        out.I32(static_cast<int32_t>(list.size()));
        out.I32(static_cast<int32_t>(list.size()));  // _version: one change per added item
        // The callback gets the list's address, not a copy: the vector must stay alive and
        // unchanged until the writer runs it, or the array would no longer match the _size written
        // above.
        out.Defer([](NrbfStreamWriter& o, const void* l,
                     int32_t i) { WriteItems(o, *static_cast<const std::vector<E>*>(l), i); },
                  &list, itemsId);
    }

    static void WriteHeader(NrbfStreamWriter& out, int32_t id, const std::string& name,
                            const std::string& key) {
        // If the first such list had id 5, a second one writes its own id and then 5, and takes
        // its names and types from that record.
        if (auto known = out.KnownClass(key)) {
            out.Record(NrbfRecordType::ClassWithId);
            out.I32(id);
            out.I32(*known);
            return;
        }
        NrbfMemberType items;
        if constexpr (NrbfPrimitive<E>)
            items = {NrbfBinaryType::PrimitiveArray, NrbfPrimitiveOf<E>::type};
        else
            items = {NrbfBinaryType::Class, NrbfPrimitiveType::Null, ElementName() + "[]", out.LibraryId()};
        NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
        out.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
        out.I32(id);
        out.String(name);
        out.MemberTypes(MemberNames(), {items, int32, int32});
        out.RememberClass(key, id);
    }

    // The array declares `capacity` elements, so items and padding must add up to it: three items
    // in a capacity of 4 leave one slot to fill. Primitive slots hold bare values and are padded
    // with E{}; record slots are padded with nulls.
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

    // Whether a class name is List<E>, whichever assembly the stream names for E.
    static bool IsListOfE(const std::string& className) {
        if constexpr (NrbfPrimitive<E>) {
            static const std::string written =
                NrbfGenericName(kNrbfListPrefix, {NrbfQualifiedSystemTypeName(NrbfPrimitiveOf<E>::type)});
            if (className == written) return true;  // the usual case, without taking the name apart
        }
        auto arguments = NrbfGenericArguments(className, kNrbfListPrefix);
        return arguments && arguments->size() == 1 && (*arguments)[0] == ElementName();
    }

    // A null value gives an empty vector. If an item fails, the exception leaves the items before
    // it in `field`.
    static void Read(const NrbfValue& value, std::vector<E>& field, NrbfReadContext& context) {
        field.clear();
        if (std::holds_alternative<NrbfNull>(value)) return;
        // The dereference below relies on NrbfMismatch not returning.
        const NrbfObject* target = NrbfTarget(value);
        if (!target || !target->IsClass() || !IsListOfE(target->ClassName()))
            NrbfMismatch("List<" + ElementName() + ">", value);
        const NrbfObject& object = *target;
        const NrbfValue* sizeValue = object.Member("_size");
        const int32_t* size = sizeValue ? std::get_if<int32_t>(sizeValue) : nullptr;
        if (!size || *size < 0) throw SerializationError("list without a valid _size");
        // Returning here means that an empty list may have a null or absent _items.
        if (*size == 0) return;
        const NrbfValue* itemsValue = object.Member("_items");
        const NrbfObject* items = itemsValue ? NrbfTarget(*itemsValue) : nullptr;
        if (!items || !items->IsArray()) throw SerializationError("list without an _items array");
        // Spare capacity is fine: with four slots and a _size of 3, slots 0 to 2 are read and the
        // last is ignored. A _size of 5 would index past the end.
        if (items->values.size() < static_cast<size_t>(*size))
            throw SerializationError("list _size exceeds its _items");
        // Charged before the allocation, and again for each reference to a shared list, since each
        // one makes its own copy.
        context.Spend(static_cast<size_t>(*size));
        field.reserve(static_cast<size_t>(*size));
        for (int32_t i = 0; i < *size; ++i) {
            E item{};
            try {
                NrbfField<E>::Read(items->values[i], item, context);
            } catch (const SerializationError& e) {
                // The index joins the path that outer readers build, so a nested failure says
                // which item it came from.
                throw SerializationError("[" + std::to_string(i) + "]: " + e.what());
            }
            field.push_back(std::move(item));
        }
    }
};

}  // namespace BaseFramework
