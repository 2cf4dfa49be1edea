/*
 * Works out clip lengths from the raw bytes without decoding any sound. The WAV path walks the
 * chunks, takes rate and frame size from the format chunk and divides the data chunk's size by
 * them. The Ogg path takes the rate from the first page and searches backwards for the last usable
 * sample position. Both compare offsets with the byte count before reading there.
 */
#include "engine/resources/AudioClip.h"

#include <cstring>

namespace engine {
namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters; four
// readable bytes are the caller's duty.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool AudioClip::parseWav(const std::vector<std::uint8_t>& bytes, WavInfo& info, std::string& error) {
    const std::uint8_t* d = bytes.data();
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint32_t blockAlign = 0;
    size_t pos = 12;
    // Each chunk is a four-letter tag, a 32-bit size and a body; tags other than the two below are
    // stepped over.
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = d + pos;
        std::uint64_t size = le32(chunk + 4);
        size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n) {
                error = "the format chunk is truncated";
                return false;
            }
            info.channels = le16(d + body + 2);
            info.frequency = static_cast<int>(le32(d + body + 4));
            blockAlign = le16(d + body + 12);
            info.bitsPerSample = le16(d + body + 14);
            if (info.channels <= 0 || info.frequency <= 0 || blockAlign == 0) {
                error = "the format chunk has no channels, rate or frame size";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            // Writers that stream sometimes leave the size open; count what is really there.
            std::uint64_t available = n - body;
            if (size > available) size = available;
            // For 16-bit stereo blockAlign is 4, so 176400 bytes are 44100 frames, one second at
            // 44100 Hz. The division drops an incomplete last frame.
            info.frames = size / blockAlign;
            info.lengthSeconds = static_cast<double>(info.frames) / info.frequency;
            return true;
        }
        // A body of 5 bytes moves pos on by 8 + 5 + 1 = 14.
        pos = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
        // A sum that wrapped around size_t would otherwise send the walk backwards.
        if (pos < body) break;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool AudioClip::parseOggLength(const std::vector<std::uint8_t>& bytes, double& lengthSeconds,
                               std::string& error) {
    const std::uint8_t* d = bytes.data();
    const size_t n = bytes.size();
    // First page: 27-byte header, the segment table, then the identification packet
    // (type 1, "vorbis", version, channels, rate).
    if (n < 27 || std::memcmp(d, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 counts the one-byte entries of the segment table, so with a single segment the
    // packet starts at 28. The 16 bytes asked for next reach just past the rate.
    const size_t packet = 27 + static_cast<size_t>(d[26]);
    if (packet + 16 > n || d[packet] != 1 || std::memcmp(d + packet + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    const std::uint32_t rate = le32(d + packet + 12);
    if (d[packet + 11] == 0 || rate == 0) {
        error = "the Vorbis header has no channels or rate";
        return false;
    }
    // The last page's granule position is the number of samples per channel.
    for (size_t i = n - 27 + 1; i-- > 0;) {
        // The search starts at n - 27, the last offset where a whole page header fits, which also
        // keeps the eight position bytes in range.
        if (std::memcmp(d + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The position is little-endian at offset 6, so the loop begins with the highest byte, at
        // i + 13.
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + static_cast<size_t>(b)];
        if (granule == ~0ull) continue;  // a page on which no packet ends
        lengthSeconds = static_cast<double>(granule) / rate;
        return true;
    }
    error = "no page with a sample position";
    return false;
}

}  // namespace engine
