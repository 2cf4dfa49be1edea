// Object ids of a stream: small ids in arrays, far ones in a map, and an id is found and refused
// twice whichever of the two holds it, also after the arrays have grown over an id the map took.

#include <gtest/gtest.h>

#include <vector>

#include "framework/serialize/NrbfIdTable.h"

using BaseFramework::NrbfIdTable;

namespace {

struct IdOrder {
    const char* what;
    std::vector<int32_t> ids;  // inserted in this order, each once
};

TEST(NrbfIdTable, EveryIdIsFoundOnceAndRefusedTwice) {
    std::vector<int32_t> manyThenFar;
    for (int32_t id = 1; id <= 300; ++id) manyThenFar.push_back(id);
    manyThenFar.push_back(100000);
    std::vector<int32_t> farThenMany = {200};
    for (int32_t id = 1; id <= 199; ++id) farThenMany.push_back(id);
    const std::vector<IdOrder> cases = {
        {"in order", {1, 2, 3, 4}},
        {"value types", {1, -2, -3, 4, -5}},
        {"extremes", {INT32_MIN, INT32_MAX, 0, -1}},
        {"many then far", manyThenFar},
        // The arrays grow past 200 while 200 sits in the map.
        {"far then many", farThenMany},
    };
    for (const IdOrder& c : cases) {
        SCOPED_TRACE(c.what);
        NrbfIdTable<const int32_t*> table;
        for (const int32_t& id : c.ids) EXPECT_TRUE(table.Insert(id, &id)) << id;
        for (const int32_t& id : c.ids) {
            const int32_t* const* found = table.Find(id);
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(*found, &id);
            int32_t other = 0;
            EXPECT_FALSE(table.Insert(id, &other)) << id;
            EXPECT_EQ(*table.Find(id), &id) << "a refused insert changed " << id;
        }
        EXPECT_EQ(table.Find(7777777), nullptr);
        EXPECT_EQ(table.Find(-7777777), nullptr);
    }
}

}  // namespace
