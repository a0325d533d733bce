#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/data/ObjectRefSlot.h"
#include "platform/data/ResourceRef.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace qv {

// The names of an enumeration's values, indexed by value (names[0] is value 0). Built from a braced
// list at the call, from a static array or from a vector of names.
class EnumNames {
public:
    // Meant for a braced list written at the call, whose array lives until the call returns.
    EnumNames(std::initializer_list<const char*> names) : _names(std::data(names)), _count(names.size()) {}
    template <size_t N>
    EnumNames(const char* const (&names)[N]) : _names(names), _count(N) {}
    EnumNames(const std::vector<const char*>& names) : _names(names.data()), _count(names.size()) {}

    size_t Count() const { return _count; }
    const char* operator[](size_t i) const { return _names[i]; }
    // The value of a name, or -1 when the list does not hold it.
    int Find(std::string_view name) const {
        for (size_t i = 0; i < _count; ++i)
            if (_names[i] != nullptr && name == _names[i]) return static_cast<int>(i);
        return -1;
    }

private:
    const char* const* _names;
    size_t _count;
};

// Every reflected type (component, data asset, plain record) lists its fields once by calling the
// visitor on each; loading, saving, copying and editing are visitors.
//
// A field named nullptr stands for the current element of a list (between BeginElement and
// EndElement); the templates below use that to build vectors out of the single-value handlers.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vector2& value) = 0;
    virtual void Field(const char* name, Vector3& value) = 0;
    virtual void Field(const char* name, Vector4& value) = 0;
    virtual void Field(const char* name, Quaternion& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, Bounds& value) = 0;

    // An enumeration held as int, read by name or by number and written by name.
    virtual void FieldEnum(const char* name, int& value, EnumNames names) = 0;

    // The path of an asset referenced by ResourceRef<T>. Kept apart from strings so that tools can
    // tell asset paths from text.
    virtual void ResourcePath(const char* name, std::string& path) { Field(name, path); }

    // A reference to an object or component of the same scene or template, seen through a slot.
    virtual void ObjectRef(const char* name, ObjectRefSlot& slot) = 0;

    // Structure. BeginRecord and BeginList return false when the field is absent or unusable, and
    // then the matching End call is not made. BeginList reads or sets `count`.
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    virtual bool BeginList(const char* name, size_t& count) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;

    // Enumerations declared as enum types.
    template <class E>
        requires std::is_enum_v<E>
    void FieldEnum(const char* name, E& value, EnumNames names) {
        int raw = static_cast<int>(value);
        FieldEnum(name, raw, names);
        value = static_cast<E>(raw);
    }

    template <class E>
    void FieldEnum(const char* name, std::vector<E>& values, EnumNames names) {
        size_t count = values.size();
        if (!BeginList(name, count)) return;
        values.resize(count);
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            FieldEnum(nullptr, values[i], names);
            EndElement();
        }
        EndList();
    }

    // A nested plain record with its own `void VisitFields(FieldVisitor&)`.
    template <class R>
    void Record(const char* name, R& record) {
        if (!BeginRecord(name)) return;
        record.VisitFields(*this);
        EndRecord();
    }

    template <class R>
    void Record(const char* name, std::vector<R>& records) {
        size_t count = records.size();
        if (!BeginList(name, count)) return;
        records.resize(count);
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            Record(nullptr, records[i]);
            EndElement();
        }
        EndList();
    }

    template <class T>
    void Field(const char* name, ResourceRef<T>& ref) {
        std::string path = ref.Path();
        ResourcePath(name, path);
        if (path != ref.Path()) ref.SetPath(path);
    }

    template <class T>
    void Field(const char* name, Ref<T>& ref) {
        ObjectRefSlot slot = ObjectRefSlot::For(ref);
        ObjectRef(name, slot);
    }

    // Vectors of any single-value field kind above.
    template <class T>
    void Field(const char* name, std::vector<T>& values) {
        size_t count = values.size();
        if (!BeginList(name, count)) return;
        values.resize(count);
        for (size_t i = 0; i < count; ++i) {
            BeginElement(i);
            if constexpr (std::is_same_v<T, bool>) {
                // vector<bool> hands out proxies, not references.
                bool element = values[i];
                Field(nullptr, element);
                values[i] = element;
            } else {
                Field(nullptr, values[i]);
            }
            EndElement();
        }
        EndList();
    }
};

}  // namespace qv
