// The small containers and helpers under the pools.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "framework/pool/ActionList.h"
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
        // Two pushes for each pop on average, so the queue gains about one entry every three steps
        // while the head keeps moving. An empty queue always gets a push, as there is nothing to
        // pop.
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
            // At counts from the front, so the last index is the newest entry. The guard keeps
            // size() - 1 from wrapping around at zero.
            ASSERT_EQ(queue.At(reference.size() - 1), reference.back());
        }
    }
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // A cleared queue must still accept and return entries.
    queue.Push(1);
    EXPECT_EQ(queue.Pop(), 1);
}

TEST(ActionList, WalkIsOverASnapshot) {
    ActionList list;
    std::vector<std::string> calls;
    list.Add([&] {
        calls.push_back("clears");
        list.Clear();
    });
    // An empty action must not break the walk.
    list.Add(nullptr);
    list.Add([&] {
        calls.push_back("adds");
        list.Add([&] { calls.push_back("added"); });
    });
    list.Invoke();
    // "adds" runs although the first action has just cleared the list, and "added" waits for the
    // next Invoke.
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
    // The condition is asked again after the first action, which has turned it false, so the
    // second never runs.
    list.InvokeWhile([&] { return !stop; });
    EXPECT_EQ(runs, 1);
}

TEST(TypeNames, DottedAndShortForms) {
    struct Case {
        const char* cpp;
        const char* dotted;
        const char* shortName;
    };
    // The dotted form replaces every "::", even inside template arguments. The short form cuts
    // after the last "::" outside the angle brackets, so "a::b::C<d::E>" becomes "C<d::E>".
    for (Case c : {Case{"BaseFramework::CoroutineTask", "BaseFramework.CoroutineTask", "CoroutineTask"},
                   Case{"Plain", "Plain", "Plain"}, Case{"a::b::C<d::E>", "a.b.C<d.E>", "C<d::E>"},
                   Case{"(anonymous namespace)::Item", "(anonymous namespace).Item", "Item"}}) {
        EXPECT_EQ(DottedTypeName(c.cpp), c.dotted);
        EXPECT_EQ(ShortTypeName(std::string_view(c.cpp)), c.shortName);
    }
    EXPECT_EQ(FullTypeName<ActionList>(), "BaseFramework.ActionList");
}

}  // namespace
