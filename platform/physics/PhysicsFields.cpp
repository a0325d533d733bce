// The fields that scene and template files set on physics components. They go through the
// components' setters, so a value read from a file reaches a live body at once.
#include "platform/data/FieldVisitor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace qv {

namespace {

// In the order of PhysicMaterialCombine's values, which run from 0: COMBINE_NAMES[2] is Multiply,
// whose value is 2. A new mode needs its name at the matching place.
const char* const COMBINE_NAMES[] = {"Average", "Minimum", "Multiply", "Maximum"};

// Offers a component's value to the visitor through a getter and a setter. The visitor is given a
// local copy, which it may read or overwrite without touching the component.
template <class T, class Get, class Set>
void Property(FieldVisitor& v, const char* name, Get get, Set set) {
    T value = get();
    const T before = value;
    v.Field(name, value);
    // A visitor that changed nothing causes no setter call, so merely reading the fields leaves
    // the component alone.
    if (!(value == before)) set(value);
}

}  // namespace

void PhysicMaterial::VisitFields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("DynamicFriction", DynamicFriction);
    v.Field("StaticFriction", StaticFriction);
    v.Field("Bounciness", Bounciness);
    v.FieldEnum("FrictionCombine", FrictionCombine, COMBINE_NAMES);
    v.FieldEnum("BounceCombine", BounceCombine, COMBINE_NAMES);
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    Property<float>(v, "Mass", [&] { return Mass(); }, [&](float x) { SetMass(x); });
    Property<float>(v, "Drag", [&] { return Drag(); }, [&](float x) { SetDrag(x); });
    Property<float>(v, "AngularDrag", [&] { return AngularDrag(); }, [&](float x) { SetAngularDrag(x); });
    Property<bool>(v, "UseGravity", [&] { return UseGravity(); }, [&](bool x) { SetUseGravity(x); });
    Property<bool>(v, "IsKinematic", [&] { return IsKinematic(); }, [&](bool x) { SetIsKinematic(x); });
    Property<float>(v, "MaxAngularVelocity", [&] { return MaxAngularVelocity(); },
                    [&](float x) { SetMaxAngularVelocity(x); });
}

// What stands under Material is read into a copy and compared afterwards, so the present material
// is not altered while the visitor works.
void Collider::VisitFields(FieldVisitor& v) {
    Property<bool>(v, "IsTrigger", [&] { return IsTrigger(); }, [&](bool x) { SetIsTrigger(x); });
    // A collider without a material of its own reads one from the file into a fresh copy.
    PhysicMaterial material = _material ? *_material : PhysicMaterial();
    if (v.BeginRecord("Material")) {
        material.VisitFields(v);
        v.EndRecord();
        // Having no material before counts as a change, so a Material record gives the collider
        // one of its own even if all its values are the defaults.
        const bool changed = !_material || material.Name != _material->Name ||
                             material.DynamicFriction != _material->DynamicFriction ||
                             material.StaticFriction != _material->StaticFriction ||
                             material.Bounciness != _material->Bounciness ||
                             material.FrictionCombine != _material->FrictionCombine ||
                             material.BounceCombine != _material->BounceCombine;
        // A new object and not a write through _material, because other holders of the same
        // material would see that change too.
        if (changed) SetSharedMaterial(std::make_shared<PhysicMaterial>(material));
    }
}

void SphereCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    Property<Vector3>(v, "Center", [&] { return Center(); }, [&](Vector3 x) { SetCenter(x); });
    Property<float>(v, "Radius", [&] { return Radius(); }, [&](float x) { SetRadius(x); });
}

void BoxCollider::VisitFields(FieldVisitor& v) {
    Collider::VisitFields(v);
    Property<Vector3>(v, "Center", [&] { return Center(); }, [&](Vector3 x) { SetCenter(x); });
    Property<Vector3>(v, "Size", [&] { return Size(); }, [&](Vector3 x) { SetSize(x); });
}

}  // namespace qv
