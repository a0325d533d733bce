/*
 * Copies the surface values, but not the name, into the plain description that colliders compare
 * and send.
 */
#include "platform/physics/PhysicMaterial.h"

namespace qv {

MaterialDesc PhysicMaterial::ToDesc() const {
    MaterialDesc desc;
    desc.DynamicFriction = DynamicFriction;
    desc.StaticFriction = StaticFriction;
    desc.Bounciness = Bounciness;
    desc.FrictionCombine = FrictionCombine;
    desc.BounceCombine = BounceCombine;
    return desc;
}

}  // namespace qv
