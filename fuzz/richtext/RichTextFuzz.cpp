// Feeds arbitrary bytes to the rich-text readers. Tags only ever take characters away: the runs
// add up to the stripped text, plain mode keeps every character, and the laid-out lines cover
// the styled characters in order without running past them.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/RichText.h"
#include "engine/core/Utf8.h"
#include "engine/render/TextLayout.h"

namespace {

void checkMarkup(std::string_view text) {
    std::string joined;
    for (const engine::RichTextRun& run : engine::RichText::parse(text)) {
        if (run.text.empty()) std::abort();
        if (run.size && !(*run.size > 0)) std::abort();
        joined += run.text;
    }
    if (joined != engine::RichText::strip(text)) std::abort();
    if (joined.size() > text.size()) std::abort();
    (void)engine::RichText::parseColor(text);
}

void checkLayout(std::string_view text) {
    std::u32string codepoints = engine::decodeUtf8(text);
    if (engine::parseRichText(text, engine::colors::white, false, false).size() != codepoints.size())
        std::abort();
    if (engine::parseRichText(text, engine::colors::white, true, true).size() > codepoints.size())
        std::abort();

    engine::TextStyle style;
    style.size = 18;
    style.align = engine::TextAlign::Center;
    engine::TextLayoutResult layout = engine::layoutText(text, {0, 0, 120, 400}, style);
    size_t next = 0;
    for (const engine::TextLine& line : layout.lines) {
        if (line.first < next || line.first + line.count > layout.chars.size()) std::abort();
        next = line.first + line.count;
    }
    (void)engine::measureText(text, style, 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    checkMarkup(text);
    checkLayout(text);
    return 0;
}
