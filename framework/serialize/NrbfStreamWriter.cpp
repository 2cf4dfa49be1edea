/*
 * Appends NRBF records to one growing byte buffer and keeps the state they share: the last id
 * given out, the library id, the classes already described and the queue of postponed objects. A
 * stream is made by calling Header, writing the root, draining the queue with WriteDeferred, then
 * End and Take. Bytes already written are not revised, so the library record has to be complete
 * before a record that uses its id is begun.
 */
#include "framework/serialize/NrbfStreamWriter.h"

#include <string>

#include "framework/serialize/SerializationError.h"

namespace BaseFramework {

namespace {
// A record of the game's takes a few hundred bytes: one allocation instead of a run of doublings.
constexpr size_t kFirstCapacity = 512;
}  // namespace

NrbfStreamWriter::NrbfStreamWriter(std::string_view libraryName) : libraryName_(libraryName) {
    out_.reserve(kFirstCapacity);
}

void NrbfStreamWriter::String(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The byte length goes out seven bits at a time, lowest first, with the high bit set while
    // more follow: 300 becomes 0xAC 0x02. Testing at the end of the loop lets an empty text still
    // write its single zero byte.
    do {
        uint8_t b = length & 0x7f;
        length >>= 7;
        U8(length ? (b | 0x80) : b);
    } while (length);
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfStreamWriter::DateTime(const NrbfDateTime& value) {
    // Checked before anything is appended, so a refused value adds no bytes; zero and kMaxTicks
    // themselves pass.
    if (value.ticks < 0 || value.ticks > NrbfDateTime::kMaxTicks)
        throw SerializationError("NRBF: a date-time of " + std::to_string(value.ticks) +
                                 " ticks is outside the .NET range");
    Raw(value.ToRaw());
}

void NrbfStreamWriter::MemberTypes(const std::vector<std::string>& names,
                                   const std::vector<NrbfMemberType>& types) {
    WriteMemberTypes(names, types, nullptr);
}

void NrbfStreamWriter::MemberTypes(const std::vector<std::string>& names,
                                   const std::vector<NrbfMemberType>& types, int32_t libraryId) {
    WriteMemberTypes(names, types, &libraryId);
}

// Writes columns, not member by member: the count, all names, all type bytes, then the extra data
// of those types that have some. The count comes from `names` alone, so `types` must hold one
// entry per name in the same order.
void NrbfStreamWriter::WriteMemberTypes(const std::vector<std::string>& names,
                                        const std::vector<NrbfMemberType>& types, const int32_t* libraryId) {
    I32(static_cast<int32_t>(names.size()));
    for (const auto& name : names) String(name);
    for (const auto& type : types) U8(static_cast<uint8_t>(type.binaryType));
    for (const auto& type : types) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(type.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                String(type.className);
                break;
            case NrbfBinaryType::Class:
                String(type.className);
                I32(libraryId ? *libraryId : type.libraryId);
                break;
            default:
                break;
        }
    }
}

// Takes no id itself, so `rootId` must equal the one the root gets later; on a fresh writer the
// first NextId gives 1.
void NrbfStreamWriter::Header(int32_t rootId) {
    Record(NrbfRecordType::SerializedStreamHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
}

void NrbfStreamWriter::Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        // The count fits one byte here: 255 nulls take two bytes in all, while 256 need the
        // five-byte form below.
        Record(NrbfRecordType::ObjectNullMultiple256);
        U8(static_cast<uint8_t>(count));
    } else {
        Record(NrbfRecordType::ObjectNullMultiple);
        I32(count);
    }
}

int32_t NrbfStreamWriter::LibraryId() {
    if (libraryId_) return *libraryId_;
    // Drawn from the counter objects use, so the number depends on timing: it is 2 if only the
    // root has taken an id.
    libraryId_ = NextId();
    Record(NrbfRecordType::BinaryLibrary);
    I32(*libraryId_);
    String(libraryName_);
    return *libraryId_;
}

std::string NrbfStreamWriter::ClassKey(std::string_view name, const std::vector<std::string>& members) {
    std::string key(name);
    for (const auto& member : members) {
        // The separator keeps member lists apart that would otherwise join to the same text, such
        // as "AB", "C" and "A", "BC".
        key += '\0';
        key += member;
    }
    return key;
}

std::optional<int32_t> NrbfStreamWriter::KnownClass(std::string_view name,
                                                    const std::vector<std::string>& members) const {
    return KnownClass(ClassKey(name, members));
}

void NrbfStreamWriter::RememberClass(std::string_view name, const std::vector<std::string>& members,
                                     int32_t id) {
    RememberClass(ClassKey(name, members), id);
}

std::optional<int32_t> NrbfStreamWriter::KnownClass(std::string_view key) const {
    for (const auto& [known, id] : classes_) {
        if (known == key) return id;
    }
    return std::nullopt;
}

void NrbfStreamWriter::RememberClass(std::string_view key, int32_t id) {
    // The first id remembered for a key stays; a repeat is ignored.
    if (!KnownClass(key)) classes_.emplace_back(key, id);
}

void NrbfStreamWriter::WriteDeferred() {
    // Writes may defer more; the list grows while it is walked, so it is indexed, not iterated.
    while (nextDeferred_ < deferred_.size()) {
        // Copied out, because `write` may call Defer, and growth of the vector would leave a
        // reference into it dangling.
        Deferred next = deferred_[nextDeferred_++];
        next.write(*this, next.object, next.id);
    }
    deferred_.clear();
    nextDeferred_ = 0;
}

}  // namespace BaseFramework
