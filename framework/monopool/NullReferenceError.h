#pragma once
// Raised where a missing object would otherwise be used: a scene pool that was never set up.
// Callers let it end the current step; the engine's dispatcher logs it and the frame goes on.

#include <stdexcept>
#include <string>

namespace BaseFramework {

class NullReferenceError : public std::runtime_error {
  public:
    explicit NullReferenceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace BaseFramework
