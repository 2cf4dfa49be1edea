#pragma once
// A small /sys/class/net look-alike in a temporary folder: one sub-folder per interface with its
// ifindex and address files, and a "device" entry for the physical ones.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace androidtest {

class FakeInterfaces {
  public:
    FakeInterfaces() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() / ("bf-net-" + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~FakeInterfaces() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FakeInterfaces(const FakeInterfaces&) = delete;
    FakeInterfaces& operator=(const FakeInterfaces&) = delete;

    void Add(const std::string& name, int index, const std::string& address, bool physical) {
        std::filesystem::path dir = root_ / name;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "ifindex") << index << "\n";
        std::ofstream(dir / "address") << address << "\n";
        if (physical) std::filesystem::create_directories(dir / "device");
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace androidtest
