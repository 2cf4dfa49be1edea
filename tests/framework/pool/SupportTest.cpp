// The small containers and helpers under the pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/pool/ActionList.h"
#include "framework/pool/ReusingSet.h"
#include "framework/pool/RingQueue.h"
#include "framework/pool/TypeNames.h"

using namespace BaseFramework;

namespace {

TEST(RingQueue, MatchesADequeAcrossWrapAndGrowth) {
    // Interleaved pushes and pops move the head around the ring, so growth happens while the
    // live entries wrap past the end of the array.
    RingQueue<int> queue;
    std::deque<int> reference;
    std::mt19937 random(7);
    int next = 0;
    for (int step = 0; step < 5000; ++step) {
        bool push = reference.empty() || random() % 3 != 0;
        if (push) {
            queue.Push(next);
            reference.push_back(next++);
        } else {
            ASSERT_EQ(queue.Front(), reference.front());
            ASSERT_EQ(queue.Pop(), reference.front());
            reference.pop_front();
        }
        ASSERT_EQ(queue.Size(), reference.size());
        if (!reference.empty()) {
            ASSERT_EQ(queue.At(reference.size() - 1), reference.back());
        }
    }
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    queue.Push(1);
    EXPECT_EQ(queue.Pop(), 1);
}

TEST(ReusingSet, ReusedNodesHoldTheirNewValues) {
    ReusingSet<int> set;
    for (int i = 0; i < 4; ++i) set.Insert(i);
    set.Erase(1);
    set.Erase(2);
    set.Erase(9);
    set.Insert(5);
    set.Insert(3);  // already there: the spare node must not be lost or duplicated
    set.Insert(6);
    set.Insert(7);
    EXPECT_EQ(set.Size(), 5u);
    for (int v : {0, 3, 5, 6, 7}) EXPECT_TRUE(set.Contains(v)) << v;
    for (int v : {1, 2}) EXPECT_FALSE(set.Contains(v)) << v;
}

// Random inserts and erases, values close together so that they share runs of the table, and a
// clear on the way: the set holds what a standard set holds, and its list has each value once.
TEST(ReusingSet, AnyMixOfInsertsAndErasesHoldsWhatAStandardSetHolds) {
    ReusingSet<int> set;
    std::unordered_set<int> oracle;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(0, 300), op(0, 9);
    for (int step = 0; step < 20000; ++step) {
        const int v = value(random), what = op(random);
        if (step == 10000) {
            set.Clear();
            oracle.clear();
        }
        if (what < 5) {
            set.Insert(v);
            oracle.insert(v);
        } else {
            set.Erase(v);
            oracle.erase(v);
        }
        ASSERT_EQ(set.Size(), oracle.size()) << "step " << step;
        if (step % 97 != 0) continue;
        for (int probe = 0; probe <= 300; ++probe)
            ASSERT_EQ(set.Contains(probe), oracle.count(probe) > 0) << "step " << step << ", " << probe;
        std::vector<int> listed(set.Items().begin(), set.Items().end());
        std::sort(listed.begin(), listed.end());
        std::vector<int> expected(oracle.begin(), oracle.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(listed, expected) << "step " << step;
    }
}

TEST(ActionList, WalkIsOverASnapshot) {
    ActionList list;
    std::vector<std::string> calls;
    list.Add([&] {
        calls.push_back("clears");
        list.Clear();
    });
    list.Add(nullptr);
    list.Add([&] {
        calls.push_back("adds");
        list.Add([&] { calls.push_back("added"); });
    });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clears", "adds"}));
    ASSERT_EQ(list.Count(), 1u);
    list.Invoke();
    EXPECT_EQ(calls.back(), "added");
}

TEST(ActionList, InvokeWhileStopsAtTheFirstNo) {
    ActionList list;
    int runs = 0;
    bool stop = false;
    list.Add([&] {
        ++runs;
        stop = true;
    });
    list.Add([&] { ++runs; });
    list.InvokeWhile([&] { return !stop; });
    EXPECT_EQ(runs, 1);
}

TEST(TypeNames, DottedAndShortForms) {
    struct Case {
        const char* cpp;
        const char* dotted;
        const char* shortName;
    };
    for (Case c : {Case{"BaseFramework::CoroutineTask", "BaseFramework.CoroutineTask", "CoroutineTask"},
                   Case{"Plain", "Plain", "Plain"}, Case{"a::b::C<d::E>", "a.b.C<d.E>", "C<d::E>"},
                   Case{"(anonymous namespace)::Item", "(anonymous namespace).Item", "Item"}}) {
        EXPECT_EQ(DottedTypeName(c.cpp), c.dotted);
        EXPECT_EQ(ShortTypeName(std::string_view(c.cpp)), c.shortName);
    }
    EXPECT_EQ(FullTypeName<ActionList>(), "BaseFramework.ActionList");
}

}  // namespace
