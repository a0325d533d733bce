#pragma once

#include "platform/core/Behaviour.h"

namespace qv {

// A marker the designers put on effect objects that play once; it has no fields or behaviour.
class OneShotParticles : public Behaviour {
public:
    const char* TypeName() const override { return "OneShotParticles"; }
};

}  // namespace qv
