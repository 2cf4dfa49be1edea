/*
 * Checks how listeners are matched, ordered and called by the static event manager. The handlers
 * write into one shared list, calls, and a test raises an event and compares that list with the
 * names it expects. A listener is identified by its owner and handler, so removal works with a
 * freshly made equal listener. Because the manager's state is global too, the fixture empties it
 * before and after each test. Later tests cover changes made during a raise, payload types,
 * exceptions and owners that are destroyed.
 */
#include "framework/core/EventManager.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"

using BaseFramework::EventListener;
using BaseFramework::EventManager;
using BaseFramework::MakeListener;

namespace {

// Shared by all handlers, so the order of entries is the order of delivery across owners. Tests
// that raise without the Raise helper clear it themselves.
std::vector<std::string> calls;

// A listener owner whose handlers write their name into `calls`.
struct Recorder {
    std::string name;
    // Runs after the name is recorded, so a handler that removes itself or throws still appears in
    // calls. Left empty, it is skipped.
    std::function<void()> extra;  // what the handler does after recording, during delivery

    void OnEvent() {
        calls.push_back(name);
        if (extra) extra();
    }
    void OnOther() { calls.push_back(name + ".other"); }
    // Const so that the same method can be bound through a plain and through a const pointer,
    // which the removal table below relies on.
    void OnConst() const { calls.push_back(name + ".const"); }
    void OnValue(int value) { calls.push_back(name + ":" + std::to_string(value)); }
    void OnText(const std::string& text) { calls.push_back(name + ":" + text); }
};

// A listener without an owner: only the function's address can identify it.
void FreeHandler() {
    calls.push_back("free");
}
void OtherFreeHandler() {
    calls.push_back("otherFree");
}

// Listeners hold plain pointers to recorders that live on a test's stack. Emptying the manager in
// TearDown keeps those pointers from staying behind for the next test.
class EventManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EventManager::RemoveAllEvent();
        calls.clear();
    }
    void TearDown() override { EventManager::RemoveAllEvent(); }

    // Clears the record first, so the result holds this raise alone, and returns a copy that a
    // later raise does not change. It raises without a payload; tests with one call InvokeEvent
    // themselves.
    static std::vector<std::string> Raise(const char* key) {
        calls.clear();
        EventManager::InvokeEvent(key);
        return calls;
    }

    using Names = std::vector<std::string>;
};

// Adding the same listener again is not filtered out. It gets a second place in the list, here
// after b, and runs twice.
TEST_F(EventManagerTest, ListenersRunInAddOrderAndTwiceWhenAddedTwice) {
    Recorder a{"a"}, b{"b"};
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EventManager::AddEvent("E", MakeListener(&b, &Recorder::OnEvent));
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EXPECT_EQ(Raise("E"), (Names{"a", "b", "a"}));

    // One removal takes out the last copy only.
    EventManager::RemoveEvent("E", MakeListener(&a, &Recorder::OnEvent));
    // The order tells which copy went: from a, b, a, removing the last leaves a, b, while removing
    // the first would leave b, a.
    EXPECT_EQ(Raise("E"), (Names{"a", "b"}));
    EXPECT_EQ(EventManager::ListenerCount("E"), 2);
}

// Each case starts from the list a, b, free and makes one removal. Just the first and the
// free-function case name a listener that is on the list; a near match in owner, method, signature
// or event name must leave it whole.
TEST_F(EventManagerTest, RemovalMatchesOnlyTheSameOwnerAndHandler) {
    Recorder a{"a"}, b{"b"};
    struct Case {
        const char* what;
        std::function<void()> remove;
        Names left;
    };
    const std::vector<Case> cases = {
        {"fresh listener, same owner and method",
         [&] { EventManager::RemoveEvent("E", MakeListener(&a, &Recorder::OnEvent)); },
         {"b", "free"}},
        {"other owner, same method",
         [&] {
             // c has the same type and method as the listed recorders, so its address is the only
             // difference that can stop the match.
             Recorder c{"c"};
             EventManager::RemoveEvent("E", MakeListener(&c, &Recorder::OnEvent));
         },
         {"a", "b", "free"}},
        {"same owner, other method",
         [&] { EventManager::RemoveEvent("E", MakeListener(&a, &Recorder::OnOther)); },
         {"a", "b", "free"}},
        {"free function by address",
         [&] { EventManager::RemoveEvent("E", MakeListener(&FreeHandler)); },
         {"a", "b"}},
        {"other free function",
         [&] { EventManager::RemoveEvent("E", MakeListener(&OtherFreeHandler)); },
         {"a", "b", "free"}},
        {"same owner and method but other signature",
         [&] { EventManager::RemoveEvent<int>("E", MakeListener(&a, &Recorder::OnValue)); },
         {"a", "b", "free"}},
        {"other name",
         [&] { EventManager::RemoveEvent("F", MakeListener(&a, &Recorder::OnEvent)); },
         {"a", "b", "free"}},
        {"const method of the same owner",
         [&] {
             // Adds through a plain pointer and removes through a const one. The list must end as
             // it began, so constness of the pointer plays no part in the identity.
             EventManager::AddEvent("E", MakeListener(&b, &Recorder::OnConst));
             const Recorder& asConst = b;
             EventManager::RemoveEvent("E", MakeListener(&asConst, &Recorder::OnConst));
         },
         {"a", "b", "free"}},
    };
    for (const Case& c : cases) {
        EventManager::RemoveAllEvent();
        EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
        EventManager::AddEvent("E", MakeListener(&b, &Recorder::OnEvent));
        // Passes the function itself, while the removal case wraps it with MakeListener. Both
        // forms have to give equal listeners.
        EventManager::AddEvent("E", &FreeHandler);
        c.remove();
        EXPECT_EQ(Raise("E"), c.left) << c.what;
    }
}

