/*
 * Binds the name "TimeHelper" to its class in the shared TypeRegistry.
 */
#include "foundation/FoundationTypes.h"

#include "foundation/TimeHelper.h"
#include "platform/data/TypeRegistry.h"

namespace qv {

void RegisterFoundationTypes() { TypeRegistry::RegisterComponent<TimeHelper>("TimeHelper"); }

}  // namespace qv
