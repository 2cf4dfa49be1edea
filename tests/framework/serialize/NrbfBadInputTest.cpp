// Damaged and hostile streams: each must end in a SerializationError that names the fault, never
// in a crash, an out-of-bounds read or an unbounded allocation (the sanitizer build checks the
// last two).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "framework/serialize/NrbfJson.h"
#include "framework/serialize/NrbfSerializer.h"
#include "tests/framework/serialize/SampleRecords.h"

using namespace BaseFramework;
using namespace nrbftest;
using ::testing::HasSubstr;

namespace {

using Body = std::function<void(NrbfStreamWriter&)>;

// Wraps the records written by `body` in a header and an end marker. With the default root id, a
// body has to define object 1 to be a complete stream, so a case meant to fail for another reason
// gives its main object that id. Passing false for `end` leaves the marker off, which a reader
// sees as a cut stream.
std::vector<uint8_t> Stream(const Body& body, int32_t rootId = 1, bool end = true) {
    NrbfStreamWriter w;
    w.Header(rootId);
    body(w);
    if (end) w.End();
    return w.Take();
}

// A member declared as Object takes its value as a record of its own, so one Node class can hold a
// reference, a null, a typed primitive or another object.
constexpr NrbfMemberType kObject = {NrbfBinaryType::Object};

// A user class record header (values follow).
void Class(NrbfStreamWriter& w, int32_t id, std::string_view name, const std::vector<std::string>& names,
           const std::vector<NrbfMemberType>& types) {
    // Taken before the record begins, so that anything this call might write stays outside the
    // class record, although the id itself goes last.
    int32_t library = w.LibraryId();
    w.Record(NrbfRecordType::ClassWithMembersAndTypes);
    w.I32(id);
    w.String(name);
    w.MemberTypes(names, types);
    w.I32(library);
}

// A one-member "Node" object; the first (id 1) declares the class, the others reuse it.
void Node(NrbfStreamWriter& w, int32_t id) {
    if (id == 1) {
        Class(w, 1, "Node", {"next"}, {kObject});
        return;
    }
    w.Record(NrbfRecordType::ClassWithId);
    w.I32(id);
    // Points back to the class declared by object 1, so Node(w, 1) has to come earlier in the same
    // stream. The value of "next" is left to the caller in both branches.
    w.I32(1);
}

// Returns the message of a failed read. A read that succeeds gives "(no error)", which matches no
// expected text and so shows up in the test output. Only SerializationError is caught; another
// exception type passes through and fails the test.
std::string ReadError(const std::vector<uint8_t>& bytes) {
    try {
        NrbfReader::Read(bytes);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "(no error)";
}

struct BadStream {
    const char* name;
    std::vector<uint8_t> bytes;
    // A fragment of the message, so that a case need not repeat the common prefix or the byte
    // position.
    const char* error;
};

std::vector<BadStream> BadStreams() {
    // Gives the bytes directly, for faults in the header that Stream would always write correctly.
    auto raw = [](std::initializer_list<uint8_t> bytes) { return std::vector<uint8_t>(bytes); };
    // Claims INT32_MAX elements and supplies none, so the reader has to refuse before it
    // allocates. A primitive array can be measured against the bytes left, since each element
    // takes some. For objects and strings that is no bound, because one short null run can stand
    // for many elements; there a cap on values applies.
    auto huge = [](NrbfRecordType type) {
        return Stream([type](NrbfStreamWriter& w) {
            w.Record(type);
            w.I32(1);
            w.I32(INT32_MAX);
            if (type == NrbfRecordType::ArraySinglePrimitive)
                w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
        });
    };
    // Rank and lengths are separate arguments, so a case can claim rank 33 without giving any
    // lengths. The case with 65536 by 65536 elements has a product of 2^32, which would wrap to 0
    // in 32-bit arithmetic and look like an empty array.
    auto binaryArray = [](uint8_t kind, std::vector<int32_t> lengths, int32_t rank) {
        return Stream([=](NrbfStreamWriter& w) {
            w.Record(NrbfRecordType::BinaryArray);
            w.I32(1);
            w.U8(kind);
            w.I32(rank);
            for (int32_t length : lengths) w.I32(length);
            w.U8(static_cast<uint8_t>(NrbfBinaryType::Object));
        });
    };
    // The prefix carries seven bits per byte, lowest first, with the high bit meaning that more
    // follow. So e8 07 is 104 + 7 * 128 = 1000, far more than the one letter written here. Four ff
    // bytes and 07 make 2^31 - 1, a valid length that the cap refuses; with 0f as the last byte
    // the value no longer fits a signed 32-bit integer.
    auto stringWithLength = [](std::initializer_list<uint8_t> prefix) {
        return Stream([=](NrbfStreamWriter& w) {
            w.Record(NrbfRecordType::BinaryObjectString);
            w.I32(1);
            for (uint8_t b : prefix) w.U8(b);
            w.U8('a');
        });
    };
    // A "Node" whose one member is a typed primitive given as raw bytes.
    auto typed = [](NrbfPrimitiveType type, std::vector<uint8_t> bytes) {
        return Stream([=](NrbfStreamWriter& w) {
            Node(w, 1);
            w.Record(NrbfRecordType::MemberPrimitiveTyped);
            w.U8(static_cast<uint8_t>(type));
            for (uint8_t b : bytes) w.U8(b);
        });
    };
    // Decimals travel as text, so out-of-range values can be written as they are. The largest is
    // 2^96 - 1, ending in 335: the text ending in 336 is one past it, and 335.5 is refused because
    // rounding would carry it over.
    auto decimal = [](std::string text) {
        return Stream([=](NrbfStreamWriter& w) {
            Node(w, 1);
            w.Record(NrbfRecordType::MemberPrimitiveTyped);
            w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Decimal));
            w.String(text);
        });
    };
    auto dateTime = [](int64_t ticks) {
        return Stream([=](NrbfStreamWriter& w) {
            Class(w, 1, "A", {"when"}, {{NrbfBinaryType::Primitive, NrbfPrimitiveType::DateTime}});
            w.Raw(NrbfDateTime{ticks, NrbfDateTimeKind::Utc}.ToRaw());  // past what the writer allows
        });
    };
    // The order of the table does not matter, as each entry is a stream of its own. In the version
    // case the header is written out by hand: one type byte and two four-byte ids, then the major
    // version 2 and the minor version 0.
    return {
        {"empty input", {}, "empty stream"},
        {"no header", raw({11}), "does not start with a serialization header"},
        {"format version 2.0", raw({0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0, 11}),
         "unsupported format version 2.0"},
        {"truncated header", raw({0, 1, 0}), "stream truncated"},
        {"no end marker", Stream([](NrbfStreamWriter& w) { w.ObjectString("x"); }, 1, false),
         "stream truncated"},
        {"method call", Stream([](NrbfStreamWriter& w) { w.U8(21); }),
         "remoting method records are not supported"},
        {"method return as a value", Stream([](NrbfStreamWriter& w) {
             // Puts the record where a member value is expected, so the refusal is tested there as
             // well as at the top level.
             Node(w, 1);
             w.U8(22);
         }),
         "remoting method records are not supported"},
        {"unknown record", Stream([](NrbfStreamWriter& w) { w.U8(99); }), "unknown record type 99"},
        {"reference at the top level", Stream([](NrbfStreamWriter& w) { w.Reference(1); }),
         "cannot stand at the top level"},
        {"second header", Stream([](NrbfStreamWriter& w) { w.Header(1); }),
         "record type 0 cannot stand at the top level"},
        {"library declared twice", Stream([](NrbfStreamWriter& w) {
             // Both declarations are identical, which shows that repeating the id is enough to be
             // refused, even with the same name.
             for (int i = 0; i < 2; ++i) {
                 w.Record(NrbfRecordType::BinaryLibrary);
                 w.I32(2);
                 w.String("L");
             }
         }),
         "library id 2 declared twice"},
        {"unknown library", Stream([](NrbfStreamWriter& w) {
             // Written out by hand because Class() would use the writer's own library id. The
             // class has no members, so the undeclared id 5 is the only fault.
             w.Record(NrbfRecordType::ClassWithMembersAndTypes);
             w.I32(1);
             w.String("A");
             w.MemberTypes({}, {});
             w.I32(5);
         }),
         "unknown library id 5"},
        {"string length past 32 bits", stringWithLength({0xff, 0xff, 0xff, 0xff, 0x0f}),
         "bad string length prefix"},
        {"string longer than the cap", stringWithLength({0xff, 0xff, 0xff, 0xff, 0x07}), "exceeds the cap"},
        {"string longer than the stream", stringWithLength({0xe8, 0x07}), "stream truncated"},
        {"primitive array longer than the stream", huge(NrbfRecordType::ArraySinglePrimitive),
         "array length exceeds the stream"},
        {"object array past the value cap", huge(NrbfRecordType::ArraySingleObject), "too many values"},
        {"string array past the value cap", huge(NrbfRecordType::ArraySingleString), "too many values"},
        {"array rank 0", binaryArray(0, {}, 0), "bad array rank 0"},
        {"array rank 33", binaryArray(2, {}, 33), "bad array rank 33"},
        {"negative array length", binaryArray(0, {-1}, 1), "negative array length -1"},
        {"rectangular array past the value cap", binaryArray(2, {65536, 65536}, 2), "too many values"},
        {"bad array kind", binaryArray(6, {1}, 1), "bad array kind 6"},
        {"negative member count", Stream([](NrbfStreamWriter& w) {
             w.Record(NrbfRecordType::SystemClassWithMembers);
             w.I32(1);
             w.String("A");
             w.I32(-3);
         }),
         "negative member count -3"},
        {"member count past the stream", Stream([](NrbfStreamWriter& w) {
             // Each member name needs at least its length byte, so a count larger than the bytes
             // left cannot be true and is refused before names are stored.
             w.Record(NrbfRecordType::SystemClassWithMembers);
             w.I32(1);
             w.String("A");
             w.I32(INT32_MAX);
         }),
         "member count exceeds the stream"},
        {"bad member type",
         Stream([](NrbfStreamWriter& w) { Class(w, 1, "A", {"a"}, {{static_cast<NrbfBinaryType>(8)}}); }),
         "bad member type 8"},
        {"bad primitive member type", Stream([](NrbfStreamWriter& w) {
             // The format assigns no primitive type to 4.
             Class(w, 1, "A", {"a"}, {{NrbfBinaryType::Primitive, static_cast<NrbfPrimitiveType>(4)}});
         }),
         "bad primitive type 4"},
        {"string as a typed primitive", Stream([](NrbfStreamWriter& w) {
             // 18 is a known type, but a string value has its own record and is not accepted in
             // this one.
             Node(w, 1);
             w.Record(NrbfRecordType::MemberPrimitiveTyped);
             w.U8(static_cast<uint8_t>(NrbfPrimitiveType::String));
         }),
         "bad primitive type 18"},
        {"bad UTF-8 char", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             w.Record(NrbfRecordType::MemberPrimitiveTyped);
             w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Char));
             // No UTF-8 sequence starts with ff. The cases that follow are subtler: ed a0 80 would
             // be the surrogate U+D800, f0 9f 98 80 is U+1F600 and needs two UTF-16 units, and e0
             // 80 af spells '/' in three bytes instead of one.
             w.U8(0xff);
         }),
         "bad UTF-8 in a char"},
        {"lone surrogate char", typed(NrbfPrimitiveType::Char, {0xed, 0xa0, 0x80}), "lone surrogate"},
        {"char past U+FFFF", typed(NrbfPrimitiveType::Char, {0xf0, 0x9f, 0x98, 0x80}), "past U+FFFF"},
        {"overlong char", typed(NrbfPrimitiveType::Char, {0xe0, 0x80, 0xaf}), "bad UTF-8 in a char"},
        {"invalid UTF-8 in a string", Stream([](NrbfStreamWriter& w) { w.ObjectString("abcdefgh\xc3("); }),
         "invalid UTF-8 in a string (byte 31)"},
        {"surrogate in a string", Stream([](NrbfStreamWriter& w) { w.ObjectString("\xed\xa0\x80"); }),
         "invalid UTF-8 in a string"},
        {"date-time past the largest", dateTime(NrbfDateTime::kMaxTicks + 1), "past the largest date-time"},
        {"decimal past the largest", decimal("79228162514264337593543950336"), "past the largest decimal"},
        {"decimal rounding past the largest", decimal("79228162514264337593543950335.5"),
         "past the largest decimal"},
        {"decimal that is no number", decimal("1e5"), "is not a number"},
        {"two members of one name", Stream([](NrbfStreamWriter& w) {
             NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
             // Both members get a type and a value, so the repeated name is the only thing wrong.
             Class(w, 1, "A", {"gold", "gold"}, {int32, int32});
             w.I32(1);
             w.I32(2);
         }),
         "class 'A' has two members named 'gold'"},
        {"null run as a member", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             // A member has room for one value, so a run of two has nowhere to put the second.
             w.Nulls(2);
         }),
         "a run of nulls cannot be a member value"},
        {"null run past the array", Stream([](NrbfStreamWriter& w) {
             w.Record(NrbfRecordType::ArraySingleObject);
             w.I32(1);
             w.I32(2);
             // Three nulls for an array of two: the run has to be checked against the free slots
             // before it is applied.
             w.Nulls(3);
         }),
         "run of nulls overruns the array"},
        {"empty null run", Stream([](NrbfStreamWriter& w) {
             w.Record(NrbfRecordType::ArraySingleObject);
             w.I32(1);
             w.I32(2);
             w.Record(NrbfRecordType::ObjectNullMultiple256);
             // A run of zero would fill no slot, so the reader would consume records without
             // getting further in the array.
             w.U8(0);
         }),
         "empty run of nulls"},
        {"inline nesting too deep", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             // Each Node is written as the "next" value of the one before, giving 99 objects
             // nested inline. This is the depth of the records themselves, met while the stream is
             // being parsed.
             for (int32_t k = 2; k < 100; ++k) Node(w, -k);
             w.Null();
         }),
         "objects nested deeper than 64"},
        {"reference chain too deep", Stream([](NrbfStreamWriter& w) {
             // Here each Node stands at the top level and merely refers to the next, so no record
             // is nested, yet following the links goes 100 objects deep. That is why this limit is
             // separate and has its own message.
             for (int32_t k = 1; k < 100; ++k) {
                 Node(w, k);
                 w.Reference(k + 1);
             }
             Node(w, 100);
             w.Null();
         }),
         "object graph deeper than 64"},
        {"object referencing itself", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             w.Reference(1);
         }),
         "cyclic reference"},
        {"two objects in a cycle", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             // Object 2 is not defined yet, which is allowed by itself; the cycle closes only with
             // the reference back to 1.
             w.Reference(2);
             Node(w, 2);
             w.Reference(1);
         }),
         "cyclic reference"},
        {"dangling reference", Stream([](NrbfStreamWriter& w) {
             Node(w, 1);
             // Since references may point forward, an undefined id can be told from a later one
             // only after the whole stream has been seen.
             w.Reference(42);
         }),
         "reference to undefined object id 42"},
        {"duplicate object id", Stream([](NrbfStreamWriter& w) {
             // Objects of different kinds share one set of ids, so a string cannot reuse the id of
             // a class instance. The string record is written field by field in order to choose
             // its id.
             Node(w, 1);
             w.Null();
             w.Record(NrbfRecordType::BinaryObjectString);
             w.I32(1);
             w.String("again");
         }),
         "object id 1 defined twice"},
        {"unknown class metadata", Stream([](NrbfStreamWriter& w) {
             w.Record(NrbfRecordType::ClassWithId);
             w.I32(1);
             // Nothing in this stream declares object 7, so there is no member list by which to
             // read the values.
             w.I32(7);
         }),
         "class metadata id 7 is unknown"},
        {"root not in the stream", Stream([](NrbfStreamWriter& w) { w.ObjectString("x"); }, 9),
         "root object id 9 is not in the stream"},
    };
}

