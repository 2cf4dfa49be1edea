// Our MS-NRBF codec against Mono's BinaryFormatter on the same objects: the seven player records
// and 100 building records (RecordSet), encoded and decoded in rounds of all 107. Mono builds the
// same objects in NrbfBench.cs, times its own rounds and hands back the streams of one round,
// which must equal ours byte for byte; a difference fails the run.
//
//   bench_nrbf [--rounds N] [--mono-rounds N] [--json]
// Figures are medians of the per-round wall time. --json prints one line for bench/run-all.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/nrbf/RecordSet.h"
#include "framework/serialize/NrbfSerializer.h"
#include "framework/util/CommandUtil.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Only the JSON line uses this; the printed table spells out its own "≥ 10", so a new goal has to
// be set in both places.
constexpr double kGoal = 10;

struct Options {
    int rounds = 3000;
    int monoRounds = 300;
    bool json = false;
};

// Sorts its own copy, so the caller's list keeps its order. An even count gives the upper middle
// value: index 2 of 4. The list must not be empty, which Parse ensures by allowing no fewer than
// one round.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The order in which ForEach visits the records fixes each stream's index; DecodeAll and the
// comparison with Mono both count on it.
std::vector<Bytes> EncodeAll(const RecordSet& records) {
    std::vector<Bytes> streams;
    streams.reserve(records.size());
    records.ForEach([&](const auto& record) { streams.push_back(BaseFramework::NrbfSerialize(record)); });
    return streams;
}

// Decodes every stream into a record of its kind; false when one does not read back.
bool DecodeAll(const RecordSet& shapes, const std::vector<Bytes>& streams) {
    size_t i = 0;
    bool ok = true;
    shapes.ForEach([&](const auto& shape) {
        using R = std::decay_t<decltype(shape)>;
        // The decode stands left of the && so that it runs, and i moves on, even after an earlier
        // failure. Only success is checked, not the decoded values.
        ok = BaseFramework::NrbfDeserialize<R>(streams[i++]).has_value() && ok;
    });
    return ok;
}

// Medians in microseconds for one round of the whole set, not for one record.
struct Timing {
    double encodeUs = 0;
    double decodeUs = 0;
};

Timing TimeOurs(const RecordSet& records, const std::vector<Bytes>& streams, int rounds) {
    std::vector<double> encode, decode;
    // Unrecorded rounds that run first: 300 for the default 3000, and never fewer than 10, so
    // --rounds 50 runs 60 in all.
    int warmup = std::max(10, rounds / 10);
    size_t sink = 0;
    for (int round = 0; round < warmup + rounds; ++round) {
        auto start = Clock::now();
        std::vector<Bytes> out = EncodeAll(records);
        double encoded = MicrosSince(start);
        // Using the result, here and in the check after the loop, keeps the encoding from being
        // optimised away as unused work. The streams in out are freed at the end of the round,
        // outside both timings.
        sink += out.back().size();
        start = Clock::now();
        if (!DecodeAll(records, streams)) std::abort();
        double decoded = MicrosSince(start);
        if (round < warmup) continue;
        encode.push_back(encoded);
        decode.push_back(decoded);
    }
    if (sink == 0) std::abort();
    return {Median(encode), Median(decode)};
}

// Runs argv without a shell; its standard output, or none when it could not run or failed (its
// standard error is passed on then).
std::optional<std::string> Run(const std::vector<std::string>& argv) {
    auto run = BaseFramework::CommandUtil::ExecuteProgram(argv);
    if (!run) return std::nullopt;
    std::fputs(run->error.c_str(), stderr);
    if (run->resultCode != 0) return std::nullopt;
    return run->output;
}

// Reads name=value lines such as encode_us=512.5, splitting at the first '='. Lines without one
// are skipped, and a repeated name keeps its last value.
std::map<std::string, std::string> Fields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return fields;
}

