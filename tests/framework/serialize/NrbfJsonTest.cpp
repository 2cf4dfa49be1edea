/*
 * Checks the JSON form of serialized streams, mostly by comparing dumped text character for
 * character. The bytes come either from NrbfSerialize on sample records or from NrbfStreamWriter,
 * which the tests drive record by record; NrbfReader parses them and NrbfToJson walks the
 * resulting document. Because the Json alias keeps insertion order, the compared text pins the
 * member order of the stream as well as the values. In the hand-written streams each id, count and
 * type byte must be written in the order the reader takes them. Each test builds its own bytes, so
 * none depends on another.
 */
#include "framework/serialize/NrbfJson.h"

#include <gtest/gtest.h>

#include "framework/serialize/NrbfSerializer.h"
#include "framework/serialize/SerializationError.h"
#include "tests/framework/serialize/SampleRecords.h"

using namespace BaseFramework;
using namespace nrbftest;
using Json = nlohmann::ordered_json;

namespace {

Json Dump(const std::vector<uint8_t>& bytes) {
    return NrbfToJson(NrbfReader::Read(bytes));
}

TEST(NrbfJson, RecordBecomesAnObjectInStreamOrder) {
    SampleRecord record = FixtureRecord();
    record.kinds = std::vector<int32_t>{3, 0, 7, -1, 9};  // capacity 8: the unused slots stay out
    Json json = Dump(NrbfSerialize(record));
    // nlohmann keeps floating numbers as double, so a 32-bit 0.1 that is merely widened would dump
    // as 0.10000000149011612; the text here demands the short form. A dictionary becomes pairs
    // under "$map", which keeps integer keys as numbers and preserves entry order.
    EXPECT_EQ(
        json.dump(),
        R"({"$class":"SampleRecord","count":-123456,"ratio":0.1,"flag":true,)"
        R"("name":"Grüße 世","total":-9223372036854775807,"when":{"$ticks":638448479981234567,"$kind":1},)"
        R"("gold":{"$class":"BigInt","value":"98765432109876543210","isNegative":true,"isNull":false},)"
        R"("pos":{"$class":"Vector3Serializer","isNull":false,"x":22.0,"y":-0.5,"z":-22.0},)"
        R"("hall":{"$class":"Vector3Serializer","isNull":true,"x":0.0,"y":0.0,"z":0.0},)"
        R"("rot":{"$class":"QuaternionSerializer","x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
        R"("kinds":[3,0,7,-1,9],"counts":{"$map":[[3,5],[0,0],[7,-9]]},)"
        R"("note":{"$class":"SampleNote","text":"shared","n":42},"prefsKey":"PVID_SampleRecord"})");
}

TEST(NrbfJson, NullsEmptiesTablesAndPlainArrays) {
    SampleRecord record;
    // An empty map is present, so it must dump as an empty "$map", unlike the list and note left
    // unset here, which dump as null.
    record.counts.emplace();
    Json json = Dump(NrbfSerialize(record));
    EXPECT_TRUE(json["kinds"].is_null());
    EXPECT_TRUE(json["note"].is_null());
    EXPECT_EQ(json["counts"].dump(), R"({"$map":[]})");
    EXPECT_EQ(json["when"].dump(), R"({"$ticks":0,"$kind":0})");

    Json table = Dump(NrbfSerialize(FixtureTable(2)));
    EXPECT_EQ(table.dump(), R"([{"$class":"SampleBean","ID":0,"ATK":"10","Price":"0","x":0.0},)"
                            R"({"$class":"SampleBean","ID":1,"ATK":"20","Price":"100","x":1.25}])");

    // A 2 x 3 rectangular array of bytes nests per rank.
    NrbfStreamWriter w;
    w.Header(1);
    w.Record(NrbfRecordType::BinaryArray);
    w.I32(1);
    w.U8(static_cast<uint8_t>(NrbfArrayKind::Rectangular));
    // Rank 2, then one length per rank: 2 and 3.
    w.I32(2);
    w.I32(2);
    w.I32(3);
    w.U8(static_cast<uint8_t>(NrbfBinaryType::Primitive));
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Byte));
    // The 2 * 3 = 6 values follow with no record bytes between them, the last index running
    // fastest, so 1, 2, 3 fill the first row.
    for (uint8_t b = 1; b <= 6; ++b) w.U8(b);
    w.End();
    EXPECT_EQ(Dump(w.Take()).dump(), "[[1,2,3],[4,5,6]]");
}

