/*
 * Builds small Ogg streams in memory and checks the length, or the refusal, that
 * AudioClip::parseOggLength answers with. A body that carries channels and sample rate is wrapped
 * in a page, and audio pages with chosen granules are joined behind it. The length is the granule
 * of the last usable page divided by the rate, so the audio bytes themselves are filler.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/resources/AudioClip.h"

namespace {

// An Ogg page: header (version 0, type, granule, serial, sequence, crc left 0) and one segment.
std::vector<std::uint8_t> page(std::uint8_t type, std::uint64_t granule,
                               const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> p = {'O', 'g', 'g', 'S', 0, type};
    // Lowest byte first: 44100 is 0xAC44 and goes out as 0x44, 0xAC and six zeros.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    for (int i = 0; i < 12; ++i) p.push_back(0);
    p.push_back(1);
    // The single segment length is one byte, so a body must stay below 256 bytes; 256 would be
    // written as 0.
    p.push_back(static_cast<std::uint8_t>(body.size()));
    p.insert(p.end(), body.begin(), body.end());
    return p;
}

std::vector<std::uint8_t> identification(std::uint8_t channels, std::uint32_t rate) {
    std::vector<std::uint8_t> b = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, channels};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
    // Sixteen bytes are filled so far; the rest of the 30-byte Vorbis header stays zero.
    b.resize(30, 0);
    return b;
}

std::vector<std::uint8_t> join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(OggLengthTest, LengthComesFromTheRateAndTheLastSamplePosition) {
    auto first = page(2, 0, identification(1, 22050));
    std::vector<std::uint8_t> audio(40, 0x55);
    double length = 0;
    std::string error;
    ASSERT_TRUE(engine::AudioClip::parseOggLength(join(first, page(4, 44100, audio)), length, error))
        << error;
    // 44100 samples at 22050 a second make 2 seconds.
    EXPECT_DOUBLE_EQ(length, 2.0);
    // A last page on which no packet ends (granule all ones) is passed over for the one before.
    auto withOpenPage = join(join(first, page(0, 33075, audio)), page(1, ~0ull, audio));
    ASSERT_TRUE(engine::AudioClip::parseOggLength(withOpenPage, length, error)) << error;
    EXPECT_DOUBLE_EQ(length, 1.5);
}

TEST(OggLengthTest, NonVorbisOrBrokenHeadersAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto noRate = page(2, 0, identification(1, 0));
    auto notVorbis = page(2, 0, std::vector<std::uint8_t>(30, 'x'));
    std::vector<std::uint8_t> truncated = page(2, 0, identification(1, 22050));
    // The page is 28 header bytes and 30 of body. Cutting at 35 keeps the type and "vorbis" but
    // loses the rate.
    truncated.resize(35);
    for (const Case& c : {Case{"empty", {}}, Case{"no rate", noRate}, Case{"not vorbis", notVorbis},
                          Case{"truncated", truncated}, Case{"wav", {'R', 'I', 'F', 'F'}}}) {
        double length = -1;
        std::string error;
        EXPECT_FALSE(engine::AudioClip::parseOggLength(c.bytes, length, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
