/*
 * Adds nothing to the type registry; the registration call is empty.
 */
#include "platform/data/PlatformDataTypes.h"

namespace qv {

void RegisterPlatformDataTypes() {}

}  // namespace qv