TEST(NrbfBadInput, EachFaultIsReportedByName) {
    for (const BadStream& c : BadStreams()) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(ReadError(c.bytes), HasSubstr(c.error));
    }
}

// The largest values .NET writes are still read.
TEST(NrbfBadInput, LargestDateTimeDecimalAndCharAreRead) {
    auto decimal = Stream([](NrbfStreamWriter& w) {
        Node(w, 1);
        w.Record(NrbfRecordType::MemberPrimitiveTyped);
        w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Decimal));
        // The fraction .4 rounds back to the largest value, so this is accepted where .5 is not.
        // The text is kept as written, fraction and sign included.
        w.String("-79228162514264337593543950335.4");
    });
    EXPECT_EQ(*std::get<NrbfDecimal>(NrbfReader::Read(decimal).root().values[0]).text,
              "-79228162514264337593543950335.4");
    auto when = Stream([](NrbfStreamWriter& w) {
        Class(w, 1, "A", {"when"}, {{NrbfBinaryType::Primitive, NrbfPrimitiveType::DateTime}});
        // The largest tick count passes the writer's own check, so no raw value is needed as in
        // the failing case, which is one tick higher.
        w.DateTime({NrbfDateTime::kMaxTicks, NrbfDateTimeKind::Local});
    });
    EXPECT_EQ(std::get<NrbfDateTime>(NrbfReader::Read(when).root().values[0]).ticks, NrbfDateTime::kMaxTicks);
    auto lastChar = Stream([](NrbfStreamWriter& w) {
        Node(w, 1);
        w.Record(NrbfRecordType::MemberPrimitiveTyped);
        w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Char));
        // U+FFFF, the last code point that fits a single UTF-16 unit.
        for (uint8_t b : {0xef, 0xbf, 0xbf}) w.U8(b);
    });
    EXPECT_EQ(std::get<NrbfChar>(NrbfReader::Read(lastChar).root().values[0]).codePoint, U'\uffff');
}

