#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace qv {

// A type-erased view of one Ref<T> field, so that visitors and the reference resolver need not be
// templates. It points into the field, which must outlive the slot.
class ObjectRefSlot {
public:
    template <class T>
    static ObjectRefSlot For(Ref<T>& ref) {
        ObjectRefSlot slot;
        slot._ref = &ref;
        slot._get = [](void* r) -> Object* { return static_cast<Ref<T>*>(r)->Get(); };
        slot._set = [](void* r, Object* target) -> bool {
            T* typed = dynamic_cast<T*>(target);
            if (target != nullptr && typed == nullptr) return false;
            *static_cast<Ref<T>*>(r) = Ref<T>(typed);
            return true;
        };
        slot._accepts = [](Object* target) { return dynamic_cast<T*>(target) != nullptr; };
        return slot;
    }

    // What the field points at now (null when empty or destroyed).
    Object* Target() const { return _get(_ref); }
    // Whether the field's type can hold this object.
    bool Accepts(Object* target) const { return target != nullptr && _accepts(target); }
    // Sets the field; false (and the field unchanged) when the object is of the wrong type. Null clears.
    bool Assign(Object* target) { return _set(_ref, target); }

private:
    ObjectRefSlot() = default;

    void* _ref = nullptr;
    Object* (*_get)(void*) = nullptr;
    bool (*_set)(void*, Object*) = nullptr;
    bool (*_accepts)(Object*) = nullptr;
};

}  // namespace qv
