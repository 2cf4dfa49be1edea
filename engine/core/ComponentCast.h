#pragma once
// A dynamic_cast to a component class whose answer is remembered per concrete class. A cast that
// fails compares type names for every base class it passes, and the scene's walks ask the same
// few questions of the same few classes every frame.
//
//   if (auto* group = componentCast<ui::CanvasGroup>(component)) ...

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

template <class T>
T* componentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        // Interfaces beside Component keep the plain cast: the pointer may need adjusting.
        return dynamic_cast<T*>(c);
    } else {
        if (!c) return nullptr;
        struct Seen {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        // A walk over a big tree asks about dozens of classes: too few slots and they push each other
        // out, back to the plain cast.
        constexpr std::uintptr_t kSlots = 64;
        thread_local Seen seen[kSlots];
        const std::type_info* type = &typeid(*c);
        Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
        return slot.is ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
