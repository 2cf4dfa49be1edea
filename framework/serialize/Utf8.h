#pragma once
// UTF-8 checks for texts read from outside. Strings in a stream must be valid UTF-8, as .NET's
// decoder requires (it refuses a stream with a bad sequence), so the reader checks and refuses;
// the JSON dump turns the code points it builds itself into valid UTF-8 with Utf8Sanitize.

#include <cstddef>
#include <string>
#include <string_view>

namespace BaseFramework {

// Length of the valid sequence starting at `i`, or 0 when it is not valid (overlong forms,
// surrogates and code points above U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text, size_t i);
// Offset of the first byte that does not start a valid sequence, or npos for valid UTF-8. ASCII
// runs are skipped eight bytes at a time: nearly every text in a save is ASCII.
size_t Utf8InvalidAt(std::string_view text);
// Invalid sequences become U+FFFD.
std::string Utf8Sanitize(std::string_view bytes);

}  // namespace BaseFramework
