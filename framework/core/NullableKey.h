#pragma once
// The name parameter of the event and timer fronts. Callers pass literals, std::string or
// string_view; a null C string reads as empty, so "null or empty" is one test and a null pointer
// never reaches a string constructor.

#include <string>
#include <string_view>

namespace BaseFramework {

class NullableKey {
  public:
    NullableKey(const char* text) : text_(text ? std::string_view(text) : std::string_view()) {}  // NOLINT
    NullableKey(std::string_view text) : text_(text) {}                                           // NOLINT
    NullableKey(const std::string& text) : text_(text) {}                                         // NOLINT

    std::string_view view() const { return text_; }
    bool empty() const { return text_.empty(); }

  private:
    std::string_view text_;
};

}  // namespace BaseFramework
