#pragma once
// A sound: the encoded file bytes (WAV or OGG) and what is known of it without decoding.
// The audio backend decodes on first play; the null backend only needs the length.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    std::vector<std::uint8_t> bytes;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
    std::shared_ptr<void> decoded;  // the backend's own form, made on first play

    // Reads a WAV's header for its length; null and `error` for a file that is not a PCM WAV.
    static std::shared_ptr<AudioClip> fromWav(std::string name, std::vector<std::uint8_t> bytes, std::string& error);
    // An OGG Vorbis file; its length comes from the Vorbis headers.
    static std::shared_ptr<AudioClip> fromOgg(std::string name, std::vector<std::uint8_t> bytes, std::string& error);
    // By the file's first bytes (RIFF or OggS).
    static std::shared_ptr<AudioClip> fromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
