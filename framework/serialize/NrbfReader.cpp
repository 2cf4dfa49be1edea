/*
 * Parses a binary .NET object stream into a document of linked objects, and throws with a byte
 * position at the first thing it can't accept. One forward pass reads the header and then records
 * up to the end marker; class members and array elements may hold further records, so reading is
 * recursive. References to ids are kept as unresolved links, because they may point forward, and
 * are joined to their objects once the pass is over. A last walk from the root rejects cycles and
 * excessive depth. Counts, string sizes and nesting are checked against the caller's limits along
 * the way, and class declarations are shared through a per-thread cache.
 */
#include "framework/serialize/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Utf8.h"
#include "framework/serialize/NrbfClassCache.h"
#include "framework/serialize/NrbfIdTable.h"
#include "framework/serialize/SerializationError.h"

namespace BaseFramework {
namespace {
constexpr int kMaxRank = 32;  // .NET's own limit for array ranks
// decimal.MaxValue; .NET's reader refuses a Decimal text past it.
constexpr std::string_view kDecimalMax = "79228162514264337593543950335";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Why a Decimal's text is not one .NET would read back, or empty when it is: an optional sign,
// digits with an optional fraction, and a magnitude no larger than decimal.MaxValue (a fraction
// that rounds the largest value up overflows too).
std::string DecimalFault(std::string_view text) {
    // The scan takes the longest run of digits on each side of the point and must end at the end
    // of the text. An exponent therefore stops it early: \"1e5\" is not a number here.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    std::string_view whole = text.substr(intStart, i - intStart);
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        size_t fracStart = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        fraction = text.substr(fracStart, i - fracStart);
    }
    // One side of the point may be empty, so \"5.\" and \".5\" pass, while \".\" or a lone sign
    // does not.
    if (i != text.size() || (whole.empty() && fraction.empty())) return "is not a number";
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    // Leading zeros are gone by now, so a longer text is a larger number, and for equal lengths
    // the order of the characters is the order of the values.
    bool above =
        whole.size() > kDecimalMax.size() || (whole.size() == kDecimalMax.size() && whole > kDecimalMax);
    // With the whole part at the maximum, \".4\" still rounds down to it, while \".5\" would round
    // up past it.
    bool roundsAbove = whole == kDecimalMax && !fraction.empty() && fraction.front() >= '5';
    if (above || roundsAbove) return "is past the largest decimal";
    return {};
}
}  // namespace

// Holds the state of one pass: a position that moves forward, the running totals, the document
// under construction and the id tables. An instance serves one Run, which moves the document out.
class NrbfReader::Parser {
  public:
    Parser(std::span<const uint8_t> bytes, const NrbfLimits& limits) : data_(bytes), limits_(limits) {}

    NrbfDocument Run() {
        ReadHeader();
        while (true) {
            // Kept from before the type byte, so that an error points at the record and not past
            // it.
            size_t at = pos_;
            uint8_t type = U8();
            // Bytes after the end marker are not looked at, and streamBytes_ counts up to and
            // including the marker.
            if (type == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) Fail(DescribeMisplaced(type, "at the top level"), at);
            ReadObjectRecord(static_cast<NrbfRecordType>(type), 0);
        }
        // Must come before CheckGraph, which follows link targets and would miss the children
        // behind unresolved links.
        ResolveLinks();
        doc_.streamBytes_ = pos_;
        // Looked up only now, as the header names the root before any object has been read.
        NrbfObject* const* root = byId_.Find(doc_.rootId_);
        if (!root) Fail("root object id " + std::to_string(doc_.rootId_) + " is not in the stream");
        doc_.root_ = *root;
        std::vector<int> heights(doc_.objects_.size(), kUnvisited);
        CheckGraph(**root, 1, heights);
        return std::move(doc_);
    }

