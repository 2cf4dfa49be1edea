// Our writer's streams read back by our reader: every value kind, null and empty forms, nested
// value types, collections around their growth steps, and the shape details .NET relies on.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "framework/serialize/NrbfSerializer.h"
#include "framework/serialize/SerializeUtil.h"
#include "tests/framework/serialize/SampleRecords.h"

using namespace BaseFramework;
using namespace nrbftest;

// A type owned elsewhere that cannot carry the description members: it specialises the schema.
struct ForeignPoint {
    float a = 0, b = 0;
    bool operator==(const ForeignPoint&) const = default;
};

// Must come before anything that serializes ForeignPoint, since a template may not be specialised
// after it has been instantiated for that type. The qualified name allows the definition from
// outside the namespace.
template <>
struct BaseFramework::NrbfSchema<ForeignPoint> {
    static constexpr std::string_view className = "ForeignPoint";
    // Makes the point a struct in the stream, stored in place where a class would be stored by
    // reference.
    static constexpr bool isValueType = true;
    template <class M>
    static void Describe(M& m, ForeignPoint& p) {
        m("a", p.a)("b", p.b);
    }
};

namespace {

// An aggregate that the tests fill by position, so a field added in the middle shifts each
// initializer after it. A new field also has to be added to Describe and to operator==, or its
// loss would go unnoticed.
struct AllPrimitives {
    static constexpr std::string_view kNrbfClassName = "AllPrimitives";
    bool b = false;
    uint8_t u8 = 0;
    int8_t i8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    NrbfDateTime dt;
    NrbfTimeSpan ts;
    std::string s;
    template <class M>
    void Describe(M& m) {
        m("b", b)("u8", u8)("i8", i8)("i16", i16)("u16", u16)("i32", i32)("u32", u32)("i64", i64)("u64", u64);
        // Continues the member list of the line above; splitting the chain changes nothing in the
        // order.
        m("f", f)("d", d)("dt", dt)("ts", ts)("s", s);
    }
    // Floats compare by bits so that NaN and -0 count.
    bool operator==(const AllPrimitives& o) const {
        return b == o.b && u8 == o.u8 && i8 == o.i8 && i16 == o.i16 && u16 == o.u16 && i32 == o.i32 &&
               u32 == o.u32 && i64 == o.i64 && u64 == o.u64 &&
               std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(o.f) &&
               std::bit_cast<uint64_t>(d) == std::bit_cast<uint64_t>(o.d) && dt == o.dt && ts == o.ts &&
               s == o.s;
    }
};

// Writes and reads a value, with the type T chosen by the argument. If nothing comes back the
// expectation records it and a default T is returned, so the caller's comparison runs without
// touching an empty optional. T must therefore be default constructible.
template <class T>
T RoundTrip(const T& value) {
    std::optional<T> back = NrbfDeserialize<T>(NrbfSerialize(value));
    EXPECT_TRUE(back);
    return back.value_or(T{});
}

TEST(NrbfRoundTrip, EveryPrimitiveKeepsItsValueAtTheExtremes) {
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    AllPrimitives zeros;
    AllPrimitives lows{true,        0,           INT8_MIN,    INT16_MIN,
                       0,           INT32_MIN,   0,           INT64_MIN,
                       0,           F::lowest(), D::lowest(), {0, NrbfDateTimeKind::Local},
                       {INT64_MIN}, ""};
    // The length prefix holds seven bits per byte: two bytes reach 16383, so 20000 characters need
    // a third.
    AllPrimitives highs{true,        UINT8_MAX,
                        INT8_MAX,    INT16_MAX,
                        UINT16_MAX,  INT32_MAX,
                        UINT32_MAX,  INT64_MAX,
                        UINT64_MAX,  F::max(),
                        D::max(),    {NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Utc},
                        {INT64_MAX}, std::string(20000, 'x')};  // a three-byte length prefix
    // The text mixes a three-byte and a four-byte UTF-8 character with ASCII, 12 characters in 17
    // bytes, so a length counted in characters would cut it short.
    AllPrimitives specials{false, 1,
                           -1,    -1,
                           1,     -1,
                           1,     -1,
                           1,     F::quiet_NaN(),
                           -0.0,  {3155378975999999999, NrbfDateTimeKind::Unspecified},
                           {-1},  "\xe4\xb8\x96\xf0\x9f\x98\x80 \"quoted\"\n"};
    specials.f = -F::infinity();
    for (const AllPrimitives& value : {zeros, lows, highs, specials}) {
        EXPECT_EQ(RoundTrip(value), value);
    }
}

TEST(NrbfRoundTrip, RecordWithNestedValueTypesListsMapsAndInheritedKey) {
    SampleRecord record = FixtureRecord();
    EXPECT_EQ(RoundTrip(record), record);
}

TEST(NrbfRoundTrip, NullFlagsAndNullOrEmptyMembersStayApart) {
    struct Case {
        const char* name;
        SampleRecord record;
    };
    SampleRecord nulls;  // no list, no map, no note
    // The last value is the isNull flag. The struct itself is still there, unlike the unset list,
    // map and note, which are null references.
    nulls.gold = {"", false, true};
    nulls.pos = {true, 0, 0, 0};
    // Copied after the flags are set, so the two cases differ just in the three members filled
    // below.
    SampleRecord empties = nulls;
    empties.kinds.emplace();
    empties.counts.emplace();
    empties.note = SampleNote{};
    SampleRecord falseFlags = FixtureRecord();
    falseFlags.gold.isNull = false;
    falseFlags.pos.isNull = false;
    falseFlags.hall = {false, 1, 2, 3};
    for (const Case& c : {Case{"nulls", nulls}, Case{"empties", empties}, Case{"false flags", falseFlags}}) {
        SCOPED_TRACE(c.name);
        SampleRecord back = RoundTrip(c.record);
        EXPECT_EQ(back, c.record);
        // Presence is checked on its own as well, so a failure shows directly which member changed
        // between empty and null.
        EXPECT_EQ(back.kinds.has_value(), c.record.kinds.has_value());
        EXPECT_EQ(back.counts.has_value(), c.record.counts.has_value());
        EXPECT_EQ(back.note.has_value(), c.record.note.has_value());
    }
}

// A value type inside a value type, and value types inside reference-type rows.
struct Placement {
    static constexpr std::string_view kNrbfClassName = "Placement";
    // Marks the type as a struct; PlacementRow has no such line and is written as a reference
    // type.
    static constexpr bool kNrbfValueType = true;
    BigInt hp;
    Vector3Serializer at;
    template <class M>
    void Describe(M& m) {
        m("hp", hp)("at", at);
    }
    bool operator==(const Placement&) const = default;
};

struct PlacementRow {
    static constexpr std::string_view kNrbfClassName = "PlacementRow";
    int32_t id = 0;
    Placement placement;
    QuaternionSerializer rot;
    std::vector<Placement> history;  // value types in a list are written inline in its array
    template <class M>
    void Describe(M& m) {
        m("id", id)("placement", placement)("rot", rot)("history", history);
    }
    bool operator==(const PlacementRow&) const = default;
};

TEST(NrbfRoundTrip, NestedValueTypesInRowsAndLists) {
    std::vector<PlacementRow> rows;
    for (int i = 0; i < 6; ++i) {
        // Each row differs in its flags and numbers. Row 3, for instance, has hp "3000" with both
        // flags set and a position of 3, 0, -3, while row 4 is the one whose position is flagged
        // null.
        PlacementRow row{i,
                         {{std::to_string(i * 1000), i % 2 == 1, i == 3}, {i == 4, 1.0f * i, 0, -1.0f * i}},
                         {0, 0, 0, 1},
                         {}};
        // Row i gets i entries, so the nested lists run from empty to five, past the first
        // capacity of 4.
        for (int k = 0; k < i; ++k)
            row.history.push_back({{std::to_string(k), false, false}, {false, 0, 1.0f * k, 0}});
        rows.push_back(row);
    }
    EXPECT_EQ(RoundTrip(rows), rows);
}

// Uses the specialised schema in both places a type can appear here, as a direct member and as a
// list element.
struct WithForeign {
    static constexpr std::string_view kNrbfClassName = "WithForeign";
    ForeignPoint point;
    std::vector<ForeignPoint> points;
    template <class M>
    void Describe(M& m) {
        m("point", point)("points", points);
    }
    bool operator==(const WithForeign&) const = default;
};

TEST(NrbfRoundTrip, SpecialisedSchemaServesTypesWithoutDescriptionMembers) {
    WithForeign value{{1.5f, -2}, {{0, 1}, {2, 3}}};
    EXPECT_EQ(RoundTrip(value), value);
    NrbfDocument document = NrbfReader::Read(NrbfSerialize(value));
    // Equal values alone would not show which name was written, so the class name is looked up in
    // the parsed stream.
    EXPECT_EQ(NrbfTarget(*document.root().Member("point"))->ClassName(), "ForeignPoint");
}

TEST(NrbfRoundTrip, ListsAcrossCapacitySteps) {
    // The sizes sit on both sides of the capacities 4 and 8, where the number of unused slots
    // drops to zero and jumps up again.
    for (size_t size : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 1000u}) {
        SCOPED_TRACE(size);
        std::vector<int32_t> ints;
        std::vector<SampleBean> rows;
        for (size_t i = 0; i < size; ++i) {
            ints.push_back(static_cast<int32_t>(i * 7) - 3);
            rows.push_back({static_cast<int32_t>(i), "a", "b", 0.5f});
        }
        EXPECT_EQ(RoundTrip(ints), ints);
        EXPECT_EQ(RoundTrip(rows), rows);
        // Doubles add an element that is wider than an int32 and is not an object.
        EXPECT_EQ(RoundTrip(std::vector<double>(size, 0.25)), std::vector<double>(size, 0.25));
    }
}

