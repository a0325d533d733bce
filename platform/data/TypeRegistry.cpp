/*
 * Keeps two maps in step: from a registered name to the type and its factory, and from the type
 * back to its name. Registration goes through Add, which refuses anything that would break the
 * one-to-one match; the Create and Is functions look up by name, and NameOf goes the other way.
 * Components and data assets share one set of names.
 */
#include "platform/data/TypeRegistry.h"

#include <map>
#include <typeindex>

#include "platform/core/Log.h"

namespace qv {

namespace {

// One factory is set and the other left empty, and that is how lookups tell a component from a
// data asset.
struct Entry {
    std::type_index Type;
    TypeRegistry::ComponentFactory MakeComponent;
    TypeRegistry::DataAssetFactory MakeDataAsset;
};

// Function-local statics, so that registration works whatever order static objects start in.
std::map<std::string, Entry, std::less<>>& Entries() {
    // std::less<> lets find take a string_view without building a string, and the map's order is
    // what makes the name lists sorted.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

std::map<std::type_index, std::string>& Names() {
    static std::map<std::type_index, std::string> names;
    return names;
}

bool Add(const char* name, const std::type_info& type, Entry entry) {
    if (name == nullptr || *name == '\0') {
        Log::Error(std::string("TypeRegistry: a type needs a name (") + type.name() + ")");
        return false;
    }
    auto existing = Entries().find(name);
    if (existing != Entries().end()) {
        // Only a clash between types is logged. Repeating a registration is silent and keeps the
        // first factory.
        if (existing->second.Type != std::type_index(type))
            Log::Error(std::string("TypeRegistry: the name \"") + name + "\" is taken by another type");
        return false;
    }
    auto named = Names().find(std::type_index(type));
    if (named != Names().end()) {
        Log::Error(std::string("TypeRegistry: a type registered as \"") + named->second + "\" cannot also be \"" +
                   name + "\"");
        return false;
    }
    // Both maps change only here, after the checks, so a refused registration leaves neither
    // half-filled.
    Entries().emplace(name, std::move(entry));
    Names().emplace(std::type_index(type), name);
    return true;
}

std::vector<std::string> NamesWhere(bool components) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        if (components ? static_cast<bool>(entry.MakeComponent) : static_cast<bool>(entry.MakeDataAsset))
            names.push_back(name);
    return names;
}

}  // namespace

void TypeRegistry::AddComponent(const char* name, const std::type_info& type, ComponentFactory factory) {
    Add(name, type, Entry{std::type_index(type), std::move(factory), nullptr});
}

void TypeRegistry::AddDataAsset(const char* name, const std::type_info& type, DataAssetFactory factory) {
    Add(name, type, Entry{std::type_index(type), nullptr, std::move(factory)});
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
    auto found = Entries().find(name);
    // A name registered as a data asset is found here too, but its MakeComponent is empty; calling
    // it would throw.
    if (found == Entries().end() || !found->second.MakeComponent) return nullptr;
    return found->second.MakeComponent();
}

std::unique_ptr<DataAsset> TypeRegistry::CreateDataAsset(std::string_view name) {
    auto found = Entries().find(name);
    if (found == Entries().end() || !found->second.MakeDataAsset) return nullptr;
    return found->second.MakeDataAsset();
}

bool TypeRegistry::IsComponent(std::string_view name) {
    auto found = Entries().find(name);
    return found != Entries().end() && static_cast<bool>(found->second.MakeComponent);
}

bool TypeRegistry::IsDataAsset(std::string_view name) {
    auto found = Entries().find(name);
    return found != Entries().end() && static_cast<bool>(found->second.MakeDataAsset);
}

std::vector<std::string> TypeRegistry::ComponentNames() { return NamesWhere(true); }

std::vector<std::string> TypeRegistry::DataAssetNames() { return NamesWhere(false); }

const char* TypeRegistry::NameOf(const std::type_info& type) {
    auto found = Names().find(std::type_index(type));
    // The pointer goes into the map's own string, which stays put because entries are never erased
    // or renamed.
    return found != Names().end() ? found->second.c_str() : nullptr;
}

const char* TypeRegistry::ComponentName(const Component& component) {
    // typeid on the reference gives the object's most derived type, so a subclass that is not
    // registered itself falls back to TypeName() even when its base is registered.
    const char* name = NameOf(typeid(component));
    return name != nullptr ? name : component.TypeName();
}

}  // namespace qv
