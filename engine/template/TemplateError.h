#pragma once
// Why a template could not be built: the file, the place in it as a JSON pointer
// ("/children/0/components/1/speed") and what was wrong there. what() gives all three in the
// form the log line uses.

#include <stdexcept>
#include <string>

namespace engine {

class TemplateError : public std::runtime_error {
  public:
    TemplateError(std::string file, std::string pointer, std::string message)
        : std::runtime_error(format(file, pointer, message)),
          file_(std::move(file)),
          pointer_(std::move(pointer)),
          message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& message() const { return message_; }

  private:
    static std::string format(const std::string& file, const std::string& pointer,
                              const std::string& message) {
        std::string out = file.empty() ? std::string("template") : file;
        out += ": ";
        out += pointer.empty() ? std::string("(top)") : pointer;
        return out + ": " + message;
    }
    std::string file_, pointer_, message_;
};

}  // namespace engine
