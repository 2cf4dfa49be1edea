#pragma once
// A sound as the resources hand it over: the file's bytes, undecoded (the audio module decodes
// them), plus what the game asks of a clip before playing it: its length in seconds. The length
// is read from WAV headers and from Ogg Vorbis pages.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WavInfo {
    int channels = 0;
    int frequency = 0;  // samples per second
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  // samples per channel
    double lengthSeconds = 0;
};

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes, double lengthSeconds)
        : name_(std::move(name)), bytes_(std::move(bytes)), length_(lengthSeconds) {}

    // Reads the RIFF/WAVE header; false and `error` set when it is malformed or truncated.
    static bool parseWav(const std::vector<std::uint8_t>& bytes, WavInfo& info, std::string& error);
    // An Ogg Vorbis file's length: the sample rate of its identification header and the granule
    // position of its last page. False and `error` for a file that is not Ogg Vorbis.
    static bool parseOggLength(const std::vector<std::uint8_t>& bytes, double& lengthSeconds,
                               std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    double length() const { return length_; }

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    double length_;
};

}  // namespace engine
