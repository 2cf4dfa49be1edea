#pragma once
// The creator of plain pooled objects: the type's parameterless constructor, or a function the
// pool's owner supplies. The pool owns every object made this way.

#include <functional>
#include <memory>
#include <type_traits>

#include "framework/pool/ICreator.h"

namespace BaseFramework {

template <class T>
class SimpleCreator : public ICreator<T> {
  public:
    using CreateFunc = std::function<std::unique_ptr<T>()>;

    SimpleCreator() requires std::is_default_constructible_v<T>
        : _createFunc([] { return std::make_unique<T>(); }) {}
    explicit SimpleCreator(CreateFunc createFunc) : _createFunc(std::move(createFunc)) {}

    PoolItemPtr<T> Create() override {
        if (!_createFunc) return nullptr;
        return OwnedItem(_createFunc());
    }

  private:
    CreateFunc _createFunc;
};

}  // namespace BaseFramework
