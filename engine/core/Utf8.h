#pragma once
// UTF-8, one set of rules for every text the game handles: what the renderer draws, what the
// interface lays out, what the save reader accepts and what the dumps print.
//
// A valid sequence is the shortest form of a code point up to U+10FFFF that is not a surrogate.
// Where a text is not valid, each bad sequence (a lead byte with the continuation bytes that follow
// it, up to its length; or one stray byte) counts as one bad character, shown as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Length of the valid sequence starting at `i`, or 0 when none starts there.
size_t utf8SequenceLength(std::string_view text, size_t i);
// Offset of the first byte that does not start a valid sequence, or npos for valid UTF-8. ASCII
// runs are skipped eight bytes at a time: nearly every text in a save is ASCII.
size_t utf8InvalidAt(std::string_view text);
// The code points; each bad sequence becomes one U+FFFD, so bad text shows as a box instead of
// stopping the decoder.
std::u32string decodeUtf8(std::string_view text);
// The text with each bad sequence replaced by U+FFFD (valid UTF-8 out).
std::string utf8Sanitize(std::string_view text);

}  // namespace engine
