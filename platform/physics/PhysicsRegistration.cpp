/*
 * Registers the rigid body and the sphere, box and mesh colliders with TypeRegistry, each under
 * its own string; a further component type needs its line here.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {

void RegisterPhysicsTypes() {
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
}

}  // namespace qv
