/*
 * Lists are read by cutting the stored text at a separator, and numbers by one strict parser that
 * returns an error text instead of throwing. GetInts and GetLong both log that error; GetInts then
 * goes on with the next piece, while GetLong gives up with 0.
 */
#include "data/PlayerPrefsUtil.h"

#include <cctype>
#include <charconv>

#include "framework/core/Log.h"

namespace {

// Empty pieces are kept: "a,,b" gives three pieces and "a," gives two. Only a wholly empty text
// gives none.
std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    while (true) {
        size_t at = text.find(separator);
        // With no separator left, `at` is npos and substr takes the whole rest.
        out.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        text.remove_prefix(at + 1);
    }
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The reason a text is not an integer of type I, or empty when it is one.
template <class I>
std::string parse(std::string_view text, I& value) {
    // from_chars accepts a minus sign but no plus sign, so "+5" has its sign removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return "the text is empty";
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) return "the number is out of range";
    // from_chars stops at the first character it can't use and still reports success, so "12x" is
    // caught by comparing ptr with the end.
    if (ec != std::errc() || ptr != text.data() + text.size()) return "the text is not a decimal integer";
    return {};
}

}  // namespace

std::vector<std::string> PlayerPrefsUtil::GetStrings(std::string_view key) {
    return splitText(engine::Prefs::instance().getString(key), split);
}

std::vector<int32_t> PlayerPrefsUtil::GetInts(std::string_view key, char separator) {
    std::vector<int32_t> out;
    for (const std::string& piece : splitText(engine::Prefs::instance().getString(key), separator)) {
        int32_t value = 0;
        // from_chars skips no spaces; without the trim, the second piece of "1, 2" would be
        // refused.
        std::string error = parse(trim(piece), value);
        if (!error.empty()) {
            BaseFramework::Log::E("PlayerPrefsUtil", piece + " can not parse to int, error:" + error);
            continue;
        }
        out.push_back(value);
    }
    return out;
}

void PlayerPrefsUtil::SetLong(std::string_view key, int64_t value) {
    engine::Prefs::instance().setString(key, std::to_string(value));
}

int64_t PlayerPrefsUtil::GetLong(std::string_view key) {
    std::string text = engine::Prefs::instance().getString(key);
    if (text.empty()) return 0;
    int64_t value = 0;
    std::string error = parse(std::string_view(text), value);
    if (!error.empty()) {
        BaseFramework::Log::E("PlayerPrefsUtil", "{0} holds '{1}', not a long: {2}", std::string(key), text,
                              error);
        return 0;
    }
    return value;
}