TEST(NrbfRoundTrip, DictionariesOfEveryContainerKind) {
    for (size_t size : {0u, 1u, 3u, 4u, 100u}) {
        SCOPED_TRACE(size);
        std::map<int32_t, int32_t> sorted;
        std::unordered_map<int64_t, float> hashed;
        std::vector<std::pair<int32_t, int32_t>> ordered;
        for (size_t i = 0; i < size; ++i) {
            // Keys run downwards, for size 3 as 9, 6, 3, so a reader or writer that sorted them
            // would be caught by the vector of pairs below.
            auto k = static_cast<int32_t>(size - i) * 3;
            sorted[k] = -k;
            // The smallest key is 3 * 1000000000, already beyond the int32 range, so a key cut to
            // 32 bits could not compare equal.
            hashed[k * 1000000000LL] = 0.5f * static_cast<float>(k);
            ordered.emplace_back(k, k + 1);
        }
        EXPECT_EQ(RoundTrip(sorted), sorted);
        EXPECT_EQ(RoundTrip(hashed), hashed);
        EXPECT_EQ(RoundTrip(ordered), ordered);  // descending keys come back in the same order
    }
}

TEST(NrbfRoundTrip, CollectionSizesFollowDotNetGrowth) {
    struct Case {
        size_t count;
        int32_t listCapacity;
        int32_t hashSize;
    };
    // List capacity starts at 4 and doubles until the count fits, so 5 gives 8 and 18 gives 32.
    // Hash sizes are primes, each at least twice the one before: 3, 7, 17, 37, 89, 197. The counts
    // 4, 8, 18, 38 and 90 are each one more than such a prime and so force the next.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 4, 3}, Case{3, 4, 3}, Case{4, 4, 7}, Case{5, 8, 7},
                          Case{8, 8, 17}, Case{18, 32, 37}, Case{38, 64, 89}, Case{90, 128, 197}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(NrbfListCapacity(c.count), c.listCapacity);
        EXPECT_EQ(NrbfDictionaryHashSize(c.count), c.hashSize);
    }
}

