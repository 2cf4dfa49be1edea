#pragma once
// The game's process-wide event bus: a table from event name to the listeners added under it.
// Raising an event calls its listeners at once, in the order they were added. Events carry no
// payload or one value; listeners of the two kinds (and of different payload types) may share a
// name and are only ever called by a raise of their own kind.
//
// A raise works on the list as it stood when it began: listeners added or removed while it runs
// (also one that removes itself) only change later raises. A listener that throws ends the raise
// and the error reaches the code that raised it.
//
// Main thread only. Names that are null or empty are ignored.

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "framework/core/EventListener.h"
#include "framework/core/NullableKey.h"

namespace BaseFramework {

namespace detail {
// One listener as the table holds it, its payload type erased: a bound member function called in
// place, or else a handler called through `call`; both get the payload's address.
struct StoredListener {
    std::type_index signature;
    BoundMethod bound;
    ListenerIdentity identity;
    std::shared_ptr<const void> handler;
    void (*call)(const void* handler, const void* payload) = nullptr;

    void operator()(const void* payload) const {
        if (bound.call)
            bound.call(bound, payload);
        else
            call(handler.get(), payload);
    }
};

template <class... Args>
struct ListenerSignature {
    static const std::type_info& get() { return typeid(void); }
};
template <class T>
struct ListenerSignature<T> {
    static const std::type_info& get() { return typeid(T); }
};
}  // namespace detail

class EventManager {
  public:
    EventManager() = delete;

    static void AddEvent(NullableKey key, EventListener<> listener) {
        AddStored(key, Store(std::move(listener)));
    }
    template <class T>
    static void AddEvent(NullableKey key, EventListener<T> listener) {
        AddStored(key, Store(std::move(listener)));
    }

    static void InvokeEvent(NullableKey key) { Invoke(key, SignatureOf<>(), nullptr); }
    template <class T>
    static void InvokeEvent(NullableKey key, const T& value) {
        Invoke(key, SignatureOf<T>(), &value);
    }

    // Removes the last occurrence of an equal listener; the name stays, even with an empty list.
    static void RemoveEvent(NullableKey key, const EventListener<>& listener) {
        Remove(key, SignatureOf<>(), listener.identity());
    }
    template <class T>
    static void RemoveEvent(NullableKey key, const EventListener<T>& listener) {
        Remove(key, SignatureOf<T>(), listener.identity());
    }

    // Removes the name with all its listeners.
    static void RemoveEvent(NullableKey key);
    static void RemoveAllEvent();

    // Diagnostics: whether the name is in the table, and how many listeners of every kind it
    // holds (listeners of destroyed owners included until a raise drops them).
    static bool HasEvent(NullableKey key);
    static int ListenerCount(NullableKey key);

  private:
    using Stored = detail::StoredListener;

    template <class... Args>
    static Stored Store(EventListener<Args...> listener) {
        using Handler = typename EventListener<Args...>::Handler;
        // Braced initialisers run in order: the bound call is read before the listener is
        // taken apart, the identity before the handler.
        if (listener.bound().call)
            return Stored{SignatureOf<Args...>(), listener.bound(), std::move(listener).takeIdentity()};
        return Stored{SignatureOf<Args...>(),
                      {},
                      std::move(listener).takeIdentity(),
                      std::make_shared<const Handler>(std::move(listener).takeHandler()),
                      &Call<Args...>};
    }
    template <class... Args>
    static const std::type_info& SignatureOf() {
        return detail::ListenerSignature<Args...>::get();
    }
    template <class... Args>
    static void Call(const void* handler, const void* payload) {
        auto& fn = *static_cast<const typename EventListener<Args...>::Handler*>(handler);
        if constexpr (sizeof...(Args) == 0) {
            (void)payload;
            fn();
        } else {
            fn(*static_cast<const Args*>(payload)...);
        }
    }

    static void AddStored(NullableKey key, Stored listener);
    static void Invoke(NullableKey key, const std::type_info& signature, const void* payload);
    static void Remove(NullableKey key, const std::type_info& signature, const ListenerIdentity& identity);
};

}  // namespace BaseFramework
