#pragma once
// How each kind of member is written and read: NrbfField<F> for a member of C++ type F gives its
// member type, writes its value where the member stands (inline or as a reference), and maps a
// read value back onto it. Reference kinds (lists, dictionaries, class records) also write their
// object record at the top level (WriteObject), which is how a stream's root is written.
//
// Supported member types: the primitives of NrbfPrimitive.h; std::string (a null string reads as
// empty) and NrbfText (keeps a null); records (NrbfSchema.h); std::vector of primitives or records as
// List<T>; std::map and std::unordered_map of primitives, or std::vector<std::pair<K,V>> to keep the entry
// order, as Dictionary<K,V> (NrbfListField.h, NrbfDictionaryField.h); std::optional of any non-primitive of
// these for members that can be null.

#include <optional>
#include <string>
#include <type_traits>

#include "framework/serialize/NrbfDocument.h"
#include "framework/serialize/NrbfPrimitive.h"
#include "framework/serialize/NrbfReadContext.h"
#include "framework/serialize/NrbfSchema.h"
#include "framework/serialize/NrbfStreamWriter.h"
#include "framework/serialize/NrbfText.h"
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
    static NrbfMemberType Type(NrbfStreamWriter&) {
        return {NrbfBinaryType::Primitive, NrbfPrimitiveOf<P>::type};
    }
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

// texts that keep a null (NrbfText.h)
template <>
struct NrbfField<NrbfText> {
    static constexpr bool isReference = false;
    static NrbfMemberType Type(NrbfStreamWriter&) { return {NrbfBinaryType::String}; }
    static void Write(NrbfStreamWriter& out, const NrbfText& value) {
        if (value.isNull())
            out.Null();
        else
            out.ObjectString(value.str());
    }
    static void Read(const NrbfValue& value, NrbfText& field, NrbfReadContext& context) {
        if (std::holds_alternative<NrbfNull>(value)) {
            field = NrbfText::Null();
            return;
        }
        std::string text;
        NrbfField<std::string>::Read(value, text, context);
        field = std::move(text);
    }
};

// Shared by every reference kind: a member is a reference, the object follows later.
template <class F>
struct NrbfReferenceField {
    static constexpr bool isReference = true;
    static void Write(NrbfStreamWriter& out, const F& value) {
        int32_t id = out.NextId();
        out.Reference(id);
        out.Defer([](NrbfStreamWriter& o, const void* v,
                     int32_t i) { NrbfField<F>::WriteObject(o, *static_cast<const F*>(v), i); },
                  &value, id);
    }
};

// records
template <NrbfRecord T>
struct NrbfField<T> {
    static constexpr bool isReference = !NrbfSchema<T>::isValueType;
    static NrbfMemberType Type(NrbfStreamWriter& out) {
        return {NrbfBinaryType::Class, NrbfPrimitiveType::Null, std::string(NrbfSchema<T>::className),
                out.LibraryId()};
    }
    static void Write(NrbfStreamWriter& out, const T& value) {
        if constexpr (NrbfSchema<T>::isValueType)
            NrbfWriteClassRecord(out, value, out.NextValueTypeId());
        else
            NrbfReferenceField<T>::Write(out, value);
    }
    static void WriteObject(NrbfStreamWriter& out, const T& value, int32_t id) {
        NrbfWriteClassRecord(out, value, id);
    }
    // A null (a class member that was never set) reads as a default record.
    static void Read(const NrbfValue& value, T& field, NrbfReadContext& context) {
        if (std::holds_alternative<NrbfNull>(value)) {
            field = T{};
            return;
        }
        std::string_view name = NrbfSchema<T>::className;
        const NrbfObject* object = NrbfTarget(value);
        // The expected name is spelled out only for the message.
        if (!object || !object->IsClass() || object->ClassName() != name)
            NrbfMismatch("class '" + std::string(name) + "'", value);
        NrbfReadClassRecord(*object, field, context);
    }
};

// nullable members
template <class F>
requires(!NrbfPrimitive<F>) struct NrbfField<std::optional<F>> {
    static constexpr bool isReference = NrbfField<F>::isReference;
    static NrbfMemberType Type(NrbfStreamWriter& out) { return NrbfField<F>::Type(out); }
    static void Write(NrbfStreamWriter& out, const std::optional<F>& value) {
        if (value)
            NrbfField<F>::Write(out, *value);
        else
            out.Null();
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

}  // namespace BaseFramework