// Works on the raw bytes, because names are stored in the stream as plain text. The search resumes
// one byte after each hit, so overlapping matches count: "aa" occurs twice in "aaa".
size_t Occurrences(const std::vector<uint8_t>& bytes, std::string_view text) {
    std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string_view::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

TEST(NrbfRoundTrip, StreamHasOneLibraryAndReusesClassMetadata) {
    std::vector<uint8_t> bytes = NrbfSerialize(FixtureRecord());
    // Two member types name Vector3Serializer; only one class record spells out its members.
    EXPECT_EQ(Occurrences(bytes, "Vector3Serializer"), 3u);
    EXPECT_EQ(Occurrences(bytes, kNrbfLibraryName), 1u);
    NrbfDocument document = NrbfReader::Read(bytes);
    ASSERT_EQ(document.libraries().size(), 1u);
    EXPECT_EQ(document.libraries().begin()->second, kNrbfLibraryName);
    EXPECT_EQ(document.rootId(), 1);
    const NrbfObject& root = document.root();
    EXPECT_EQ(root.ClassName(), "SampleRecord");
    // The inherited key comes after the record's own fields.
    EXPECT_EQ(root.classInfo->memberNames.back(), "prefsKey");
    // The second struct was written with ClassWithId, so it shares the first one's metadata.
    const NrbfObject* pos = NrbfTarget(*root.Member("pos"));
    const NrbfObject* hall = NrbfTarget(*root.Member("hall"));
    // Stops here if either member has no target object, since both pointers are dereferenced next.
    ASSERT_TRUE(pos && hall);
    EXPECT_EQ(pos->classInfo, hall->classInfo);
    EXPECT_LT(pos->id, 0);  // value types carry negative ids

    std::vector<uint8_t> table = NrbfSerialize(FixtureTable(5));
    EXPECT_EQ(Occurrences(table, "Price"), 1u);  // five rows, one member list
}

TEST(NrbfRoundTrip, ReaderAcceptsAnyLibraryName) {
    // The second argument replaces the default library name in the stream. The read below is told
    // nothing about it, so it must match the rows without insisting on the default.
    std::vector<uint8_t> bytes = NrbfSerialize(
        FixtureTable(2), "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto table = NrbfDeserialize<std::vector<SampleBean>>(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, FixtureTable(2));
}

TEST(NrbfRoundTrip, SerializeUtilGoesThroughBase64AndEmptyMeansNothingStored) {
    SampleRecord record = FixtureRecord();
    std::string text = SerializeUtil::SerializeToString(record);
    EXPECT_EQ(Base64::Decode(text), SerializeUtil::SerializeToBinary(record));
    // The explicit string_view selects the overload that decodes Base64; a byte vector goes to the
    // one for raw streams. Both are tried with empty input below and must return no value instead
    // of throwing.
    EXPECT_EQ(SerializeUtil::Deserialize<SampleRecord>(std::string_view(text)), record);
    EXPECT_EQ(SerializeUtil::Deserialize<SampleRecord>(std::string_view("")), std::nullopt);
    EXPECT_EQ(SerializeUtil::Deserialize<SampleRecord>(std::vector<uint8_t>{}), std::nullopt);
}

TEST(NrbfRoundTrip, WriterRefusesWhatDotNetCouldNotRead) {
    // A vector of pairs is written as a dictionary and, unlike std::map, can hold a key twice. The
    // two entries for key 1 are not neighbours, so comparing adjacent keys would not find them.
    std::vector<std::pair<int32_t, int32_t>> duplicate = {{1, 2}, {3, 4}, {1, 5}};
    EXPECT_THROW(NrbfSerialize(duplicate), SerializationError);
    // An absent optional is written as null when it is a member, but as the root it leaves no
    // object to write and is refused.
    std::optional<std::vector<int32_t>> none;
    EXPECT_THROW(NrbfSerialize(none), SerializationError);
    AllPrimitives late;
    // One tick past the limit; kMaxTicks itself is accepted, as the highest values in the
    // primitives test show.
    late.dt.ticks = NrbfDateTime::kMaxTicks + 1;
    EXPECT_THROW(NrbfSerialize(late), SerializationError);
}

}  // namespace
