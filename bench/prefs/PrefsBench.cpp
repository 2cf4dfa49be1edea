// What the preference store costs a frame. The case that matters is a chain explosion that hits
// 50 buildings in one frame, each saving its 1 KB record on the hit: that burst must add well
// under a millisecond to the frame, while the writer thread commits earlier bursts in the
// background. Also measured: an explicit save() after such a burst (it waits for the disk), the
// time until a change is on disk without save(), and a read.
//
// The store lives in a fresh folder under the system's temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBuildings = 50;
constexpr std::size_t kRecordSize = 1024;

struct BenchFolder {
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bf-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::vector<std::string> buildingKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kBuildings; ++i) keys.push_back("PVID_1_" + std::to_string(i));
    return keys;
}

// A record that differs from the last one, as a building's does after every hit.
void fillRecord(std::string& record, std::int64_t hit, int building) {
    record.assign(kRecordSize, 'A');
    auto stamp = std::to_string(hit) + ":" + std::to_string(building);
    std::copy(stamp.begin(), stamp.end(), record.begin());
}

void BM_FrameWith50BuildingSaves(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = engine::Prefs::open(folder.path / "bench.prefs.db");
    const auto keys = buildingKeys();
    std::string record;
    std::int64_t hit = 0;
    double worstUs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int b = 0; b < kBuildings; ++b) {
            fillRecord(record, hit, b);
            prefs->setString(keys[static_cast<std::size_t>(b)], record);
        }
        auto took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        worstUs = std::max(worstUs, took);
        ++hit;
        // The rest of a 30 fps frame, during which the writer may be committing.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        state.ResumeTiming();
    }
    state.counters["worst_us"] = worstUs;
    state.counters["bytes_per_frame"] = static_cast<double>(kBuildings * kRecordSize);
}
BENCHMARK(BM_FrameWith50BuildingSaves)
    ->Arg(0)
    ->Arg(33)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_SaveAfter50BuildingSaves(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = engine::Prefs::open(folder.path / "bench.prefs.db");
    const auto keys = buildingKeys();
    std::string record;
    std::int64_t hit = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBuildings; ++b) {
            fillRecord(record, hit, b);
            prefs->setString(keys[static_cast<std::size_t>(b)], record);
        }
        ++hit;
        if (!prefs->save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAfter50BuildingSaves)->Iterations(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// From a change to "on disk" without save(), with the default commit delay.
void BM_TimeUntilCommittedWithoutSave(benchmark::State& state) {
    BenchFolder folder;
    auto prefs = engine::Prefs::open(folder.path / "bench.prefs.db");
    std::int32_t value = 0;
    double worstMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        prefs->setInt("gold", ++value);
        while (!prefs->allCommitted()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_TimeUntilCommittedWithoutSave)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRecord(benchmark::State& state) {
    auto prefs = engine::Prefs::openInMemory();
    const auto keys = buildingKeys();
    std::string record;
    for (int b = 0; b < kBuildings; ++b) {
        fillRecord(record, 0, b);
        prefs->setString(keys[static_cast<std::size_t>(b)], record);
    }
    std::size_t b = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->getString(keys[b]));
        b = (b + 1) % keys.size();
    }
}
BENCHMARK(BM_ReadRecord);

}  // namespace
