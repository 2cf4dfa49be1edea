// [config][json] From the JSON picture back to records: what is read, and the mistakes of a
// hand-edited source that are refused with the path of the value.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "config/BombBean.h"
#include "config/RecordFromJson.h"
#include "config/SceneBuildDataBean.h"
#include "framework/serialize/NrbfFormat.h"

namespace {

using Json = nlohmann::ordered_json;

// Nested in Outer to show that paths and class checks also work one level down.
struct Inner {
    static constexpr std::string_view kNrbfClassName = "Inner";
    static constexpr bool kNrbfValueType = true;
    std::optional<std::string> text;
    bool flag = false;
    // Each call hands over a member name with its field. That name is the key looked up in the
    // JSON and the part shown in an error path, so renaming it changes which sources are accepted.
    template <class M>
    void Describe(M& m) {
        m("text", text)("flag", flag);
    }
};

// Has one field for each kind of value the reader must handle. count starts at 5 rather than 0, so
// a test can tell a member that was left out from one that was read as zero. counts keeps its
// pairs in the order of the source, while sorted is ordered by key.
struct Outer {
    static constexpr std::string_view kNrbfClassName = "Outer";
    int32_t count = 5;
    float ratio = 0;
    uint8_t small = 0;
    Inner inner;
    std::optional<std::vector<int32_t>> kinds;
    std::optional<std::vector<std::pair<int32_t, int32_t>>> counts;
    std::map<int32_t, int32_t> sorted;
    BaseFramework::NrbfDateTime when;
    template <class M>
    void Describe(M& m) {
        m("count", count)("ratio", ratio)("small", small)("inner", inner)("kinds", kinds)("counts", counts)(
            "sorted", sorted)("when", when);
    }
};

}  // namespace

// The ticks value is odd and far above 2^53, so a detour through double would change it and the
// comparison below would fail. 255 is the largest value that fits small.
TEST(RecordFromJson, ReadsThePictureTheDumpGives) {
    Json picture = Json::parse(R"({"$class": "Outer", "ratio": 0.5, "small": 255,
        "inner": {"$class": "Inner", "text": null, "flag": true},
        "kinds": [3, 0], "counts": {"$map": [[3, 5], [0, 0]]}, "sorted": {"$map": [[9, 1], [2, 2]]},
        "when": {"$ticks": 638448479981234567, "$kind": 1}})");
    Outer o = RecordFromJson<Outer>(picture);
    EXPECT_EQ(o.count, 5);  // left out: the default stays
    EXPECT_EQ(o.ratio, 0.5f);
    EXPECT_EQ(o.small, 255);
    EXPECT_FALSE(o.inner.text.has_value());
    EXPECT_TRUE(o.inner.flag);
    EXPECT_EQ(*o.kinds, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(*o.counts, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}, {0, 0}}));  // entry order kept
    EXPECT_EQ(o.sorted.at(9), 1);
    EXPECT_EQ(o.when.ticks, 638448479981234567);
    EXPECT_EQ(o.when.kind, BaseFramework::NrbfDateTimeKind::Utc);

    // The shortest texts of the extreme floats read back as those floats.
    EXPECT_EQ(RecordFromJson<Outer>(Json::parse(R"({"ratio": 3.4028235e+38})")).ratio, 3.4028235e38f);
    // Taken as a double, 3.4028235e38 lies slightly above the largest float, about 3.40282347e38,
    // yet it rounds to that float. A plain comparison with the float limits would refuse it.
    EXPECT_EQ(RecordFromJson<Outer>(Json::parse(R"({"ratio": -3.4028235e+38})")).ratio, -3.4028235e38f);
    // The smallest positive float is about 1.4e-45, and 1e-45 rounds to it rather than to zero.
    EXPECT_EQ(RecordFromJson<Outer>(Json::parse(R"({"ratio": 1e-45})")).ratio, 1e-45f);

    // An explicit null is accepted for an optional list and leaves it without a value, which is
    // different from an empty list.
    Outer empty = RecordFromJson<Outer>(Json::parse(R"({"kinds": null, "counts": null})"));
    EXPECT_FALSE(empty.kinds.has_value());
    EXPECT_FALSE(empty.counts.has_value());
}

// Rows need no "$class", a whole number such as -3 is accepted for a float, and members may be
// left out, as x and z are in the second row.
TEST(RecordFromJson, TableSourcesAreListsOfRows) {
    auto rows = RecordFromJson<std::vector<SceneBuildDataBean>>(
        Json::parse(R"([{"x": 1.25, "z": -3, "buildID": -1, "gemType": 0}, {"buildID": 4, "gemType": 2}])"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].x, 1.25f);
    EXPECT_EQ(rows[0].z, -3.0f);
    EXPECT_EQ(rows[0].buildID, -1);
    EXPECT_EQ(rows[1].gemType, 2);
}

// The path starts with the class name and grows by ".member" or "[index]" on the way down; a root
// that is not an object at all is called "(root)". An unknown member is refused, so a typing slip
// like "cuont" cannot quietly leave count at its default. The limits are tested one step outside:
// 2147483648 for int32 and 256 for a byte. Duplicate keys are refused for counts too, although a
// list of pairs could hold them.
TEST(RecordFromJson, MistakesAreRefusedWithThePathOfTheValue) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"cuont": 1})", "Outer: class Outer has no member 'cuont'"},
        {R"({"count": "1"})", "Outer.count: expected an integer"},
        {R"({"count": 2147483648})", "Outer.count: number out of range"},
        {R"({"count": -2147483649})", "Outer.count: number out of range"},
        {R"({"count": 1.5})", "Outer.count: expected an integer"},
        {R"({"small": 256})", "Outer.small: number out of range"},
        {R"({"small": -1})", "Outer.small: number out of range"},
        {R"({"ratio": 1e39})", "Outer.ratio: number out of range"},
        {R"({"ratio": 3.40282357e+38})", "Outer.ratio: number out of range"},  // rounds to infinity
        {R"({"$class": "Other"})", "Outer: the object is not of class Outer"},
        {R"({"inner": {"flag": 1}})", "Outer.inner.flag: expected true or false"},
        {R"({"inner": [1]})", "Outer.inner: expected an object of class Inner"},
        {R"({"kinds": [1, "2"]})", "Outer.kinds[1]: expected an integer"},
        {R"({"counts": {"$map": [[1, 2], [1, 3]]}})", "Outer.counts: duplicate key"},
        {R"({"sorted": {"$map": [[1, 2], [1, 3]]}})", "Outer.sorted: duplicate key"},
        {R"({"counts": {"1": 2}})", "Outer.counts: expected {\"$map\": [[key, value], ...]}"},
        {R"({"counts": {"$map": [[1]]}})", "Outer.counts.$map[0]: expected [key, value]"},
        {R"({"when": {"$ticks": -1}})", "Outer.when: ticks out of range"},
        {R"({"when": {"$ticks": 0, "$kind": 3}})", "Outer.when: kind must be 0, 1 or 2"},
        {R"([1])", "(root): expected an object of class Outer"},
    };
    for (const auto& c : cases) {
        try {
            RecordFromJson<Outer>(Json::parse(c.json));
            // Reached when nothing was thrown. It records the failure and lets the loop go on to
            // the remaining cases, while an exception of another type would leave the loop and
            // fail the test.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const RecordJsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.path) << c.json;
        }
    }
    // A table source must be a list, so a single row object is refused even though its member is
    // valid.
    EXPECT_THROW(RecordFromJson<std::vector<BombBean>>(Json::parse(R"({"ID": 0})")), RecordJsonError);
}
