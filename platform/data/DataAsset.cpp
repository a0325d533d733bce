/*
 * Finds the name by the object's dynamic type, so registered subclasses need no override.
 */
#include "platform/data/DataAsset.h"

#include <typeinfo>

#include "platform/data/TypeRegistry.h"

namespace qv {

const char* DataAsset::TypeName() const {
    const char* name = TypeRegistry::NameOf(typeid(*this));
    return name != nullptr ? name : "DataAsset";
}

}  // namespace qv
