#pragma once
// UTF-8 clean-up for texts read from outside: invalid sequences become U+FFFD, as .NET's decoder
// does, so every string in a document is valid UTF-8 (and can go into JSON as it is).

#include <string>
#include <string_view>

namespace BaseFramework {

std::string Utf8Sanitize(std::string_view bytes);

}  // namespace BaseFramework
