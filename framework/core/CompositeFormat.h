#pragma once
// Composite formatting of texts, as .NET's String.Format reads a format item:
// "{index[,alignment][:format]}". The arguments arrive as texts (DotNetText.h); a format applies
// to an argument whose text reads as a number (standard D, F, N, X, E, P, G and the custom
// digit patterns "0.00", "#,##0") and is ignored for any other text, as .NET ignores it for a
// string. The alignment pads with blanks: right-aligned when positive, left when negative.
// "{{" and "}}" stand for single braces. Culture-invariant throughout.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class CompositeFormat {
  public:
    // The formatted text, or none when the text is malformed or an item names a missing
    // argument or a format its number cannot take.
    static std::optional<std::string> TryFormat(std::string_view text, const std::vector<std::string>& args);
    // The same, leaving each item that cannot be formatted as it stands.
    static std::string FormatLenient(std::string_view text, const std::vector<std::string>& args);
    // One argument's text under a format string ("D2", "0.0"); none when the format is not one
    // its number can take.
    static std::optional<std::string> FormatValue(std::string_view value, std::string_view format);
};

}  // namespace BaseFramework
