#pragma once
// What a field needs besides its JSON value: where it is (for the error) and the tree it lives
// in (for references). References name objects by their path from the template's root:
// "." is the root itself, "Body/Arm" a descendant.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

class ReadContext {
  public:
    ReadContext(std::string file, std::string pointer, SceneObject* root)
        : file_(std::move(file)), pointer_(std::move(pointer)), root_(root) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    SceneObject* root() const { return root_; }
    ReadContext at(std::string_view key) const;
    ReadContext at(size_t index) const;

    [[noreturn]] void fail(const std::string& message) const;
    // The object a reference names; fails when the path names nothing.
    SceneObject* object(const nlohmann::json& value) const;

  private:
    std::string file_, pointer_;
    SceneObject* root_;
};

class WriteContext {
  public:
    explicit WriteContext(const SceneObject* root) : root_(root) {}
    // The path from the root, "." for the root, null when the object lies outside the tree.
    nlohmann::json pathOf(const SceneObject* object) const;

  private:
    const SceneObject* root_;
};

}  // namespace engine