TEST(NrbfJson, OutputIsCappedWhenSharedObjectsWouldMultiplyIt) {
    std::vector<uint8_t> bytes = NrbfSerialize(FixtureRecord());
    // One document serves both calls, so the refused dump must leave it usable. An object
    // referenced from several places is written out at each, which is why the size of the stream
    // does not bound the output.
    NrbfDocument document = NrbfReader::Read(bytes);
    EXPECT_THROW(NrbfToJson(document, 20), SerializationError);
    EXPECT_NO_THROW(NrbfToJson(document, 10000));
}

}  // namespace

namespace {

// Describes two of the five members in the stream below, so the typed read must also cope with
// members it has no field for.
struct Untyped {
    static constexpr std::string_view kNrbfClassName = "Untyped";
    int32_t n = 0;
    std::string s;
    template <class M>
    void Describe(M& m) {
        m("n", n)("s", s);
    }
};

// Record kinds that Mono's default settings and our writer do not produce, as other .NET writers
// may: class records without member types (values as records, primitives as MemberPrimitiveTyped),
// string and object arrays, a jagged array, and the Decimal, Char and TimeSpan primitives.
TEST(NrbfJson, RecordKindsWithoutMemberTypesAndOtherArrays) {
    NrbfStreamWriter w;
    w.Header(1);
    int32_t library = w.LibraryId();
    w.Record(NrbfRecordType::ClassWithMembers);
    w.I32(1);
    w.String("Untyped");
    w.I32(5);
    for (const char* name : {"n", "s", "names", "things", "jagged"}) w.String(name);
    w.I32(library);
    // Without member types the record byte is all that tells the reader what a value is, so even a
    // plain integer brings its own type byte.
    w.Record(NrbfRecordType::MemberPrimitiveTyped);
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
    w.I32(7);
    w.Record(NrbfRecordType::BinaryObjectString);
    w.I32(10);
    w.String("text");
    // Forward references: objects 11, 12 and 13 are defined after the root, so they can be
    // resolved only once the later records are read.
    w.Reference(11);
    w.Reference(12);
    w.Reference(13);
    // string[] {"a", null, "text"} where the last is the same object as member s
    w.Record(NrbfRecordType::ArraySingleString);
    w.I32(11);
    w.I32(3);
    w.ObjectString("a");
    w.Null();
    w.Reference(10);
    // object[] {1.5m, 'é', TimeSpan(42), an empty system class, null, null}
    w.Record(NrbfRecordType::ArraySingleObject);
    w.I32(12);
    w.I32(6);
    w.Record(NrbfRecordType::MemberPrimitiveTyped);
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Decimal));
    w.String("1.5");
    w.Record(NrbfRecordType::MemberPrimitiveTyped);
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Char));
    // A Char is stored as bare UTF-8 with no length; the lead byte 0xc3 announces one more byte,
    // and 0xc3 0xa9 is U+00E9.
    w.U8(0xc3);
    w.U8(0xa9);
    w.Record(NrbfRecordType::MemberPrimitiveTyped);
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::TimeSpan));
    w.Raw(int64_t{42});
    w.Record(NrbfRecordType::SystemClassWithMembers);
    w.I32(20);
    w.String("System.Object");
    w.I32(0);
    // One call fills two slots, which with the four elements above makes the declared length of 6.
    w.Nulls(2);
    // int[][] {{5}, null}
    w.Record(NrbfRecordType::BinaryArray);
    w.I32(13);
    w.U8(static_cast<uint8_t>(NrbfArrayKind::Jagged));
    w.I32(1);
    w.I32(2);
    w.U8(static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray));
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
    w.Record(NrbfRecordType::ArraySinglePrimitive);
    w.I32(14);
    w.I32(1);
    w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
    w.I32(5);
    w.Null();
    w.End();

    NrbfDocument document = NrbfReader::Read(w.Take());
    EXPECT_EQ(
        NrbfToJson(document).dump(),
        R"({"$class":"Untyped","n":7,"s":"text","names":["a",null,"text"],)"
        R"("things":["1.5","é",{"$timespan":42},{"$class":"System.Object"},null,null],"jagged":[[5],null]})");

    // The typed mapping reads primitives that arrive as MemberPrimitiveTyped records as well.
    Untyped read;
    NrbfReadContext context;
    NrbfReadClassRecord(document.root(), read, context);
    EXPECT_EQ(read.n, 7);
    EXPECT_EQ(read.s, "text");
}

}  // namespace
