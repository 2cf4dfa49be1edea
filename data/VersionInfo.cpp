/*
 * Keeps the first and latest version seen, and compares version texts as numbers. The Refresh
 * without arguments fetches the running name and code and passes them to the other, which does the
 * recording.
 */
#include "data/VersionInfo.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/core/Application.h"
#include "framework/android/NativeUtil.h"

namespace {

// The pieces are views into `version`, whose text must outlive them.
std::vector<std::string_view> parts(std::string_view version) {
    std::vector<std::string_view> out;
    while (true) {
        size_t dot = version.find('.');
        out.push_back(version.substr(0, dot));
        if (dot == std::string_view::npos) return out;
        version.remove_prefix(dot + 1);
    }
}

long long partValue(const std::vector<std::string_view>& all, size_t i) {
    if (i >= all.size()) return 0;
    long long value = 0;
    std::string_view part = all[i];
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be digits: "3b" stops before the b and counts as 0, as does a number too
    // large for long long.
    return ec == std::errc() && ptr == part.data() + part.size() ? value : 0;
}

}  // namespace

void VersionInfo::Refresh() {
    Refresh(engine::Application::version(), BaseFramework::NativeUtil::GetVersionCode());
}

void VersionInfo::Refresh(const std::string& name, int32_t code) {
    if (firstVersionCode == -1) {
        firstVersionName = name;
        firstVersionCode = code;
    }
    if (name == versionName && code == versionCode) return;
    versionName = name;
    versionCode = code;
    Save();
}

int VersionInfo::VersionCompare(std::string_view version1, std::string_view version2) {
    auto a = parts(version1), b = parts(version2);
    // Runs to the longer length: for "1.2.1" against "1.2" the third step compares 1 with 0 and
    // returns 1.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        long long x = partValue(a, i), y = partValue(b, i);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}
