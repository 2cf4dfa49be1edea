#pragma once
// Base of everything the engine owns (scene objects and components) and the handle that knows
// whether its object still lives. Game code keeps Ref<T>, never a raw pointer beyond one call:
// a destroyed object's Ref turns empty, so "is the host gone?" is a cheap, safe test.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
  public:
    Object();
    // A copy is a new object with an identity of its own (instancing copies components).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t instanceId() const { return id_; }
    bool alive() const { return token_->object != nullptr; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  protected:
    friend class Engine;
    // Turns every Ref to this object empty; the memory stays valid until the engine frees it.
    void markDead() { token_->object = nullptr; }

  private:
    std::uint64_t id_;
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, a Ref stands where a pointer would
        if (!object) return;
        ptr_ = object;
        token_ = tokenOf(object);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.rawPointer()), token_(other.token()) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Identity: two Refs are equal when they were taken of the same object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return token_ == other.token();
    }
    bool operator==(std::nullptr_t) const { return !alive(); }

    T* rawPointer() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

  private:
    template <class U>
    static std::shared_ptr<LifeToken> tokenOf(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object->lifeToken();
        } else {
            auto* base = dynamic_cast<const Object*>(object);
            return base ? base->lifeToken() : nullptr;
        }
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// True when the pointer is set and its object has not been destroyed.
inline bool isAlive(const Object* object) {
    return object && object->alive();
}

}  // namespace engine
