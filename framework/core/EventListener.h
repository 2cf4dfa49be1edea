#pragma once
// A handler bound to an owner, as the event manager stores it. Two listeners are equal when they
// have the same owner and the same handler, even when they were made separately, so a caller can
// build one listener to add and a fresh one to remove:
//
//   EventManager::AddEvent(EventID::ON_UPDATE, MakeListener(this, &FragmentGo::OnUpdate));
//   EventManager::RemoveEvent(EventID::ON_UPDATE, MakeListener(this, &FragmentGo::OnUpdate));
//
// The handler's identity is the member-function or function pointer it was made from; a lambda
// has none of its own, so it is given a key (an integer or enum) by the caller.
//
// When the owner is an engine object, the listener keeps the object's life token and the event
// manager skips it once the object is destroyed: a forgotten RemoveEvent then costs nothing
// instead of calling into freed memory.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

namespace BaseFramework {

// Values that may serve as a handler's identity: what it was made from, or a caller's key.
template <class K>
concept ListenerHandlerKey = std::is_member_function_pointer_v<K> ||
                             (std::is_pointer_v<K>&& std::is_function_v<std::remove_pointer_t<K>>) ||
                             std::is_integral_v<K> || std::is_enum_v<K>;

class ListenerIdentity {
  public:
    template <class Owner, ListenerHandlerKey Key>
    static ListenerIdentity Of(const Owner* owner, Key key) {
        ListenerIdentity id(typeid(Key));
        id.owner_ = ownerAddress(owner);
        id.token_ = ownerToken(owner);
        static_assert(sizeof(Key) <= sizeof(id.handler_), "handler key too large");
        std::memcpy(id.handler_.data(), &key, sizeof(Key));
        return id;
    }
    static ListenerIdentity Of(std::nullptr_t, auto key) {
        return Of(static_cast<const void*>(nullptr), key);
    }

    // True once an engine-object owner has been destroyed; plain owners never report gone.
    bool ownerGone() const { return token_ && !token_->object; }

    bool operator==(const ListenerIdentity& other) const {
        return owner_ == other.owner_ && token_ == other.token_ && handlerType_ == other.handlerType_ &&
               handler_ == other.handler_;
    }

  private:
    explicit ListenerIdentity(const std::type_info& handlerType) : handlerType_(handlerType) {}

    // The most-derived address, so a base pointer and a derived pointer to one object agree.
    template <class Owner>
    static const void* ownerAddress(const Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>) {
            return owner ? dynamic_cast<const void*>(owner) : nullptr;
        } else {
            return owner;
        }
    }

    template <class Owner>
    static std::shared_ptr<engine::LifeToken> ownerToken(const Owner* owner) {
        if (!owner) return nullptr;
        if constexpr (std::is_base_of_v<engine::Object, Owner>) {
            return owner->lifeToken();
        } else if constexpr (std::is_polymorphic_v<Owner>) {
            auto* object = dynamic_cast<const engine::Object*>(owner);
            return object ? object->lifeToken() : nullptr;
        } else {
            return nullptr;
        }
    }

    const void* owner_ = nullptr;
    std::shared_ptr<engine::LifeToken> token_;
    std::type_index handlerType_;
    std::array<unsigned char, 16> handler_{};
};

// A member function and the object it runs on, kept in place: the event manager calls these
// straight, without a handler held on the heap (a raise of "ON_UPDATE" reaches a thousand of them
// a frame).
struct BoundMethod {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    void (*call)(const BoundMethod& bound, const void* payload) = nullptr;

    // Class may be const: the method is then a const one. P... is the payload type, if any.
    template <class Class, class Method, class... P>
    static BoundMethod Of(Class* target, Method method) {
        static_assert(sizeof(Method) <= sizeof(BoundMethod::method), "method pointer too large");
        BoundMethod b;
        b.target = target;
        std::memcpy(b.method.data(), &method, sizeof(Method));
        b.call = &Call<Class, Method, P...>;
        return b;
    }

  private:
    template <class Class, class Method, class... P>
    static void Call(const BoundMethod& b, const void* payload) {
        Method m;
        std::memcpy(&m, b.method.data(), sizeof(Method));
        Class* target = static_cast<Class*>(const_cast<void*>(b.target));
        if constexpr (sizeof...(P) == 0) {
            (void)payload;
            (target->*m)();
        } else {
            (target->*m)(*static_cast<const P*>(payload)...);
        }
    }
};

// A listener of an event with no payload (EventListener<>) or with one payload of type T
// (EventListener<T>). The handler receives the payload by const reference.
template <class... Args>
requires(sizeof...(Args) <= 1) class EventListener {
  public:
    using Handler = std::function<void(const Args&...)>;

    // A lambda or other callable, told apart from the owner's other handlers by `key`.
    template <class Owner, ListenerHandlerKey Key, class F>
    requires std::is_invocable_v<F&, const Args&...> EventListener(const Owner* owner, Key key, F&& handler)
        : identity_(ListenerIdentity::Of(owner, key)), handler_(std::forward<F>(handler)) {}

    // A plain function; its address is its identity.
    EventListener(void (*function)(Args...))  // NOLINT: implicit, a function stands for a listener
        : identity_(ListenerIdentity::Of(nullptr, function)), handler_(function) {}

    // A member function of `owner`, kept in place as `bound`: no handler is made for it.
    template <class Owner, ListenerHandlerKey Key>
    EventListener(const Owner* owner, Key key, const BoundMethod& bound)
        : identity_(ListenerIdentity::Of(owner, key)), bound_(bound) {}

    const ListenerIdentity& identity() const { return identity_; }
    ListenerIdentity takeIdentity() && { return std::move(identity_); }
    // Empty for a listener of a member function (see bound()).
    Handler takeHandler() && { return std::move(handler_); }
    // Set for the listeners MakeListener makes of a member function.
    const BoundMethod& bound() const { return bound_; }

    bool operator==(const EventListener& other) const { return identity_ == other.identity_; }

  private:
    ListenerIdentity identity_;
    Handler handler_;
    BoundMethod bound_;
};

// MakeListener(this, &Class::Method): a listener for a member function of `owner`. The method takes
// nothing or one payload, by value or by const reference.
template <class Owner, class Class, class R, class... A>
requires std::is_base_of_v<Class, Owner>
auto MakeListener(Owner* owner, R (Class::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "an event handler takes at most one payload");
    static_assert(((!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)&&...),
                  "an event payload is passed by value or by const reference");
    Class* target = owner;
    return EventListener<std::remove_cvref_t<A>...>(
        owner, method, BoundMethod::Of<Class, decltype(method), std::remove_cvref_t<A>...>(target, method));
}

template <class Owner, class Class, class R, class... A>
requires std::is_base_of_v<Class, Owner>
auto MakeListener(const Owner* owner, R (Class::*method)(A...) const) {
    static_assert(sizeof...(A) <= 1, "an event handler takes at most one payload");
    static_assert(((!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>)&&...),
                  "an event payload is passed by value or by const reference");
    const Class* target = owner;
    return EventListener<std::remove_cvref_t<A>...>(
        owner, method,
        BoundMethod::Of<const Class, decltype(method), std::remove_cvref_t<A>...>(target, method));
}

// MakeListener(&Function): a listener for a plain function.
template <class R, class... A>
auto MakeListener(R (*function)(A...)) {
    static_assert(sizeof...(A) <= 1, "an event handler takes at most one payload");
    return EventListener<std::remove_cvref_t<A>...>(
        static_cast<const void*>(nullptr), function,
        [function](const std::remove_cvref_t<A>&... payload) { function(payload...); });
}

}  // namespace BaseFramework
