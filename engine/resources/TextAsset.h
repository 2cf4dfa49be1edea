#pragma once
// A file of the resources read as it is: text (language files, JSON) or raw bytes (config
// tables). Found at the exact path or with ".txt", ".bytes" or ".json" added.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextAsset {
  public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

  private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
