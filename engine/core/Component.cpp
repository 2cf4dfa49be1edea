/*
 * Passes a component's enable changes and step sequences on to the Engine singleton, and answers
 * transform and name through the owning object. It also holds the process-wide field remapper that
 * instancing applies to each copy.
 */
#include "engine/core/Component.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::atomic<FieldRemapper> installedFieldRemapper{nullptr};

}  // namespace

void setFieldRemapper(FieldRemapper remapper) {
    installedFieldRemapper.store(remapper);
}

FieldRemapper fieldRemapper() {
    return installedFieldRemapper.load();
}

Object* ObjectRemap::find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? const_cast<Object*>(original) : it->second;
}

// Only the enabled flag and the hook mask are taken over; owner, awake and started state and
// update slot keep their defaults, so a clone begins its own lifecycle.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), hooks_(other.hooks_) {}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string empty;
    return owner_ ? owner_->name() : empty;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) Engine::instance().refreshComponent(this);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    return Engine::instance().startSequence(this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
    Engine::instance().stopSequence(handle);
}

void Component::stopAllSequences() {
    Engine::instance().stopSequencesOf(this);
}

}  // namespace engine