// Levels of two references each to the next level: 2^24 paths through a few hundred bytes. The
// dump must give up early instead of writing every path out.
TEST(NrbfBadInput, ChainOfSharedLevelsCannotExpandTheDump) {
    constexpr int32_t kLevels = 24;
    auto bytes = Stream([](NrbfStreamWriter& w) {
        for (int32_t level = 1; level <= kLevels; ++level) {
            w.Record(NrbfRecordType::ArraySingleObject);
            w.I32(level);
            w.I32(2);
            w.Reference(level + 1);
            w.Reference(level + 1);
        }
        w.Record(NrbfRecordType::BinaryObjectString);
        w.I32(kLevels + 1);
        w.String("leaf");
    });
    // A level takes 19 bytes: type, id and length make 9, and two references take 5 each. With 24
    // levels, a 17-byte header, the 10-byte leaf and the end marker that is 484.
    ASSERT_LT(bytes.size(), 600u);
    NrbfDocument document = NrbfReader::Read(bytes);
    EXPECT_EQ(document.streamBytes(), bytes.size());
    // Reading has succeeded because a shared object is kept once; the growth comes with the JSON,
    // which has to write it out at each place it is used.
    EXPECT_THROW(NrbfToJson(document), SerializationError);
    // A short chain of the same shape is dumped in full.
    auto shortChain = Stream([](NrbfStreamWriter& w) {
        // Three levels give 2^3 = 8 copies of the leaf, as the expected text shows.
        for (int32_t level = 1; level <= 3; ++level) {
            w.Record(NrbfRecordType::ArraySingleObject);
            w.I32(level);
            w.I32(2);
            w.Reference(level + 1);
            w.Reference(level + 1);
        }
        w.Record(NrbfRecordType::BinaryObjectString);
        w.I32(4);
        w.String("leaf");
    });
    EXPECT_EQ(NrbfToJson(NrbfReader::Read(shortChain)).dump(),
              R"([[["leaf","leaf"],["leaf","leaf"]],[["leaf","leaf"],["leaf","leaf"]]])");
}

