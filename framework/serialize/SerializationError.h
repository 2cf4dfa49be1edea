#pragma once
// The one error type of the serialization module: bad Base64 text, a damaged or hostile MS-NRBF
// stream, or a stream that holds another kind of object than the caller asked for. The message
// says what was wrong and, where it helps, at which byte or member.

#include <stdexcept>
#include <string>

namespace BaseFramework {

class SerializationError : public std::runtime_error {
  public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace BaseFramework
