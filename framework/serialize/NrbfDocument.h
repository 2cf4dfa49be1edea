#pragma once
// The tree an MS-NRBF stream reads into. Every object record (class instance, string, array) is an
// NrbfObject owned by the NrbfDocument; member values and array elements are NrbfValues, which are
// either an inline primitive, null, or a link to an object. The reader resolves every link before
// it hands the document out, so `NrbfLink::target` is never null in a returned document, and the
// graph below the root has no cycles (objects may still be shared, e.g. one string referenced by
// two members).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/serialize/NrbfFormat.h"

namespace BaseFramework {

struct NrbfObject;

struct NrbfNull {
    bool operator==(const NrbfNull&) const = default;
};

// A Decimal primitive is written as its text; the text lives in the document.
struct NrbfDecimal {
    const std::string* text = nullptr;
};

struct NrbfLink {
    int32_t id = 0;
    const NrbfObject* target = nullptr;
};

using NrbfValue =
    std::variant<NrbfNull, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
                 float, double, NrbfChar, NrbfDecimal, NrbfDateTime, NrbfTimeSpan, NrbfLink>;

// The type of one member (or of an array's elements) as the stream declares it.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                                  // SystemClass and Class
    int32_t libraryId = 0;                                  // Class
};

// Shared by every object written with ClassWithId against the same metadata.
struct NrbfClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;  // empty for the record kinds without types
    std::optional<int32_t> libraryId;         // none for system classes
};

struct NrbfArrayInfo {
    NrbfArrayKind kind = NrbfArrayKind::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    NrbfMemberType elementType;
};

struct NrbfObject {
    enum class Kind : uint8_t { String, Class, Array };

    Kind kind = Kind::Class;
    int32_t id = 0;
    uint32_t index = 0;  // its place among the document's objects, in stream order
    std::string text;    // String
    std::shared_ptr<const NrbfClassInfo> classInfo;  // Class
    NrbfArrayInfo array;                             // Array
    std::vector<NrbfValue> values;                   // member values or array elements

    bool IsClass() const { return kind == Kind::Class; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    // The class name, or an empty text for strings and arrays.
    const std::string& ClassName() const;
    // The first member of that name, or null when the class has none (or this is no class).
    const NrbfValue* Member(std::string_view name) const;
    // The same, looking first at index `next` and leaving `next` after the member found: reading
    // members in the order they were written finds each at the first look. (Names are unique
    // within a class, so the member found is the first of its name either way.)
    const NrbfValue* Member(std::string_view name, size_t& next) const;
};

class NrbfDocument {
  public:
    NrbfDocument() = default;
    NrbfDocument(NrbfDocument&&) = default;
    NrbfDocument& operator=(NrbfDocument&&) = default;
    NrbfDocument(const NrbfDocument&) = delete;
    NrbfDocument& operator=(const NrbfDocument&) = delete;

    int32_t rootId() const { return rootId_; }
    const NrbfObject& root() const { return *root_; }
    // Library names by id, as the stream declared them.
    const std::map<int32_t, std::string>& libraries() const { return libraries_; }
    size_t objectCount() const { return objects_.size(); }
    // Bytes of the stream the document was read from.
    size_t streamBytes() const { return streamBytes_; }

  private:
    friend class NrbfReader;
    int32_t rootId_ = 0;
    size_t streamBytes_ = 0;
    const NrbfObject* root_ = nullptr;
    std::map<int32_t, std::string> libraries_;
    // A deque keeps every object where it is as more are read, without one allocation each.
    std::deque<NrbfObject> objects_;
    std::deque<std::string> decimals_;
};

// What may be copied out of a document (JSON nodes plus text bytes, or record texts plus
// elements): in proportion to the stream, with a floor for small streams and a fixed cap. Objects
// that are referenced from many places are copied once per reference, so without this a stream of
// a few hundred bytes can stand for millions of copies.
inline size_t NrbfExpansionBudget(size_t streamBytes, size_t cap) {
    constexpr size_t kFloor = size_t{64} << 10;
    // A run of up to 255 nulls takes 2 bytes, the densest form a stream has without sharing.
    constexpr size_t kPerByte = 256;
    if (streamBytes > (cap - kFloor) / kPerByte) return cap;
    return kFloor + kPerByte * streamBytes;
}

// The link's object if the value is a link, else null.
inline const NrbfObject* NrbfTarget(const NrbfValue& value) {
    const auto* link = std::get_if<NrbfLink>(&value);
    return link ? link->target : nullptr;
}

// A short description of what a value holds ("Int32", "null", "class 'BigInt'"), for messages.
std::string NrbfDescribe(const NrbfValue& value);

}  // namespace BaseFramework