  private:
    // errors
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }
    [[noreturn]] static void Fail(const std::string& what, size_t at) {
        throw SerializationError("NRBF: " + what + " (byte " + std::to_string(at) + ")");
    }

    // These are the ten record types that ReadObjectRecord's switch handles; a type added to one
    // must be added to the other.
    static bool IsObjectRecord(uint8_t type) {
        return (type >= 1 && type <= 7) || (type >= 15 && type <= 17);
    }

    static std::string DescribeMisplaced(uint8_t type, const char* where) {
        // Tested before the range check below, since these two types also lie above 17 and would
        // be called unknown.
        if (type == static_cast<uint8_t>(NrbfRecordType::MethodCall) ||
            type == static_cast<uint8_t>(NrbfRecordType::MethodReturn))
            return "remoting method records are not supported";
        if (type > 17) return "unknown record type " + std::to_string(type);
        return "record type " + std::to_string(type) + " cannot stand " + where;
    }

    // primitives
    void Need(size_t n) const {
        // pos_ never passes the end, so the subtraction can't wrap, whereas pos_ + n could for a
        // huge n.
        if (data_.size() - pos_ < n) Fail("stream truncated: " + std::to_string(n) + " more bytes needed");
    }
    size_t Left() const { return data_.size() - pos_; }
    uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    // Copies the bytes out because a value can start at any offset and need not be aligned for T.
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, data_.data() + pos_, sizeof(T));  // the format and our targets are little-endian
        pos_ += sizeof(T);
        return value;
    }
    int32_t I32() { return Raw<int32_t>(); }
    // Reads a signed count and refuses negatives, so callers can cast the result to size_t. Zero
    // is allowed.
    int32_t Count(const char* what) {
        size_t at = pos_;
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what + " " + std::to_string(n), at);
        return n;
    }

    // The length comes first, seven bits to a byte with the lowest bits first, and a set high bit
    // means another byte follows. For example 0xAC 0x02 gives 44 + (2 << 7) = 300.
    std::string String() {
        size_t at = pos_;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            // Four bytes supply 28 bits, so the fifth may add three more, up to 0x7fffffff. The
            // test also refuses a continuation bit there, which ends the loop at five bytes.
            if (i == 4 && b > 0x07) Fail("bad string length prefix", at);
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > limits_.maxStringBytes)
            Fail("string of " + std::to_string(length) + " bytes exceeds the cap", at);
        // Stored with a cached declaration, so that a later stream read under a smaller string cap
        // doesn't skip the check above.
        longestString_ = std::max<size_t>(longestString_, length);
        Need(length);
        // Checked in place, before anything is copied; pos_ still marks the start of the text, so
        // adding the bad offset gives the exact byte.
        std::string_view bytes(reinterpret_cast<const char*>(data_.data() + pos_), length);
        // .NET's decoder throws on a bad sequence; replacing it would save back another text.
        if (size_t bad = engine::utf8InvalidAt(bytes); bad != std::string_view::npos)
            Fail("invalid UTF-8 in a string", pos_ + bad);
        pos_ += length;
        return std::string(bytes);
    }

    // Reads a bare value whose type is already known, from a class declaration, an array header or
    // the byte before it.
    NrbfValue Primitive(uint8_t typeByte) {
        if (!NrbfIsInlinePrimitive(typeByte)) Fail("bad primitive type " + std::to_string(typeByte));
        switch (static_cast<NrbfPrimitiveType>(typeByte)) {
            case NrbfPrimitiveType::Boolean:
                // Any byte other than zero counts as true.
                return U8() != 0;
            case NrbfPrimitiveType::Byte:
                return Raw<uint8_t>();
            case NrbfPrimitiveType::SByte:
                return Raw<int8_t>();
            case NrbfPrimitiveType::Int16:
                return Raw<int16_t>();
            case NrbfPrimitiveType::UInt16:
                return Raw<uint16_t>();
            case NrbfPrimitiveType::Int32:
                return Raw<int32_t>();
            case NrbfPrimitiveType::UInt32:
                return Raw<uint32_t>();
            case NrbfPrimitiveType::Int64:
                return Raw<int64_t>();
            case NrbfPrimitiveType::UInt64:
                return Raw<uint64_t>();
            case NrbfPrimitiveType::Single:
                return Raw<float>();
            case NrbfPrimitiveType::Double:
                return Raw<double>();
            case NrbfPrimitiveType::TimeSpan:
                return NrbfTimeSpan{Raw<int64_t>()};
            case NrbfPrimitiveType::DateTime: {
                size_t at = pos_;
                NrbfDateTime value = NrbfDateTime::FromRaw(Raw<uint64_t>());
                if (value.ticks > NrbfDateTime::kMaxTicks)
                    Fail("date-time of " + std::to_string(value.ticks) +
                             " ticks is past the largest date-time",
                         at);
                return value;
            }
            case NrbfPrimitiveType::Char:
                return Char();
            case NrbfPrimitiveType::Decimal: {
                // The value holds a pointer to text owned by the document, so the entries of
                // decimals_ must keep their addresses as more are added and when the document is
                // moved. The message quotes at most 40 characters, as the text may be very long.
                size_t at = pos_;
                std::string text = String();
                if (std::string fault = DecimalFault(text); !fault.empty())
                    Fail("decimal '" + text.substr(0, 40) + "' " + fault, at);
                doc_.decimals_.push_back(std::move(text));
                return NrbfDecimal{&doc_.decimals_.back()};
            }
            default:
                break;
        }
        Fail("bad primitive type " + std::to_string(typeByte));
    }

    // One UTF-16 unit written as UTF-8, as BinaryWriter.Write(char) does: a lone surrogate or a
    // code point past U+FFFF cannot be one, and .NET's reader refuses both.
    NrbfChar Char() {
        size_t at = pos_;
        uint8_t lead = U8();
        if (lead < 0x80) return NrbfChar{lead};
        // 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1 could only start overlong forms, and
        // leads above 0xf4 lie past the last code point.
        if (lead < 0xc2 || lead > 0xf4) Fail("bad UTF-8 in a char", at);
        size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        // The lead byte is already consumed, so one byte fewer is needed, although the view below
        // starts at the lead.
        Need(length - 1);
        std::string_view bytes(reinterpret_cast<const char*>(data_.data() + at), length);
        // U+D800 to U+DFFF would be encoded as 0xed followed by 0xa0 to 0xbf. Testing this before
        // the general check gives the more precise message.
        if (lead == 0xed && static_cast<uint8_t>(bytes[1]) >= 0xa0 &&
            (static_cast<uint8_t>(bytes[1]) & 0xc0) == 0x80)
            Fail("a char holds a lone surrogate", at);
        if (engine::utf8SequenceLength(bytes, 0) != length) Fail("bad UTF-8 in a char", at);
        // Comes after the validity check, so a malformed four-byte sequence is reported as bad
        // UTF-8 and a well-formed one as too large.
        if (length == 4) Fail("a char cannot hold a code point past U+FFFF", at);
        pos_ = at + length;
        // The shift leaves the lead's payload bits: 0x1f for two bytes, 0x0f for three. For E2 82
        // AC the lead gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
        char32_t cp = lead & (0x3f >> (length - 1));
        for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<uint8_t>(bytes[i]) & 0x3f);
        return NrbfChar{cp};
    }

    // records
    void ReadHeader() {
        if (data_.empty()) Fail("empty stream", 0);
        if (U8() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader))
            Fail("stream does not start with a serialization header", 0);
        doc_.rootId_ = I32();
        I32();  // header id
        int32_t major = I32();
        int32_t minor = I32();
        // Only version 1.0 is accepted.
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }

    void ReadLibrary() {
        size_t at = pos_;
        int32_t id = I32();
        std::string name = String();
        if (!doc_.libraries_.emplace(id, std::move(name)).second)
            Fail("library id " + std::to_string(id) + " declared twice", at);
    }

    // Unlike object references, library ids can't point forward: the library record must come
    // before the declaration that names it.
    void CheckLibrary(int32_t id, size_t at) const {
        if (!doc_.libraries_.count(id)) Fail("unknown library id " + std::to_string(id), at);
    }

    // Registers the object before its values are read, so an id is taken even while its own
    // members are being parsed. A value may thus refer back to its container; CheckGraph deals
    // with such cycles later.
    NrbfObject& NewObject(NrbfObject::Kind kind, int32_t id, size_t at) {
        if (++records_ > limits_.maxRecords) Fail("too many records", at);
        // Callers hold this reference, and byId_ this pointer, while nested records add more
        // objects, so objects_ must not move its elements when it grows.
        NrbfObject& ref = doc_.objects_.emplace_back();
        ref.kind = kind;
        ref.id = id;
        // The position in objects_, which CheckGraph uses to find the object's height.
        ref.index = static_cast<uint32_t>(doc_.objects_.size() - 1);
        if (!byId_.Insert(id, &ref)) Fail("object id " + std::to_string(id) + " defined twice", at);
        return ref;
    }

    // Charges n values against the cap for the whole stream, before they are allocated. elements_
    // never exceeds the cap, so the subtraction can't wrap: with a cap of 100 and 90 used, 10 more
    // pass and 11 fail.
    void Budget(size_t n, size_t at) {
        if (n > limits_.maxElements - elements_)
            Fail("too many values: " + std::to_string(n) + " more exceed the cap", at);
        elements_ += n;
    }

    NrbfObject& ReadObjectRecord(NrbfRecordType type, int depth) {
        // Top-level records start at 0 and each nested value adds one. The check bounds the
        // recursion, and with it the use of the call stack.
        if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
        switch (type) {
            case NrbfRecordType::ClassWithId:
                return ReadClassWithId(depth);
            case NrbfRecordType::SystemClassWithMembers:
                return ReadClass(false, false, depth);
            case NrbfRecordType::ClassWithMembers:
                return ReadClass(false, true, depth);
            case NrbfRecordType::SystemClassWithMembersAndTypes:
                return ReadClass(true, false, depth);
            case NrbfRecordType::ClassWithMembersAndTypes:
                return ReadClass(true, true, depth);
            case NrbfRecordType::BinaryObjectString: {
                size_t at = pos_;
                int32_t id = I32();
                std::string text = String();
                NrbfObject& object = NewObject(NrbfObject::Kind::String, id, at);
                object.text = std::move(text);
                return object;
            }
            case NrbfRecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case NrbfRecordType::ArraySinglePrimitive:
                return ReadArraySinglePrimitive();
            case NrbfRecordType::ArraySingleObject:
                return ReadArraySingle(NrbfBinaryType::Object, depth);
            case NrbfRecordType::ArraySingleString:
                return ReadArraySingle(NrbfBinaryType::String, depth);
            default:
                break;
        }
        // Both callers test IsObjectRecord first; this keeps the function from ending without a
        // result if the two ever disagree.
        Fail(DescribeMisplaced(static_cast<uint8_t>(type), "here"));
    }

    // Reads what follows a type code: a primitive code, a class name, or a class name with a
    // library id. The other kinds have nothing more in the stream.
    NrbfMemberType ReadTypeExtra(uint8_t binaryType, size_t at) {
        if (binaryType > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray))
            Fail("bad member type " + std::to_string(binaryType), at);
        NrbfMemberType type;
        type.binaryType = static_cast<NrbfBinaryType>(binaryType);
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: {
                size_t p = pos_;
                uint8_t primitive = U8();
                if (!NrbfIsInlinePrimitive(primitive))
                    Fail("bad primitive type " + std::to_string(primitive), p);
                type.primitive = static_cast<NrbfPrimitiveType>(primitive);
                break;
            }
            case NrbfBinaryType::SystemClass:
                type.className = String();
                break;
            case NrbfBinaryType::Class: {
                type.className = String();
                size_t p = pos_;
                type.libraryId = I32();
                CheckLibrary(type.libraryId, p);
                break;
            }
            default:
                break;
        }
        return type;
    }

    // A declaration seen before, if the stream's library ids hold for it; pos_ is past it then.
    std::shared_ptr<const NrbfClassInfo> KnownDeclaration(bool typed, bool hasLibrary) {
        // The cache outlives a single stream, so a match on the bytes is not enough: the string
        // cap and the library ids are checked against this stream. A null result sends ReadClass
        // through the full parse, which then reports any fault at its proper byte.
        const NrbfClassCache::Entry* known =
            NrbfClassCache::ForThisThread().Find(data_.subspan(pos_), typed, hasLibrary);
        if (!known || known->longestString > limits_.maxStringBytes) return nullptr;
        const NrbfClassInfo& info = *known->info;
        for (const NrbfMemberType& type : info.memberTypes) {
            if (type.binaryType == NrbfBinaryType::Class && !doc_.libraries_.count(type.libraryId))
                return nullptr;
        }
        if (info.libraryId && !doc_.libraries_.count(*info.libraryId)) return nullptr;
        // Charged after the checks, because the full parse charges the same members itself and a
        // fallback would otherwise count them twice. The stored offset puts an error at the member
        // count, as the full parse does.
        Budget(info.memberNames.size(), pos_ + known->countOffset);
        pos_ += known->bytes.size();
        return known->info;
    }

    NrbfObject& ReadClass(bool typed, bool hasLibrary, int depth) {
        size_t at = pos_;
        int32_t id = I32();
        if (std::shared_ptr<const NrbfClassInfo> known = KnownDeclaration(typed, hasLibrary)) {
            // Entered before the values are read, since a nested member may be another object of
            // this class that refers to this id for its declaration.
            if (!metadata_.Insert(id, known)) Fail("object id " + std::to_string(id) + " defined twice", at);
            return ReadClassValues(id, std::move(known), depth, at);
        }
        // Starts after the object id, which differs from object to object; including it would keep
        // equal declarations from matching in the cache.
        size_t start = pos_;
        longestString_ = 0;
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = String();
        size_t countAt = pos_;
        int32_t count = Count("member count");
        // Every member name takes at least one byte, so this also caps the allocations below.
        if (static_cast<size_t>(count) > Left()) Fail("member count exceeds the stream", countAt);
        Budget(static_cast<size_t>(count), countAt);
        info->memberNames.reserve(count);
        // Records have a handful of members: comparing each new name with the earlier ones is
        // quicker than building a hash set, which only long (hostile) lists need.
        constexpr int32_t kPairwise = 32;
        // Holds views into memberNames, which is sound because the reserve above keeps the strings
        // from moving as names are added.
        std::unordered_set<std::string_view> seen;
        for (int32_t i = 0; i < count; ++i) {
            size_t nameAt = pos_;
            info->memberNames.push_back(String());
            const std::string& name = info->memberNames.back();
            bool twice = false;
            if (count <= kPairwise)
                twice = std::find(info->memberNames.begin(), info->memberNames.end() - 1, name) !=
                        info->memberNames.end() - 1;
            else
                twice = !seen.insert(name).second;
            // Two values under one name would be read differently by different readers.
            if (twice) Fail("class '" + info->name + "' has two members named '" + name + "'", nameAt);
        }
        if (typed) {
            Need(static_cast<size_t>(count));
            // All the type codes come first and the extra data follows in the same order, so two
            // positions advance together: kindsAt + i for the code, pos_ for its extra data. A
            // string member and then an Int32 one are stored as codes 1 and 0, followed by the
            // single byte 8 for Int32.
            size_t kindsAt = pos_;
            pos_ += count;
            info->memberTypes.reserve(count);
            for (int32_t i = 0; i < count; ++i)
                info->memberTypes.push_back(ReadTypeExtra(data_[kindsAt + i], pos_));
        }
        if (hasLibrary) {
            size_t p = pos_;
            info->libraryId = I32();
            CheckLibrary(*info->libraryId, p);
        }
        // Reached only when the whole declaration has been accepted, so a faulty one is never
        // cached. From here on the info is shared with other objects and later documents and must
        // not change.
        NrbfClassCache::ForThisThread().Keep(
            {typed, hasLibrary, std::vector<uint8_t>(data_.begin() + start, data_.begin() + pos_),
             countAt - start, longestString_, info});
        if (!metadata_.Insert(id, info)) Fail("object id " + std::to_string(id) + " defined twice", at);
        return ReadClassValues(id, std::move(info), depth, at);
    }

    // Repeats an earlier class with new values. The declaration must already have been read, and
    // metadataId must be the id of the record that carried it, because objects read here don't
    // enter metadata_.
    NrbfObject& ReadClassWithId(int depth) {
        size_t at = pos_;
        int32_t id = I32();
        int32_t metadataId = I32();
        const std::shared_ptr<const NrbfClassInfo>* found = metadata_.Find(metadataId);
        if (!found) Fail("class metadata id " + std::to_string(metadataId) + " is unknown", at);
        // Charged for each object, as sharing the declaration doesn't share the values.
        Budget((*found)->memberNames.size(), at);
        return ReadClassValues(id, *found, depth, at);
    }

    NrbfObject& ReadClassValues(int32_t id, std::shared_ptr<const NrbfClassInfo> info, int depth, size_t at) {
        NrbfObject& object = NewObject(NrbfObject::Kind::Class, id, at);
        object.classInfo = info;
        size_t count = info->memberNames.size();
        // Each member takes at least one byte, so no more values than the bytes left can follow; a
        // large shared declaration near the end of a stream doesn't cause a large allocation.
        object.values.reserve(std::min(count, Left()));
        for (size_t i = 0; i < count; ++i) {
            // Members declared as primitives are stored bare, with no record byte. Without
            // declared types, every member is a record that says what it is.
            if (!info->memberTypes.empty() && info->memberTypes[i].binaryType == NrbfBinaryType::Primitive) {
                object.values.push_back(Primitive(static_cast<uint8_t>(info->memberTypes[i].primitive)));
                continue;
            }
            size_t runAt = pos_;
            int32_t nullRun = 0;
            NrbfValue value = ReadValueRecord(depth + 1, &nullRun);
            // Each member needs its own value, so even a run of one is refused here.
            if (nullRun) Fail("a run of nulls cannot be a member value", runAt);
            object.values.push_back(value);
        }
        return object;
    }

    // A record that stands for one value: a member value or an array element. Null runs are
    // returned through `nullRun` (0 when the record was something else).
    NrbfValue ReadValueRecord(int depth, int32_t* nullRun) {
        // A library record may stand in front of a value without being one, so the loop goes on to
        // the record after it.
        while (true) {
            size_t at = pos_;
            uint8_t type = U8();
            switch (static_cast<NrbfRecordType>(type)) {
                case NrbfRecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case NrbfRecordType::MemberPrimitiveTyped:
                    return Primitive(U8());
                case NrbfRecordType::MemberReference:
                    // The target stays null until ResolveLinks, as the object may come later in
                    // the stream.
                    return NrbfLink{I32(), nullptr};
                case NrbfRecordType::ObjectNull:
                    return NrbfNull{};
                case NrbfRecordType::ObjectNullMultiple256:
                    *nullRun = U8();
                    // Zero must not get through: callers take a run of 0 to mean an ordinary value
                    // and would add one null.
                    if (*nullRun == 0) Fail("empty run of nulls", at);
                    return NrbfNull{};
                case NrbfRecordType::ObjectNullMultiple:
                    *nullRun = Count("null count");
                    if (*nullRun == 0) Fail("empty run of nulls", at);
                    return NrbfNull{};
                default:
                    break;
            }
            if (!IsObjectRecord(type)) Fail(DescribeMisplaced(type, "as a value"), at);
            NrbfObject& object = ReadObjectRecord(static_cast<NrbfRecordType>(type), depth);
            // The object was read in place, so its link is complete and ResolveLinks skips it.
            return NrbfLink{object.id, &object};
        }
    }

    void ReadElements(NrbfObject& array, size_t count, int depth) {
        // The count may rightly exceed the bytes left, as five bytes can stand for a run of 1000
        // nulls. The reserve is therefore only a bounded first guess, and the vector grows if
        // needed.
        array.values.reserve(std::min(count, Left()));
        while (array.values.size() < count) {
            size_t at = pos_;
            int32_t nullRun = 0;
            NrbfValue value = ReadValueRecord(depth + 1, &nullRun);
            if (!nullRun) {
                array.values.push_back(value);
                continue;
            }
            // The loop condition keeps the size below the count, so this can't wrap. With ten
            // elements and eight read, a run of 2 fits and a run of 3 fails.
            if (static_cast<size_t>(nullRun) > count - array.values.size())
                Fail("run of nulls overruns the array", at);
            array.values.insert(array.values.end(), static_cast<size_t>(nullRun), NrbfNull{});
        }
    }

    NrbfObject& ReadArraySinglePrimitive() {
        size_t at = pos_;
        int32_t id = I32();
        int32_t length = Count("array length");
        size_t typeAt = pos_;
        uint8_t primitive = U8();
        if (!NrbfIsInlinePrimitive(primitive))
            Fail("bad primitive type " + std::to_string(primitive), typeAt);
        // Gives the least number of bytes an element can take, and at least 1 so that the division
        // is valid. With ten bytes left, an array of four-byte values may have two elements;
        // dividing also avoids the overflow that multiplying the length could cause.
        int size = std::max(1, NrbfPrimitiveSize(static_cast<NrbfPrimitiveType>(primitive)));
        if (static_cast<size_t>(length) > Left() / size) Fail("array length exceeds the stream", at);
        Budget(static_cast<size_t>(length), at);
        NrbfObject& array = NewObject(NrbfObject::Kind::Array, id, at);
        array.array.lengths = {length};
        array.array.elementType.binaryType = NrbfBinaryType::Primitive;
        array.array.elementType.primitive = static_cast<NrbfPrimitiveType>(primitive);
        array.values.reserve(length);
        for (int32_t i = 0; i < length; ++i) array.values.push_back(Primitive(primitive));
        return array;
    }

    // The object and string forms differ only in the element type they record. The length isn't
    // compared with the bytes left, because runs of nulls make long arrays short in the stream.
    NrbfObject& ReadArraySingle(NrbfBinaryType elementType, int depth) {
        size_t at = pos_;
        int32_t id = I32();
        int32_t length = Count("array length");
        Budget(static_cast<size_t>(length), at);
        NrbfObject& array = NewObject(NrbfObject::Kind::Array, id, at);
        array.array.lengths = {length};
        array.array.elementType.binaryType = elementType;
        ReadElements(array, static_cast<size_t>(length), depth);
        return array;
    }

    NrbfObject& ReadBinaryArray(int depth) {
        size_t at = pos_;
        int32_t id = I32();
        uint8_t kind = U8();
        if (kind > static_cast<uint8_t>(NrbfArrayKind::RectangularOffset))
            Fail("bad array kind " + std::to_string(kind), at);
        size_t rankAt = pos_;
        int32_t rank = I32();
        if (rank < 1 || rank > kMaxRank) Fail("bad array rank " + std::to_string(rank), rankAt);
        NrbfArrayInfo info;
        info.kind = static_cast<NrbfArrayKind>(kind);
        // Becomes the number of elements over all ranks. With a cap of 100, lengths 50 and 50 stop
        // at 101, which Budget then refuses; a zero length in any rank makes the total 0, and it
        // stays 0.
        size_t total = 1;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t length = Count("array length");
            info.lengths.push_back(length);
            // Stop the product at the cap so it cannot overflow.
            total = length == 0 ? 0 : std::min(total * static_cast<size_t>(length), limits_.maxElements + 1);
        }
        // Kinds from SingleOffset upwards store one lower bound for each rank after the lengths.
        if (kind >= static_cast<uint8_t>(NrbfArrayKind::SingleOffset)) {
            for (int32_t i = 0; i < rank; ++i) info.lowerBounds.push_back(I32());
        }
        size_t typeAt = pos_;
        info.elementType = ReadTypeExtra(U8(), typeAt);
        Budget(total, at);
        NrbfObject& array = NewObject(NrbfObject::Kind::Array, id, at);
        array.array = std::move(info);
        // Elements are kept as one flat list in stream order even for several ranks; the lengths
        // in the array's info hold the shape.
        if (array.array.elementType.binaryType != NrbfBinaryType::Primitive) {
            ReadElements(array, total, depth);
            return array;
        }
        uint8_t primitive = static_cast<uint8_t>(array.array.elementType.primitive);
        int size = std::max(1, NrbfPrimitiveSize(array.array.elementType.primitive));
        if (total > Left() / size) Fail("array length exceeds the stream", at);
        array.values.reserve(total);
        for (size_t i = 0; i < total; ++i) array.values.push_back(Primitive(primitive));
        return array;
    }

    // after reading
    void ResolveLinks() {
        // An unknown id is reported at the end of the data, as links don't remember where they
        // were read.
        for (auto& object : doc_.objects_) {
            for (auto& value : object.values) {
                auto* link = std::get_if<NrbfLink>(&value);
                if (!link || link->target) continue;
                NrbfObject* const* found = byId_.Find(link->id);
                if (!found)
                    Fail("reference to undefined object id " + std::to_string(link->id), data_.size());
                link->target = *found;
            }
        }
    }

    // Depth-first walk that rejects cycles and chains longer than the depth cap. Heights are
    // remembered so that shared objects are walked once.
    // Heights by object index: kUnvisited, kOnPath while the walk is below the object, then its height.
    static constexpr int kUnvisited = 0;
    static constexpr int kOnPath = -1;
    // Returns the number of levels from this object down, 1 for an object without children.
    // `depth` is the level at which it was reached, the root being 1.
    int CheckGraph(const NrbfObject& object, int depth, std::vector<int>& heights) const {
        if (depth > limits_.maxDepth)
            Fail("object graph deeper than " + std::to_string(limits_.maxDepth), data_.size());
        int& slot = heights[object.index];
        if (slot != kUnvisited) {
            if (slot == kOnPath)
                Fail("cyclic reference through object id " + std::to_string(object.id), data_.size());
            // A shared object isn't walked again, so its known height stands in for the levels
            // below. With a cap of 10, height 3 reached at depth 8 ends at level 10 and passes;
            // height 4 ends at 11 and fails.
            if (depth + slot - 1 > limits_.maxDepth)
                Fail("object graph deeper than " + std::to_string(limits_.maxDepth), data_.size());
            return slot;
        }
        // Marks the object until its children are done; meeting the mark again below means that
        // the path has come back to it.
        slot = kOnPath;
        int height = 1;
        for (const auto& value : object.values) {
            if (const NrbfObject* child = NrbfTarget(value))
                height = std::max(height, 1 + CheckGraph(*child, depth + 1, heights));
        }
        heights[object.index] = height;
        return height;
    }

    // A view of the caller's bytes, which, like the limits, must outlive the parser.
    std::span<const uint8_t> data_;
    const NrbfLimits& limits_;
    size_t pos_ = 0;
    size_t elements_ = 0;
    size_t records_ = 0;
    size_t longestString_ = 0;  // within the declaration being read
    NrbfDocument doc_;
    NrbfIdTable<NrbfObject*> byId_;
    // Kept apart from byId_ because it holds just the records that carry a declaration.
    NrbfIdTable<std::shared_ptr<const NrbfClassInfo>> metadata_;
};

// Uses a new parser for each call. Strings are copied into the document, so the bytes need to last
// only until this returns.
NrbfDocument NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfLimits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace BaseFramework
