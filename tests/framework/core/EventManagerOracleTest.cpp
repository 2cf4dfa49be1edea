// The event manager against a plain list under random adds, removals and raises, with listeners
// that add and remove others while a raise walks the list (the copy-on-write path).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "framework/core/EventManager.h"

using BaseFramework::EventManager;
using BaseFramework::MakeListener;

namespace {

using Entry = std::pair<int, int>;  // owner index, handler (0 or 1)

struct OracleRun;

struct Listener {
    int index = 0;
    OracleRun* run = nullptr;
    void First();
    void Second();
};

struct OracleRun {
    std::mt19937 rng{20261226};
    std::vector<Listener> owners = std::vector<Listener>(6);
    std::vector<Entry> model;
    std::vector<Entry> called;

    OracleRun() {
        for (int i = 0; i < static_cast<int>(owners.size()); ++i) owners[i] = Listener{i, this};
    }

    Entry randomEntry() { return {static_cast<int>(rng() % owners.size()), static_cast<int>(rng() % 2)}; }
    void add(Entry e) {
        Listener* owner = &owners[e.first];
        if (e.second == 0)
            EventManager::AddEvent("E", MakeListener(owner, &Listener::First));
        else
            EventManager::AddEvent("E", MakeListener(owner, &Listener::Second));
        model.push_back(e);
    }
    void remove(Entry e) {
        Listener* owner = &owners[e.first];
        if (e.second == 0)
            EventManager::RemoveEvent("E", MakeListener(owner, &Listener::First));
        else
            EventManager::RemoveEvent("E", MakeListener(owner, &Listener::Second));
        auto last = std::find(model.rbegin(), model.rend(), e);
        if (last != model.rend()) model.erase(std::next(last).base());
    }
    // What a called listener does: mostly nothing, sometimes changes the list it is called from.
    void onCall(Entry self) {
        called.push_back(self);
        switch (rng() % 8) {
            case 0:
                remove(self);
                break;
            case 1:
                remove(randomEntry());
                break;
            case 2:
                add(randomEntry());
                break;
            default:
                break;
        }
    }
};

void Listener::First() {
    run->onCall({index, 0});
}
void Listener::Second() {
    run->onCall({index, 1});
}

TEST(EventManagerOracle, RandomChangesDuringAndBetweenRaisesMatchAPlainList) {
    EventManager::RemoveAllEvent();
    OracleRun run;
    for (int step = 0; step < 3000; ++step) {
        const unsigned op = run.rng() % 10;
        if (op < 5) {
            run.add(run.randomEntry());
        } else if (op < 8) {
            run.remove(run.randomEntry());
        } else {
            const std::vector<Entry> expected = run.model;  // the list as the raise begins
            run.called.clear();
            EventManager::InvokeEvent("E");
            ASSERT_EQ(run.called, expected) << "raise at step " << step;
        }
        ASSERT_EQ(EventManager::ListenerCount("E"), static_cast<int>(run.model.size())) << "step " << step;
    }
    EventManager::RemoveAllEvent();
}

}  // namespace
