#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/DataAsset.h"

namespace qv {

// Component and data-asset types by the names that data files use. Registration is explicit: each
// folder has a Register<Folder>Types() that main and the tests call, because static libraries drop
// self-registering static initialisers.
class TypeRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using DataAssetFactory = std::function<std::unique_ptr<DataAsset>()>;

    // Registering the same type under the same name again does nothing; a name taken by another
    // type, or a second name for one type, is refused with a log line.
    template <class T>
    static void RegisterComponent(const char* name) {
        static_assert(std::is_base_of_v<Component, T>, "RegisterComponent<T> needs a Component-derived T");
        AddComponent(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }

    template <class T>
    static void RegisterDataAsset(const char* name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "RegisterDataAsset<T> needs a DataAsset-derived T");
        AddDataAsset(name, typeid(T), [] { return std::unique_ptr<DataAsset>(new T()); });
    }

    // Null when no component or data asset of that name is registered.
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    static std::unique_ptr<DataAsset> CreateDataAsset(std::string_view name);
    static bool IsComponent(std::string_view name);
    static bool IsDataAsset(std::string_view name);

    // Sorted by name.
    static std::vector<std::string> ComponentNames();
    static std::vector<std::string> DataAssetNames();

    // The name a type was registered under, or null.
    static const char* NameOf(const std::type_info& type);
    template <class T>
    static const char* NameOf() {
        return NameOf(typeid(T));
    }
    // The name data files use for a live component: its registered name, else its TypeName().
    static const char* ComponentName(const Component& component);

private:
    static void AddComponent(const char* name, const std::type_info& type, ComponentFactory factory);
    static void AddDataAsset(const char* name, const std::type_info& type, DataAssetFactory factory);
};

}  // namespace qv
