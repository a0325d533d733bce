#pragma once

#include "platform/core/Behaviour.h"

namespace qv {

// Base of the components that rebuild stored copies of a template when their scene loads.
class SceneBuildConverter : public Behaviour {
public:
    const char* TypeName() const override { return "SceneBuildConverter"; }
};

}  // namespace qv
