/*
 * Builds clips from in-memory files by reading just enough of the headers to fill in channels,
 * frequency and length; no samples are decoded. fromBytes looks at the first four bytes and hands
 * over to one of the two readers. Each reader parses through a raw pointer into the byte buffer,
 * so the buffer is moved into the clip only after the last read. On failure the result is null and
 * the reason is in error.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint64_t le64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromWav(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
    const std::uint8_t* d = bytes.data();
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    size_t dataBytes = 0;
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= n) {
        std::uint32_t size = le32(d + pos + 4);
        const std::uint8_t* body = d + pos + 8;
        size_t available = n - (pos + 8);
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) break;
            format = le16(body);
            channels = le16(body + 2);
            rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            // A data chunk that claims more than the file holds is cut to what is there, so a
            // truncated file still gets a length; the size check below then ends the walk.
            dataBytes = size <= available ? size : available;
            haveData = true;
        }
        if (size > available) break;
        // Chunks are padded to an even length and the pad byte is not counted in size: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        error = haveFmt ? "no data chunk" : "no fmt chunk";
        return nullptr;
    }
    if ((format != 1 && format != 3) || channels <= 0 || rate <= 0 || bits <= 0 || bits % 8 != 0) {
        error = "unsupported WAV format";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = rate;
    // Bytes divided by bytes per second: 2 channels of 16 bits at 44100 Hz take 176400 a second,
    // so 88200 bytes last 0.5 s.
    clip->length = static_cast<float>(static_cast<double>(dataBytes) / (static_cast<double>(channels) * (bits / 8) * rate));
    clip->bytes = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromOgg(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
    // Rate from the identification header, sample count from the last page's granule position.
    const std::uint8_t* d = bytes.data();
    size_t n = bytes.size();
    if (n < 58 || std::memcmp(d, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return nullptr;
    }
    size_t segments = d[26];
    // A page header is 27 bytes plus one byte per segment, counted in byte 26. With one segment
    // the identification packet starts at 28, with the channels at 39 and the rate at 40.
    size_t header = 27 + segments;
    if (header + 16 > n || std::memcmp(d + header + 1, "vorbis", 6) != 0 || d[header] != 1) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    int channels = d[header + 11];
    int rate = static_cast<int>(le32(d + header + 12));
    std::uint64_t granule = 0;
    // Searches backwards from the last offset where a 27-byte page header still fits. i is
    // unsigned, so the stop at 0 has to come before the decrement.
    for (size_t i = n >= 27 ? n - 27 : 0;; --i) {
        if (std::memcmp(d + i, "OggS", 4) == 0) {
            granule = le64(d + i + 6);
            break;
        }
        if (i == 0) break;
    }
    if (channels <= 0 || rate <= 0) {
        error = "bad Vorbis header";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = rate;
    clip->length = static_cast<float>(static_cast<double>(granule) / rate);
    clip->bytes = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return fromOgg(std::move(name), std::move(bytes), error);
    return fromWav(std::move(name), std::move(bytes), error);
}

}  // namespace engine
