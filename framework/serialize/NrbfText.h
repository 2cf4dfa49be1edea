#pragma once
// A text member as .NET holds it: a string or null. A plain std::string member reads a null as
// empty and writes it back as "", which changes a record that a .NET runtime saved with an unset
// field; NrbfText keeps the difference, so a read-and-save round trip gives the same stream.
// It behaves as a std::string for everything else; a null text is empty.

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace BaseFramework {

class NrbfText {
  public:
    NrbfText() = default;
    NrbfText(std::string text) : text_(std::move(text)) {}
    NrbfText(std::string_view text) : text_(text) {}
    NrbfText(const char* text) : text_(text) {}

    static NrbfText Null() {
        NrbfText text;
        text.null_ = true;
        return text;
    }

    bool isNull() const { return null_; }
    // Null counts as empty, as string.IsNullOrEmpty does.
    bool empty() const { return text_.empty(); }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }

    NrbfText& operator=(std::string text) {
        text_ = std::move(text);
        null_ = false;
        return *this;
    }
    NrbfText& operator=(const char* text) { return *this = std::string(text); }
    void clear() { *this = std::string(); }

    bool operator==(const NrbfText&) const = default;
    bool operator==(std::string_view text) const { return !null_ && text_ == text; }
    bool operator==(const std::string& text) const { return *this == std::string_view(text); }
    bool operator==(const char* text) const { return *this == std::string_view(text); }

    friend std::ostream& operator<<(std::ostream& out, const NrbfText& text) {
        return text.null_ ? out << "null" : out << '"' << text.text_ << '"';
    }

  private:
    std::string text_;
    bool null_ = false;
};

}  // namespace BaseFramework