TEST(NrbfBadInput, ErrorsSayWhereInTheStream) {
    auto bytes = Stream([](NrbfStreamWriter& w) { w.U8(99); });
    // The header fills bytes 0 to 16, so the first record type is at 17. The same count explains
    // byte 31 in the table of bad streams: 17 for the header, 1 for the type, 4 for the id, 1 for
    // the length and 8 good letters.
    EXPECT_THAT(ReadError(bytes), HasSubstr("(byte 17)"));
}

// What the writer makes, cut short anywhere or with any byte changed, fails cleanly or reads.
TEST(NrbfBadInput, TruncationsAndByteFlipsNeverEscapeAsOtherFailures) {
    for (const auto& bytes : {NrbfSerialize(FixtureRecord()), NrbfSerialize(FixtureTable(3))}) {
        // Stops one short of the full size. The end marker comes last, so even a cut of a single
        // byte has to be refused.
        for (size_t length = 0; length < bytes.size(); ++length) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_THROW(NrbfReader::Read(cut), SerializationError) << "length " << length;
        }
        for (size_t at = 0; at < bytes.size(); ++at) {
            // Each byte is overwritten with four values in turn, which can turn lengths negative,
            // prefixes longer or types into others. A value equal to the byte already there leaves
            // the stream intact, which is one reason why success is allowed.
            for (uint8_t value : {0x00, 0x07, 0x80, 0xff}) {
                std::vector<uint8_t> changed = bytes;
                changed[at] = value;
                try {
                    // Mapping is tried too, because a changed stream may still parse and fail only
                    // when its objects are matched to the record. Either step may throw
                    // SerializationError; another exception type ends the test as a failure.
                    NrbfDocument document = NrbfReader::Read(changed);
                    (void)NrbfFromDocument<SampleRecord>(document);
                } catch (const SerializationError&) {
                }
            }
        }
    }
}