// Two lambdas cannot be compared, so a listener built from one carries an owner and an explicit
// key. Removal looks at those two alone: the body made for the removal differs from the added one
// and still matches.
TEST_F(EventManagerTest, LambdaListenersAreToldApartByTheirKey) {
    Recorder owner{"o"};
    // Plain numbers that set the owner's handlers apart; two handlers of one owner under the same
    // key would count as one listener.
    enum Handler { First, Second };
    auto make = [&](Handler key, const char* text) {
        return EventListener<>(&owner, key, [text] { calls.push_back(text); });
    };
    EventManager::AddEvent("E", make(First, "first"));
    EventManager::AddEvent("E", make(Second, "second"));
    EventManager::RemoveEvent("E", make(First, "whatever the body"));
    EXPECT_EQ(Raise("E"), (Names{"second"}));
}

TEST_F(EventManagerTest, AMethodReachedThroughABasePointerIsTheSameListener) {
    struct Base {
        virtual ~Base() = default;
        void Handle() { calls.push_back("base"); }
    };
    // Listed as the first base and holding data, Other pushes the Base part away from the start of
    // Derived. &d and asBase then hold different addresses, and comparing those as they are would
    // miss the match.
    struct Other {
        virtual ~Other() = default;
        int filler = 0;
    };
    struct Derived : Other, Base {};
    Derived d;
    EventManager::AddEvent("E", MakeListener(&d, &Base::Handle));
    Base* asBase = &d;
    EventManager::RemoveEvent("E", MakeListener(asBase, &Base::Handle));
    // An empty result means that the removal by base pointer found the listener added by derived
    // pointer.
    EXPECT_EQ(Raise("E"), Names{});
}

// The listener is called on the base part it names, which need not start where the object does,
// and a virtual method runs the object's own override.
TEST_F(EventManagerTest, AMethodOfABaseRunsOnThatBaseAndVirtualsReachTheOverride) {
    struct Other {
        virtual ~Other() = default;
        int filler = 0;
    };
    struct Base {
        virtual ~Base() = default;
        virtual void Speak() { calls.push_back("base speaks"); }
        // Reads tag from its own object, so a call with the address of d not adjusted to its Base
        // part would not give "base".
        void Tell(const std::string& what) { calls.push_back(tag + ":" + what); }
        std::string tag = "base";
    };
    struct Derived : Other, Base {
        void Speak() override { calls.push_back("derived speaks"); }
    };
    Derived d;
    // A pointer to a virtual method is resolved at the call, so naming Base::Speak still runs the
    // override in Derived.
    EventManager::AddEvent("E", MakeListener(&d, &Base::Speak));
    EventManager::AddEvent<std::string>("T", MakeListener(&d, &Base::Tell));
    EXPECT_EQ(Raise("E"), Names{"derived speaks"});
    calls.clear();
    EventManager::InvokeEvent<std::string>("T", "hi");
    EXPECT_EQ(calls, Names{"base:hi"});
}

