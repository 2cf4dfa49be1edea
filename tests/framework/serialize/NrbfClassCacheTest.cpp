// A class declaration read once is taken from the reader's cache when the same bytes come again;
// what depends on the stream around it must still be checked, so a stream fails with the same
// error whether or not its declarations were read before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "framework/serialize/NrbfReader.h"
#include "framework/serialize/NrbfSerializer.h"

using namespace BaseFramework;

namespace {

using Body = std::function<void(NrbfStreamWriter&)>;

// Library `libraryId`, then object 1: class "Box" of our library id `declaredLibrary` with one
// member "inner" of class "Item" of that library, the member null.
std::vector<uint8_t> BoxStream(int32_t libraryId, int32_t declaredLibrary, int32_t objectId = 1) {
    NrbfStreamWriter w;
    w.Header(1);
    w.Record(NrbfRecordType::BinaryLibrary);
    w.I32(libraryId);
    w.String("Lib");
    w.Record(NrbfRecordType::ClassWithMembersAndTypes);
    w.I32(objectId);
    w.String("Box");
    w.MemberTypes({"inner"}, {{NrbfBinaryType::Class, NrbfPrimitiveType::Null, "Item", declaredLibrary}});
    w.I32(declaredLibrary);
    w.Null();
    w.End();
    return w.Take();
}

std::string ReadError(const std::vector<uint8_t>& bytes, const NrbfLimits& limits) {
    try {
        NrbfReader::Read(bytes, limits);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "(no error)";
}

// The error on a thread whose cache has never seen a declaration.
std::string FreshReadError(const std::vector<uint8_t>& bytes, const NrbfLimits& limits) {
    std::string error;
    std::thread([&] { error = ReadError(bytes, limits); }).join();
    return error;
}

struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    NrbfLimits limits;
};

TEST(NrbfClassCache, AKnownDeclarationIsStillCheckedAgainstItsStream) {
    const std::vector<uint8_t> valid = BoxStream(2, 2);
    NrbfLimits tinyStrings;
    tinyStrings.maxStringBytes = 4;  // "inner" is 5 bytes
    NrbfLimits fewValues;
    fewValues.maxElements = 0;
    const std::vector<Case> cases = {
        // The declaration's bytes are the valid stream's, but this stream names its library 3.
        {"library not declared here", BoxStream(3, 2), {}},
        {"a member name past this read's cap", valid, tinyStrings},
        {"values past this read's cap", valid, fewValues},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fresh = FreshReadError(c.stream, c.limits);
        ASSERT_NE(fresh, "(no error)");
        ASSERT_EQ(ReadError(valid, {}), "(no error)");  // the declaration is known on this thread now
        EXPECT_EQ(ReadError(c.stream, c.limits), fresh);
    }
}

TEST(NrbfClassCache, AKnownDeclarationReadsAsTheFirstDid) {
    const std::vector<uint8_t> bytes = BoxStream(2, 2);
    NrbfDocument first = NrbfReader::Read(bytes);
    NrbfDocument again = NrbfReader::Read(bytes);
    const NrbfObject& a = first.root();
    const NrbfObject& b = again.root();
    EXPECT_EQ(b.ClassName(), "Box");
    EXPECT_EQ(a.classInfo->memberNames, b.classInfo->memberNames);
    ASSERT_EQ(b.classInfo->memberTypes.size(), 1u);
    EXPECT_EQ(b.classInfo->memberTypes[0].className, "Item");
    EXPECT_EQ(b.classInfo->memberTypes[0].libraryId, 2);
    EXPECT_EQ(b.classInfo->libraryId, 2);
    ASSERT_EQ(b.values.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(b.values[0]));
    // The next bytes after the declaration are read from where the cached one ends.
    EXPECT_EQ(again.streamBytes(), bytes.size());
}

}  // namespace