// Records that share class names with the sample classes but not their member types.
struct WideBean {
    static constexpr std::string_view kNrbfClassName = "SampleBean";
    // The sample table stores ID as Int32. The class name matches, so the check reaches the
    // member, where the value must be refused and not silently widened.
    int64_t ID = 0;
    template <class M>
    void Describe(M& m) {
        m("ID", ID);
    }
};

struct RecordWithBigIntPos {
    static constexpr std::string_view kNrbfClassName = "SampleRecord";
    // The sample stream has a Vector3Serializer object under this name.
    BigInt pos;
    template <class M>
    void Describe(M& m) {
        m("pos", pos);
    }
};

struct RecordWithMapKinds {
    static constexpr std::string_view kNrbfClassName = "SampleRecord";
    // The sample stream has a list under this name.
    std::map<int32_t, int32_t> kinds;
    template <class M>
    void Describe(M& m) {
        m("kinds", kinds);
    }
};

template <class T>
std::string MappingError(const std::vector<uint8_t>& bytes, size_t budget = NrbfReadContext::kDefaultBudget) {
    // Reads and then maps, returning the message of whichever step fails. The budget limits what
    // the mapping may copy out of the document, so a tiny one forces that error on otherwise good
    // input.
    try {
        NrbfDocument document = NrbfReader::Read(bytes);
        (void)NrbfFromDocument<T>(document, budget);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "(no error)";
}

// A List<int> whose _size is `size` over an _items array of four.
std::vector<uint8_t> ListWithSize(int32_t size) {
    return Stream([size](NrbfStreamWriter& w) {
        NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
        w.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
        w.I32(1);
        // Asks the serializer for the class name, so the list passes the type check and the test
        // gets as far as the size.
        w.String(NrbfField<std::vector<int32_t>>::ClassName(w));
        w.MemberTypes({"_items", "_size", "_version"},
                      {{NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32}, int32, int32});
        // The items follow as object 2 after the list. They hold 0, 1, 2, 3, so a size of 4 fits
        // exactly, 5 runs past them and -1 is invalid.
        w.Reference(2);
        w.I32(size);
        w.I32(0);
        w.Record(NrbfRecordType::ArraySinglePrimitive);
        w.I32(2);
        w.I32(4);
        w.U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
        for (int i = 0; i < 4; ++i) w.I32(i);
    });
}

// Makes a stream that a map could not produce: it serializes the pairs 1:10 and 2:20, finds the
// second by its little-endian bytes and changes the key from 2 to 1. Searching for key and value
// together avoids hitting some other 2.
std::vector<uint8_t> DictionaryWithRepeatedKey() {
    std::vector<uint8_t> bytes = NrbfSerialize(std::vector<std::pair<int32_t, int32_t>>{{1, 10}, {2, 20}});
    const uint8_t secondEntry[] = {2, 0, 0, 0, 20, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(secondEntry), std::end(secondEntry));
    // ASSERT_NE cannot be used in a function that returns a value, so the check below keeps the
    // end iterator from being written through.
    EXPECT_NE(at, bytes.end());
    if (at != bytes.end()) *at = 1;
    return bytes;
}

TEST(NrbfBadInput, ObjectsOfAnotherKindAreRefused) {
    auto record = NrbfSerialize(FixtureRecord());
    auto table = NrbfSerialize(FixtureTable(3));
    auto ints = NrbfSerialize(std::vector<int32_t>{1, 2});
    struct Case {
        const char* name;
        std::string error;
        const char* expected;
    };
    // The errors are computed while this list is built; the loop body only compares them.
    for (const Case& c : {
             Case{"record for a row", MappingError<SampleBean>(record),
                  "expected class 'SampleBean', found class 'SampleRecord'"},
             Case{"record for a table", MappingError<std::vector<SampleBean>>(record),
                  "expected List<SampleBean>, found class 'SampleRecord'"},
             Case{"table for a record", MappingError<SampleRecord>(table),
                  "expected class 'SampleRecord', found class 'System.Collections.Generic.List`1"},
             Case{"table for a list of ints", MappingError<std::vector<int32_t>>(table),
                  "expected List<System.Int32>"},
             Case{"list for a dictionary", MappingError<std::map<int32_t, int32_t>>(ints),
                  "expected Dictionary<System.Int32,System.Int32>"},
             Case{"wider member type", MappingError<std::vector<WideBean>>(table),
                  "[0]: SampleBean.ID: expected Int64, found Int32"},
             Case{"nested struct of another class", MappingError<RecordWithBigIntPos>(record),
                  "SampleRecord.pos: expected class 'BigInt', found class 'Vector3Serializer'"},
             Case{"list where a dictionary is declared", MappingError<RecordWithMapKinds>(record),
                  "SampleRecord.kinds: expected Dictionary"},
             Case{"list size past its items", MappingError<std::vector<int32_t>>(ListWithSize(5)),
                  "list _size exceeds its _items"},
             Case{"negative list size", MappingError<std::vector<int32_t>>(ListWithSize(-1)),
                  "list without a valid _size"},
             Case{"repeated dictionary key",
                  MappingError<std::map<int32_t, int32_t>>(DictionaryWithRepeatedKey()),
                  "dictionary has a duplicate key"},
             Case{"copies past the budget", MappingError<SampleRecord>(record, 10),
                  "expands beyond the copy cap"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(c.error, HasSubstr(c.expected));
        // Holds for mapping errors as well as for read errors, and "(no error)" fails it too.
        EXPECT_THAT(c.error, ::testing::StartsWith("NRBF: "));
    }
    // The same shapes are fine when they fit.
    EXPECT_EQ(NrbfDeserialize<std::vector<int32_t>>(ListWithSize(4)), (std::vector<int32_t>{0, 1, 2, 3}));
}

// One string referenced from many rows must not be copied out without a bound.
TEST(NrbfBadInput, SharedStringCannotExpandPastTheCopyBudget) {
    auto bytes = Stream([](NrbfStreamWriter& w) {
        NrbfMemberType int32 = {NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32};
        w.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
        w.I32(1);
        w.String(NrbfField<std::vector<SampleBean>>::ClassName(w));
        w.MemberTypes({"_items", "_size", "_version"}, {{NrbfBinaryType::ObjectArray}, int32, int32});
        w.Reference(2);
        w.I32(1000);
        w.I32(0);
        w.Record(NrbfRecordType::ArraySingleObject);
        w.I32(2);
        w.I32(1000);
        int32_t library = w.LibraryId();
        // The first row is written inside the array and declares only "ATK". The mapping that
        // succeeds below shows that members absent from the stream are accepted.
        w.Record(NrbfRecordType::ClassWithMembersAndTypes);
        w.I32(3);
        w.String("SampleBean");
        w.MemberTypes({"ATK"}, {{NrbfBinaryType::String}});
        w.I32(library);
        w.Record(NrbfRecordType::BinaryObjectString);
        w.I32(4);
        w.String(std::string(100000, 'x'));
        // Starts at 1 because the inline row already fills slot 0. The other 999 slots cost five
        // bytes each, yet each becomes a row with its own copy of the string.
        for (int32_t i = 1; i < 1000; ++i) w.Reference(3);
    });
    NrbfDocument document = NrbfReader::Read(bytes);
    // 1000 rows of 100,000 characters need 100 million, so a budget of 50 million must fail and
    // one of 200 million is enough for the same document.
    EXPECT_THROW(NrbfFromDocument<std::vector<SampleBean>>(document, 50'000'000), SerializationError);
    EXPECT_EQ(NrbfFromDocument<std::vector<SampleBean>>(document, 200'000'000).size(), 1000u);
}

}  // namespace
