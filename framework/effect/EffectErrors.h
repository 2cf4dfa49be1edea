#pragma once
// Errors of effect components whose template lacks something they cannot work without: frames
// for a frame animation, a frame animation under a sequence-frame effect. They are raised from the
// component's creation or first use; the engine's dispatcher logs them and the frame goes on.

#include <stdexcept>
#include <string>

namespace BaseFramework {

// A required value was not given; `paramName` names it ("spts").
class MissingArgumentError : public std::invalid_argument {
  public:
    MissingArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

  private:
    std::string paramName_;
};

// A component the object (or its children) must carry is not there.
class MissingComponentError : public std::runtime_error {
  public:
    explicit MissingComponentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace BaseFramework
