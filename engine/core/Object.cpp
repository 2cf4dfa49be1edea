/*
 * Ties each object to a process-unique id and a token its destructor clears.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1);
}
}  // namespace

Object::Object() : id_(nextId()), token_(std::make_shared<LifeToken>()) {
    token_->object = this;
}

// Delegates, so the source's id and token are not shared.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    token_->object = nullptr;
}

}  // namespace engine