// What a listener does to the list while a raise delivers: the raise keeps the list it started
// with, the next raise sees the change.
TEST_F(EventManagerTest, ChangesDuringDeliveryOnlyAffectLaterRaises) {
    struct Case {
        const char* what;
        // Runs inside the handler of a during the first raise and gets all three recorders, so a
        // case can change an entry before, at or after the current one.
        std::function<void(Recorder& a, Recorder& b, Recorder& c)> duringA;
        // What the raise with the change delivers, then what the next one does. The first is a, b,
        // c in each case, since a raise works from the list it began with.
        Names first, second;
    };
    const std::vector<Case> cases = {
        {"a removes itself",
         [](Recorder& a, Recorder&, Recorder&) {
             EventManager::RemoveEvent("E", MakeListener(&a, &Recorder::OnEvent));
         },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a removes c, which comes later",
         [](Recorder&, Recorder&, Recorder& c) {
             EventManager::RemoveEvent("E", MakeListener(&c, &Recorder::OnEvent));
         },
         {"a", "b", "c"},
         {"a", "b"}},
        {"a adds c again",
         [](Recorder&, Recorder&, Recorder& c) {
             EventManager::AddEvent("E", MakeListener(&c, &Recorder::OnEvent));
         },
         {"a", "b", "c"},
         {"a", "b", "c", "c"}},
        {"a removes the whole name",
         [](Recorder&, Recorder&, Recorder&) { EventManager::RemoveEvent("E"); },
         {"a", "b", "c"},
         {}},
        {"a clears every name",
         [](Recorder&, Recorder&, Recorder&) { EventManager::RemoveAllEvent(); },
         {"a", "b", "c"},
         {}},
    };
    for (const Case& c : cases) {
        EventManager::RemoveAllEvent();
        Recorder ra{"a"}, rb{"b"}, rc{"c"};
        // Limits the change to the first raise. Where a stays on the list, the second raise calls
        // it again: in the case that adds c, the list would otherwise grow once more.
        bool once = true;
        ra.extra = [&] {
            if (!once) return;
            once = false;
            c.duringA(ra, rb, rc);
        };
        EventManager::AddEvent("E", MakeListener(&ra, &Recorder::OnEvent));
        EventManager::AddEvent("E", MakeListener(&rb, &Recorder::OnEvent));
        EventManager::AddEvent("E", MakeListener(&rc, &Recorder::OnEvent));
        EXPECT_EQ(Raise("E"), c.first) << c.what;
        EXPECT_EQ(Raise("E"), c.second) << c.what;
    }
}

