#pragma once
// UTF-8 to codepoints. Malformed bytes (stray continuation bytes, overlong forms, surrogates,
// values past U+10FFFF, cut-off sequences) each become U+FFFD, so bad text shows as boxes instead
// of stopping the decoder.

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
