#pragma once
// Byte-level MS-NRBF output: primitives, length-prefixed strings, record headers, object ids, the
// library record and the queue of objects that are referenced now and written later at the top
// level (as .NET does for lists, dictionaries, arrays and class instances). The typed writer in
// NrbfMembers.h drives it from a record's member description.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/serialize/NrbfDocument.h"
#include "framework/serialize/NrbfFormat.h"

namespace BaseFramework {

// The library the game's record classes are declared in; the reader accepts any name.
inline constexpr std::string_view kNrbfLibraryName =
    "Blastfield, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class NrbfStreamWriter {
  public:
    // The name is referenced, not copied: it must outlive the writer.
    explicit NrbfStreamWriter(std::string_view libraryName = kNrbfLibraryName);

    // bytes
    void U8(uint8_t value) { out_.push_back(value); }
    void Record(NrbfRecordType type) { U8(static_cast<uint8_t>(type)); }
    void I32(int32_t value) { Raw(value); }
    template <class T>
    requires std::is_arithmetic_v<T>
    void Raw(T value) {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));  // little-endian, as the format
        out_.insert(out_.end(), bytes, bytes + sizeof(T));
    }
    void String(std::string_view text);
    // Past DateTime.MaxValue no .NET reader takes it, so it is refused here too.
    void DateTime(const NrbfDateTime& value);
    void MemberTypes(const std::vector<std::string>& names, const std::vector<NrbfMemberType>& types);
    // The same with every class member's library id taken as `libraryId` (types made once for
    // every stream carry some other stream's id).
    void MemberTypes(const std::vector<std::string>& names, const std::vector<NrbfMemberType>& types,
                     int32_t libraryId);

    // records
    void Header(int32_t rootId);
    void ObjectString(std::string_view text) {
        Record(NrbfRecordType::BinaryObjectString);
        I32(NextId());
        String(text);
    }
    void Reference(int32_t id) {
        Record(NrbfRecordType::MemberReference);
        I32(id);
    }
    void Null() { Record(NrbfRecordType::ObjectNull); }
    // `count` nulls in an array, in the shortest form .NET uses.
    void Nulls(int32_t count);
    void End() { Record(NrbfRecordType::MessageEnd); }

    // ids: one counter, negated for value types as .NET does
    int32_t NextId() { return ++lastId_; }
    int32_t NextValueTypeId() { return -(++lastId_); }
    // The id of our library; the library record is written on first use, so call this before
    // starting a record that needs it.
    int32_t LibraryId();
    std::string_view libraryName() const { return libraryName_; }

    // Class metadata already written under this name and member list, to reuse with ClassWithId.
    std::optional<int32_t> KnownClass(std::string_view name, const std::vector<std::string>& members) const;
    void RememberClass(std::string_view name, const std::vector<std::string>& members, int32_t id);
    // The same by a key made once with ClassKey, for writers that keep it.
    std::optional<int32_t> KnownClass(std::string_view key) const;
    void RememberClass(std::string_view key, int32_t id);
    // The name and members as one text, the key of the two above.
    static std::string ClassKey(std::string_view name, const std::vector<std::string>& members);

    // Objects referenced now and written after the current top-level object, first in first out:
    // `write(out, object, id)` runs later with the object given here, which must stay alive.
    using DeferredWrite = void (*)(NrbfStreamWriter& out, const void* object, int32_t id);
    void Defer(DeferredWrite write, const void* object, int32_t id) {
        deferred_.push_back({write, object, id});
    }
    void WriteDeferred();

    std::vector<uint8_t> Take() { return std::move(out_); }

  private:
    void WriteMemberTypes(const std::vector<std::string>& names, const std::vector<NrbfMemberType>& types,
                          const int32_t* libraryId);

    struct Deferred {
        DeferredWrite write;
        const void* object;
        int32_t id;
    };

    std::vector<uint8_t> out_;
    std::string_view libraryName_;
    int32_t lastId_ = 0;
    std::optional<int32_t> libraryId_;
    // A stream has a handful of classes: a list beats hashing the long keys.
    std::vector<std::pair<std::string, int32_t>> classes_;
    std::vector<Deferred> deferred_;
    size_t nextDeferred_ = 0;
};

}  // namespace BaseFramework
