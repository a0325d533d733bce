#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace qv {

// A weak handle to a scene object or component. It never keeps the object alive and reads as null
// once the object has been destroyed, so holders never touch freed memory.
template <class T>
class Ref {

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        // Checked here rather than at class scope so that a type can hold a Ref to its own kind.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an Object-derived T");
        if (object != nullptr) _alive = object->AliveToken();
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_alive && *_alive) ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Handles compare by what they point at now: two handles of destroyed objects are both null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* _object = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace qv
