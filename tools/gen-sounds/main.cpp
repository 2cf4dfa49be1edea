// gen-sounds: writes the game's short sound clips as 16-bit mono WAV files.
//
//   gen-sounds OUT_DIR      (the repository keeps them in resources/Audio:
//                            build/debug/bin/gen-sounds resources/Audio)
//
// "beat": a short click; "blast": a noise burst with a low thump that dies away; "BombGoAudio":
// a quick rising blip; "Music": a calm 19.2-second loop (soft pad chords C, Am, F, G, a bass and
// a pentatonic pluck melody), written so that its end runs seamlessly into its start. Made from
// fixed formulas and a fixed random seed, so they regenerate
// byte for byte.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        double c = std::max(-1.0, std::min(1.0, s));
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32000))));
    }
    return static_cast<bool>(out);
}

std::vector<double> make(double seconds, const std::function<double(double, int)>& f) {
    std::vector<double> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<double>(i) / kRate, static_cast<int>(i));
    return out;
}

double midiFreq(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds a note into a looping buffer: a tail that runs past the end continues at the start.
void addNote(std::vector<double>& loop, double start, double length, double freq, double gain, double attack,
             double release, bool pluck) {
    const auto n = static_cast<std::int64_t>(loop.size());
    const auto first = static_cast<std::int64_t>(start * kRate);
    const auto count = static_cast<std::int64_t>((length + release) * kRate);
    for (std::int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack);
        if (pluck) {
            env *= std::exp(-t * 3.5);
        } else if (t > length) {
            env *= std::max(0.0, 1.0 - (t - length) / release);
        }
        // A sine with a little of its octave: round, never harsh.
        double wave = std::sin(kTau * freq * t) + 0.25 * std::sin(kTau * 2 * freq * t);
        loop[static_cast<size_t>((first + i) % n)] += gain * env * wave;
    }
}

std::vector<double> makeMusic() {
    constexpr double kBeat = 0.6;  // 100 beats a minute
    constexpr int kBeats = 32;
    std::vector<double> loop(static_cast<size_t>(kBeat * kBeats * kRate), 0.0);
    // Two bars per chord: C, Am, F, G (root notes and triads as MIDI numbers).
    const int roots[4] = {48, 45, 41, 43};
    const int triads[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int chord = 0; chord < 4; ++chord) {
        double at = chord * 8 * kBeat;
        for (int note : triads[chord]) addNote(loop, at, 8 * kBeat, midiFreq(note), 0.045, 0.4, 0.4, false);
        for (int beat = 0; beat < 8; beat += 2)
            addNote(loop, at + beat * kBeat, 1.6 * kBeat, midiFreq(roots[chord]), 0.08, 0.02, 0.3, false);
    }
    // The melody walks the C major pentatonic scale on a fixed pattern.
    const int scale[10] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    const int steps[16] = {2, 4, 3, 1, 0, 2, 4, 5, 3, 2, 1, 3, 4, 2, 1, 0};
    for (int i = 0; i < 2 * 16; ++i) {
        if (i % 8 == 7) continue;  // a breath at the end of each phrase
        int degree = steps[i % 16] + (i / 16);
        addNote(loop, i * kBeat, kBeat, midiFreq(scale[degree]), 0.07, 0.01, 0.0, true);
    }
    return loop;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::puts(
            "usage: gen-sounds OUT_DIR\nwrites beat.wav, blast.wav, BombGoAudio.wav and Music.wav "
            "(regenerate the repository's copies with: gen-sounds resources/Audio)");
        return argc == 2 ? 0 : 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::mt19937 rng(20261223);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::vector<double> noiseTable(kRate);
    for (double& n : noiseTable) n = noise(rng);

    auto beat = make(0.08, [](double t, int) { return 0.8 * std::sin(kTau * 880 * t) * std::exp(-t * 60); });
    auto blast = make(0.6, [&](double t, int i) {
        double thump = std::sin(kTau * (70 - 40 * t) * t) * std::exp(-t * 6);
        double hiss = noiseTable[static_cast<size_t>(i) % noiseTable.size()] * std::exp(-t * 9);
        return 0.6 * thump + 0.5 * hiss;
    });
    auto bombGo = make(0.25, [](double t, int) {
        double freq = 400 + 1600 * t;
        return 0.6 * std::sin(kTau * freq * t) * std::min(1.0, t * 80) * std::exp(-t * 8);
    });
    bool ok = writeWav(dir / "beat.wav", beat) && writeWav(dir / "blast.wav", blast) &&
              writeWav(dir / "BombGoAudio.wav", bombGo) && writeWav(dir / "Music.wav", makeMusic());
    if (!ok) {
        std::fprintf(stderr, "gen-sounds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
