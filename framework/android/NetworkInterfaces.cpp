/*
 * Reads network interfaces from a folder with one subfolder per interface, and picks or reformats
 * their addresses. List gathers and sorts the entries, and FirstRealMac walks that order to the
 * first physical one with an address. Files that cannot be read give empty or zero fields rather
 * than errors.
 */
#include "framework/android/NetworkInterfaces.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace BaseFramework {
namespace {

std::string readLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

bool allZero(const std::string& address) {
    // Also true for an empty address, where clearing changes nothing.
    return std::all_of(address.begin(), address.end(), [](char c) { return c == '0' || c == ':'; });
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::List(const std::filesystem::path& root) {
    std::vector<NetworkInterface> out;
    std::error_code ec;
    // With ec, a root that cannot be opened gives an empty range instead of a throw, and so an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        NetworkInterface nic;
        nic.name = entry.path().filename().string();
        try {
            // stoi throws on empty or non-numeric text; the entry then gets index 0 and sorts
            // ahead of those with positive indexes.
            nic.index = std::stoi(readLine(entry.path() / "ifindex"));
        } catch (const std::exception&) {
            nic.index = 0;
        }
        nic.address = readLine(entry.path() / "address");
        if (allZero(nic.address)) nic.address.clear();
        std::error_code deviceError;
        nic.physical = std::filesystem::exists(entry.path() / "device", deviceError);
        out.push_back(std::move(nic));
    }
    std::sort(out.begin(), out.end(), [](const NetworkInterface& a, const NetworkInterface& b) {
        // The name breaks ties, because directory order is unspecified and would otherwise show
        // through for equal indexes.
        return a.index != b.index ? a.index < b.index : a.name < b.name;
    });
    return out;
}

std::string NetworkInterfaces::FirstRealMac(const std::filesystem::path& root) {
    for (const auto& nic : List(root)) {
        if (nic.physical && !nic.address.empty()) return nic.address;
    }
    return {};
}

std::string NetworkInterfaces::CompactUpper(const std::string& address) {
    std::string out;
    for (char c : address) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace BaseFramework