// The file holds one stream after another, each as a 4-byte little-endian length and then that
// many bytes. A file that cannot be opened gives an empty list.
std::vector<Bytes> ReadStreams(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Bytes> streams;
    size_t at = 0;
    while (all.size() - at >= 4) {
        // Bytes 05 01 00 00 give 5 + 256 = 261. The top byte is made unsigned first, because 128
        // or more shifted by 24 does not fit the int it would be promoted to.
        uint32_t length = all[at] | (all[at + 1] << 8) | (all[at + 2] << 16) | (uint32_t{all[at + 3]} << 24);
        at += 4;
        // A stream cut off at the end of the file is dropped, which FirstDifference then sees as a
        // smaller count.
        if (all.size() - at < length) break;
        streams.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(at),
                             all.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return streams;
}

// Empty when every stream equals Mono's, else where the first one differs.
std::string FirstDifference(const std::vector<Bytes>& ours, const std::vector<Bytes>& theirs) {
    if (ours.size() != theirs.size())
        return "Mono wrote " + std::to_string(theirs.size()) + " streams, we " + std::to_string(ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i] == theirs[i]) continue;
        // This form stops at the shorter end, so when one stream is the beginning of the other,
        // the byte reported is the shorter length: 40 bytes against 43 gives byte 40.
        auto [a, b] = std::mismatch(ours[i].begin(), ours[i].end(), theirs[i].begin(), theirs[i].end());
        return "stream " + std::to_string(i) + " (" + std::to_string(ours[i].size()) + " bytes against " +
               std::to_string(theirs[i].size()) + ") differs at byte " + std::to_string(a - ours[i].begin());
    }
    return {};
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            // atoi turns text that is no number into 0, which becomes 1 here. A flag without its
            // number ends in the usage text and exit code 2.
            o.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--mono-rounds" && i + 1 < argc) {
            o.monoRounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--json") {
            o.json = true;
        } else {
            std::fprintf(stderr, "usage: bench_nrbf [--rounds N] [--mono-rounds N] [--json]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    RecordSet records = RecordSet::Make();
    // This one encoding serves the read-back check, the comparison with Mono and the timed
    // decodes.
    std::vector<Bytes> ours = EncodeAll(records);
    if (!DecodeAll(records, ours)) {
        std::fprintf(stderr, "bench_nrbf: a stream of ours does not read back\n");
        return 1;
    }

    auto file = std::filesystem::temp_directory_path() / ("bench-nrbf-" + std::to_string(getpid()) + ".bin");
    std::optional<std::string> mono =
        Run({"mono", BF_NRBF_MONO_EXE, std::to_string(o.monoRounds), file.string()});
    std::vector<Bytes> theirs = ReadStreams(file);
    // Removed before the outcome of the Mono run is checked, so that the early returns below leave
    // no file behind. A file that was never written is no error here.
    std::filesystem::remove(file);
    if (!mono) {
        std::fprintf(stderr, "bench_nrbf: the Mono side (%s) did not run\n", BF_NRBF_MONO_EXE);
        return 1;
    }
    std::string difference = FirstDifference(ours, theirs);
    if (!difference.empty()) {
        std::fprintf(stderr, "bench_nrbf: our streams are not Mono's: %s\n", difference.c_str());
        return 1;
    }
    auto fields = Fields(*mono);
    Timing net{std::atof(fields["encode_us"].c_str()), std::atof(fields["decode_us"].c_str())};
    // Timed only once the streams have proved equal, so the figures compare encoders with the same
    // output.
    Timing us = TimeOurs(records, ours, o.rounds);

    size_t bytes = 0;
    for (const auto& s : ours) bytes += s.size();
    double n = static_cast<double>(records.size());
    std::printf(
        "bench_nrbf: %zu records (7 player records, %d buildings), %zu bytes, streams identical to "
        "Mono's\n",
        records.size(), RecordSet::kBuildings, bytes);
    std::printf("%-8s %14s %14s %12s %10s\n", "", "ours µs/round", "Mono µs/round", "times Mono", "goal");
    // Mono's time over ours, so larger is better for us: 500 µs against 50 µs prints 10.0.
    std::printf("%-8s %14.1f %14.1f %12.1f %10s\n", "encode", us.encodeUs, net.encodeUs,
                net.encodeUs / us.encodeUs, "≥ 10");
    std::printf("%-8s %14.1f %14.1f %12.1f %10s\n", "decode", us.decodeUs, net.decodeUs,
                net.decodeUs / us.decodeUs, "≥ 10");
    std::printf("per record: ours %.2f / %.2f µs, Mono %.2f / %.2f µs (encode / decode)\n", us.encodeUs / n,
                us.decodeUs / n, net.encodeUs / n, net.decodeUs / n);
    if (o.json)
        std::printf(
            "{\"records\": %zu, \"bytes\": %zu, \"ours_encode_us\": %.2f, \"ours_decode_us\": %.2f, "
            "\"mono_encode_us\": %.2f, \"mono_decode_us\": %.2f, \"goal\": %.0f}\n",
            records.size(), bytes, us.encodeUs, us.decodeUs, net.encodeUs, net.decodeUs, kGoal);
    // A missed goal still exits with 0: it is reported, not enforced.
    return 0;
}