TEST_F(EventManagerTest, SelfRemovalOfEveryListenerInOneRaise) {
    // As flying fragments do on "ON_UPDATE": each leaves on its own call.
    std::vector<std::unique_ptr<Recorder>> fragments;
    // With five listeners that each leave during their own call, a raise that walked the live list
    // by index would skip every second one: after 0 leaves, 1 moves into its place.
    for (int i = 0; i < 5; ++i) {
        fragments.push_back(std::make_unique<Recorder>(Recorder{std::to_string(i)}));
        // The recorder is on the heap, so this address stays valid while the vector grows and
        // moves its pointers. The handler and the listener both keep it.
        Recorder* self = fragments.back().get();
        self->extra = [self] { EventManager::RemoveEvent("E", MakeListener(self, &Recorder::OnEvent)); };
        EventManager::AddEvent("E", MakeListener(self, &Recorder::OnEvent));
    }
    EXPECT_EQ(Raise("E"), (Names{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Raise("E"), Names{});
    EXPECT_TRUE(EventManager::HasEvent("E"));  // the name stays with an empty list
    // HasEvent asks for the name and ListenerCount for its entries, so the two can differ, as
    // here. Removing the whole name, tested below, makes HasEvent false.
    EXPECT_EQ(EventManager::ListenerCount("E"), 0);
}

// A raise reaches only listeners whose payload type is the one raised. With the wrong type nothing
// is called and nothing is thrown: the float 7.0 is not converted for the int listener, and an int
// is not dropped for a listener without payload.
TEST_F(EventManagerTest, PayloadKindsAreKeptApart) {
    Recorder a{"a"};
    EventManager::AddEvent<int>("MINERAL_NEW", MakeListener(&a, &Recorder::OnValue));
    EventManager::AddEvent("GUIDE_MOVE", MakeListener(&a, &Recorder::OnEvent));
    EventManager::AddEvent<std::string>("TEXT", MakeListener(&a, &Recorder::OnText));

    struct Case {
        const char* what;
        std::function<void()> raise;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"int payload", [] { EventManager::InvokeEvent<int>("MINERAL_NEW", 7); }, {"a:7"}},
        {"no payload on an int name", [] { EventManager::InvokeEvent("MINERAL_NEW"); }, {}},
        {"other payload type on an int name",
         [] { EventManager::InvokeEvent<float>("MINERAL_NEW", 7.0f); },
         {}},
        {"int payload on a no-payload name", [] { EventManager::InvokeEvent<int>("GUIDE_MOVE", 1); }, {}},
        {"no payload", [] { EventManager::InvokeEvent("GUIDE_MOVE"); }, {"a"}},
        {"string payload by const reference",
         [] { EventManager::InvokeEvent<std::string>("TEXT", "hi"); },
         {"a:hi"}},
        {"name never added", [] { EventManager::InvokeEvent("NOBODY"); }, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.raise();
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

// One name can hold listeners of several payload kinds at once, and neither kind hides the other.
TEST_F(EventManagerTest, ANameWithBothKindsCallsOnlyTheRaisedKind) {
    Recorder a{"a"};
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EventManager::AddEvent<int>("E", MakeListener(&a, &Recorder::OnValue));
    EXPECT_EQ(Raise("E"), (Names{"a"}));
    calls.clear();
    // The payload type is deduced from the argument: 3 is an int, so this is the same as naming
    // int explicitly.
    EventManager::InvokeEvent("E", 3);
    EXPECT_EQ(calls, (Names{"a:3"}));
}

TEST_F(EventManagerTest, NullAndEmptyNamesAreIgnored) {
    Recorder a{"a"};
    // A typed null, because the list in the loop needs elements of one type and nullptr beside a
    // string literal would not compile.
    const char* none = nullptr;
    for (const char* key : {none, ""}) {
        // For both keys the add stores nothing, and the raise and the two kinds of removal have no
        // effect.
        EventManager::AddEvent(key, MakeListener(&a, &Recorder::OnEvent));
        EXPECT_FALSE(EventManager::HasEvent(key));
        EXPECT_EQ(Raise(key), Names{});
        EventManager::RemoveEvent(key, MakeListener(&a, &Recorder::OnEvent));
        EventManager::RemoveEvent(key);
    }
}

// Removing by name alone takes out the listeners of that name and leaves F untouched;
// RemoveAllEvent then drops F as well.
TEST_F(EventManagerTest, RemovingANameOrEverythingDropsTheirListeners) {
    Recorder a{"a"};
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EventManager::AddEvent("F", MakeListener(&a, &Recorder::OnOther));
    EventManager::RemoveEvent("E");
    EXPECT_FALSE(EventManager::HasEvent("E"));
    EXPECT_EQ(Raise("E"), Names{});
    EXPECT_EQ(Raise("F"), (Names{"a.other"}));
    EventManager::RemoveAllEvent();
    EXPECT_EQ(Raise("F"), Names{});
}

// The manager does not catch what a handler throws. The raise ends there, so listeners further
// down the list miss this event.
TEST_F(EventManagerTest, AFailingListenerStopsTheRaiseAndTheErrorReachesTheRaiser) {
    Recorder a{"a"}, b{"b"};
    bool fail = true;
    a.extra = [&] {
        if (fail) throw std::runtime_error("listener failed");
    };
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EventManager::AddEvent("E", MakeListener(&b, &Recorder::OnEvent));
    calls.clear();
    EXPECT_THROW(EventManager::InvokeEvent("E"), std::runtime_error);
    EXPECT_EQ(calls, (Names{"a"}));
    fail = false;
    // The failed raise left the list as it was: with the fault switched off, a and b are both
    // called in their usual order.
    EXPECT_EQ(Raise("E"), (Names{"a", "b"}));
}

// Deriving from engine::Object is what sets this owner apart from Recorder: the manager can tell
// that such an object has been destroyed.
struct SceneThing : engine::Object {
    void OnEvent() { calls.push_back("thing"); }
};

TEST_F(EventManagerTest, ListenersOfDestroyedEngineObjectsAreSkippedAndDropped) {
    auto thing = std::make_unique<SceneThing>();
    Recorder a{"a"};
    EventManager::AddEvent("E", MakeListener(thing.get(), &SceneThing::OnEvent));
    EventManager::AddEvent("E", MakeListener(&a, &Recorder::OnEvent));
    EXPECT_EQ(Raise("E"), (Names{"thing", "a"}));
    thing.reset();  // freed without leaving the event: calling it now would touch freed memory
    EXPECT_EQ(Raise("E"), (Names{"a"}));
    // The dead entry is not just passed over: after the raise only the one for a is left. A plain
    // owner such as Recorder has no such help in these tests and is removed explicitly.
    EXPECT_EQ(EventManager::ListenerCount("E"), 1);
}

}  // namespace
