// Feeds arbitrary bytes to the date-text readers. The input's first line is a pattern for the
// exact reader and the rest its text; the whole input also goes to the lenient reader, the loose
// normaliser, the time-span reader and the Date-header reader. Any date-time a reader accepts
// lies in the representable range and survives a round trip through the round-trip pattern.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/util/DateFormat.h"
#include "framework/util/DateUtil.h"
#include "framework/util/TimeUtil.h"

using namespace BaseFramework;

namespace {

void checkValue(const DateTime& value) {
    if (value.Ticks() < 0 || value.Ticks() > DateTime::kMaxTicks) std::abort();
    std::optional<std::string> text = DateFormat::Format(value, "o");
    if (!text) std::abort();
    std::optional<DateTime> again = DateFormat::ParseExact(*text, "o");
    if (!again || again->Ticks() != value.Ticks()) std::abort();
}

void exact(std::string_view input) {
    size_t nl = input.find('\n');
    if (nl == std::string_view::npos) return;
    std::string_view pattern = input.substr(0, nl), text = input.substr(nl + 1);
    for (DateStyles style : {DateStyles::None, DateStyles::AssumeUniversal}) {
        if (auto value = DateFormat::ParseExact(text, pattern, DateCulture::Invariant(), style)) {
            checkValue(*value);
            (void)DateFormat::Format(*value, pattern);
        }
    }
    (void)DateFormat::Format(DateUtil::defaultDateTime, pattern);
    checkValue(DateUtil::GetDateTime(text, pattern));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    exact(input);
    if (auto value = DateFormat::Parse(input)) checkValue(*value);
    checkValue(DateUtil::GetDateTime(input));
    (void)DateUtil::FixDateString(input);
    (void)DateUtil::getTimeInfoFromString(input);
    TimeSpan span = DateUtil::GetTimeSpan(input);
    (void)DateUtil::GetTimeSpanString(span);
    DateTime local = TimeUtil::GMT2Local(input);
    if (local.Ticks() < 0 || local.Ticks() > DateTime::kMaxTicks) std::abort();
    (void)TimeUtil::GetTimeMillis(local);
    return 0;
}
