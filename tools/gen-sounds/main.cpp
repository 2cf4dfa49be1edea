// gen-sounds: writes the game's short sound clips as 16-bit mono WAV files.
//
//   gen-sounds OUT_DIR      (the repository keeps them in resources/Audio:
//                            build/debug/bin/gen-sounds resources/Audio)
//
// "beat": a short click; "blast": a noise burst with a low thump that dies away; "BombGoAudio":
// a quick rising blip. Made from fixed formulas and a fixed random seed, so they regenerate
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::puts(
            "usage: gen-sounds OUT_DIR\nwrites beat.wav, blast.wav and BombGoAudio.wav "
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
              writeWav(dir / "BombGoAudio.wav", bombGo);
    if (!ok) {
        std::fprintf(stderr, "gen-sounds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
