#pragma once
// The three walks over a record's member description: collecting member names and types, writing
// member values, and reading members back by name. A record's Describe is called with each of
// them, so writing and reading cannot drift apart.

#include <string>
#include <string_view>
#include <vector>

#include "framework/serialize/NrbfDictionaryField.h"
#include "framework/serialize/NrbfField.h"
#include "framework/serialize/NrbfListField.h"

namespace BaseFramework {

class NrbfTypeCollector {
  public:
    explicit NrbfTypeCollector(NrbfStreamWriter& out) : out_(out) {}
    template <class F>
    NrbfTypeCollector& operator()(std::string_view name, F&) {
        names.emplace_back(name);
        types.push_back(NrbfField<F>::Type(out_));
        return *this;
    }
    std::vector<std::string> names;
    std::vector<NrbfMemberType> types;

  private:
    NrbfStreamWriter& out_;
};

class NrbfValueWriter {
  public:
    explicit NrbfValueWriter(NrbfStreamWriter& out) : out_(out) {}
    template <class F>
    NrbfValueWriter& operator()(std::string_view, F& field) {
        NrbfField<F>::Write(out_, field);
        return *this;
    }

  private:
    NrbfStreamWriter& out_;
};

class NrbfMemberReader {
  public:
    NrbfMemberReader(const NrbfObject& object, NrbfReadContext& context)
        : object_(object), context_(context) {}
    template <class F>
    NrbfMemberReader& operator()(std::string_view name, F& field) {
        const NrbfValue* value = object_.Member(name, next_);
        if (!value) return *this;  // absent: keep the default
        try {
            NrbfField<F>::Read(*value, field, context_);
        } catch (const SerializationError& e) {
            throw SerializationError(object_.ClassName() + "." + std::string(name) + ": " + e.what());
        }
        return *this;
    }

  private:
    const NrbfObject& object_;
    NrbfReadContext& context_;
    size_t next_ = 0;
};

struct NrbfMemberList {
    std::vector<std::string> names;
    std::vector<NrbfMemberType> types;
};

class NrbfNameCollector {
  public:
    template <class F>
    NrbfNameCollector& operator()(std::string_view name, F&) {
        names.emplace_back(name);
        return *this;
    }
    std::vector<std::string> names;
};

template <NrbfRecord T>
void NrbfWriteClassRecord(NrbfStreamWriter& out, const T& value, int32_t id) {
    // The walks only read the fields; Describe takes a mutable object because reading shares it.
    T& fields = const_cast<T&>(value);
    std::string_view name = NrbfSchema<T>::className;
    // A class's member names are the same for every value, so its key is made once.
    static const std::string key = [&] {
        NrbfNameCollector names;
        NrbfSchema<T>::Describe(names, fields);
        return NrbfStreamWriter::ClassKey(name, names.names);
    }();
    // Our library's record comes before the first class record that names it (nested class
    // members name it too, and take the same id).
    int32_t library = out.LibraryId();
    if (auto known = out.KnownClass(key)) {
        out.Record(NrbfRecordType::ClassWithId);
        out.I32(id);
        out.I32(*known);
    } else {
        out.Record(NrbfRecordType::ClassWithMembersAndTypes);
        out.I32(id);
        out.String(name);
        if (out.libraryName() == kNrbfLibraryName) {
            // The member types under our usual library name, made once; the library is the only
            // one a stream of ours declares, so every class member names it.
            static const NrbfMemberList usual = [&] {
                NrbfStreamWriter scratch(kNrbfLibraryName);
                NrbfTypeCollector collector(scratch);
                NrbfSchema<T>::Describe(collector, fields);
                return NrbfMemberList{std::move(collector.names), std::move(collector.types)};
            }();
            out.MemberTypes(usual.names, usual.types, library);
        } else {
            NrbfTypeCollector collector(out);
            NrbfSchema<T>::Describe(collector, fields);
            out.MemberTypes(collector.names, collector.types);
        }
        out.I32(library);
        out.RememberClass(key, id);
    }
    NrbfValueWriter writer(out);
    NrbfSchema<T>::Describe(writer, fields);
}

template <NrbfRecord T>
void NrbfReadClassRecord(const NrbfObject& object, T& value, NrbfReadContext& context) {
    NrbfMemberReader reader(object, context);
    NrbfSchema<T>::Describe(reader, value);
}

}  // namespace BaseFramework
