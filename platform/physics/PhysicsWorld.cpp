/*
 * Runs rigid-body simulation on Bullet behind ids, each leading to a record with its description,
 * live state and Bullet objects. The records lead: setters change a record and, where needed,
 * rebuild, reinsert or move the Bullet side to match. A step pushes velocities into Bullet, reads
 * poses back, decides sleeping, then compares touching and overlapping pairs with the previous
 * step's to make events. Queries get from Bullet objects back to records through user pointers.
 * Collider records own the shapes that body compounds point at, so a compound is rebuilt before
 * its shape goes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace qv {

namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Normalises on the way in, so a rotation that has drifted from unit length does not reach Bullet
// as such.
btQuaternion ToBt(Quaternion q) {
    const Quaternion n = q.Normalized();
    return {n.x, n.y, n.z, n.w};
}
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform MakeTransform(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// The stronger of the two modes decides, which std::max can find because the enum values are in
// order of precedence. With 0.2 in Average mode against 0.8 in Multiply mode, Multiply wins and
// gives 0.16; with both in Average the result is 0.5. Swapping the two sides gives the same
// answer.
float CombineValues(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached just for a value outside the enum.
    return (a + b) * 0.5f;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

struct BodyRec;
struct ColliderRec;

// What a Bullet object's user pointer leads to: a collider with an object of its own, or a body
// whose compound shape holds its convex colliders (child i = Children[i]).
struct ObjectTag {
    // One of the two is set: CreateBody fills Body, CreateCollider fills Collider. Tags live
    // inside their records, which the maps hold by pointer, so the address given to Bullet stays
    // good as the maps grow.
    BodyRec* Body = nullptr;
    ColliderRec* Collider = nullptr;
};

// A collider's description and the Bullet geometry made from it. Leaving the world has to come
// before the object or its shape is destroyed, since the world keeps a raw pointer; the destructor
// sees to that through World, which must still be alive then.
struct ColliderRec {
    ColliderId Id = NO_PHYSICS_ID;
    // Layer stays within 0..31, checked on creation and on change, so it can index LayerMatrix and
    // be used as a shift without another test.
    ColliderDesc Desc;
    ObjectTag Tag;
    btDiscreteDynamicsWorld* World = nullptr;

    // Geometry. Bullet's mesh shape points into MeshVertices and MeshIndices, so they live here.
    std::unique_ptr<btCollisionShape> Shape;
    // Already multiplied by the collider's scale, three numbers to a vertex, so a new scale means
    // building the shape again.
    std::vector<btScalar> MeshVertices;
    std::vector<int> MeshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> MeshArray;
    // How neighbouring triangles meet at their edges. The mesh shape keeps a pointer to it, so the
    // two are moved and replaced together.
    std::unique_ptr<btTriangleInfoMap> EdgeInfo;
    btTransform ShapeOffset = btTransform::getIdentity();  // the scaled centre of spheres and boxes

    // Static colliders, triggers and meshes have an object of their own; convex solid colliders on a
    // body are children of the body's compound instead.
    std::unique_ptr<btRigidBody> Object;
    // Mirrors whether Object is in Bullet's world, so that a second removal does nothing.
    bool InWorld = false;
    int ChildIndex = -1;

    bool IsMesh() const { return Desc.Shape.Type == EColliderShape::Mesh; }
    // Tells the kind of collider, not its present state: a disabled box on a body still answers
    // true, although RebuildBody leaves it out of the compound.
    bool IsCompoundChild() const { return Desc.Body != NO_PHYSICS_ID && !Desc.IsTrigger && !IsMesh(); }
    // The offset stands on the right, so the collider's rotation turns it. A collider at (1, 0, 0)
    // with no rotation and a scaled centre of (0, 2, 0) ends up at (1, 2, 0).
    btTransform LocalTransform() const { return MakeTransform(Desc.Position, Desc.Rotation) * ShapeOffset; }

    void RemoveFromWorld() {
        if (InWorld) World->removeRigidBody(Object.get());
        InWorld = false;
    }
    ~ColliderRec() { RemoveFromWorld(); }
};

// A body's live state plus the one Bullet body that stands for its convex solid colliders.
// Velocities are kept here as well as in Bullet, because a body without such colliders has no
// Rigid and is moved by Step alone.
struct BodyRec {
    BodyId Id = NO_PHYSICS_ID;
    BodyDesc Desc;  // Position and Rotation are the live pose
    ObjectTag Tag;
    btDiscreteDynamicsWorld* World = nullptr;

    // For a dynamic body this is copied into Rigid at the start of a step and read back after it,
    // so a setter need only change it here.
    Vector3 Velocity;
    Vector3 AngularVelocity;
    // Summed by AddForce until the next step that moves the body: this one is multiplied by the
    // step's length, while PendingVelocityChange is added whole. Both are cleared by the step, by
    // falling asleep and by a change of IsKinematic.
    Vector3 PendingAcceleration;
    Vector3 PendingVelocityChange;
    Vector3 MetVelocity;  // what the contact solver started from in the last step
    bool Sleeping = false;
    // Seconds for which StillEnergy has stayed below SLEEP_ENERGY without a break; at SLEEP_TIME
    // the body falls asleep.
    float StillTime = 0.0f;

    std::vector<ColliderRec*> Attached;  // every collider on the body, in creation order
    std::vector<ColliderRec*> Children;  // the compound's children
    // Null when a lone child is given to Rigid directly. Declared before Rigid so that Rigid,
    // which points at it, is destroyed first.
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Rigid;  // none while the body has no convex solid collider
    bool InWorld = false;

    void RemoveFromWorld() {
        if (InWorld) World->removeRigidBody(Rigid.get());
        InWorld = false;
    }
    ~BodyRec() { RemoveFromWorld(); }
};

namespace {

// Gets from a Bullet object and a part index to the collider. A collider with its own object
// ignores the index, which may then be a triangle number; for a body the index picks the compound
// child. A lone child used without a compound brings no child index, so an index out of range
// falls back to the first child.
ColliderRec* Resolve(const btCollisionObject* object, int index) {
    if (object == nullptr) return nullptr;
    auto* tag = static_cast<ObjectTag*>(object->getUserPointer());
    if (tag == nullptr) return nullptr;
    if (tag->Collider != nullptr) return tag->Collider;
    if (tag->Body == nullptr || tag->Body->Children.empty()) return nullptr;
    auto& children = tag->Body->Children;
    if (index >= 0 && index < static_cast<int>(children.size())) return children[static_cast<size_t>(index)];
    return children.front();
}

// Bullet multiplies friction and restitution and keeps triangle-edge normals; every new contact point
// comes through here to combine by the materials' modes and to smooth internal mesh edges.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                    const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    // For a mesh, Bullet hands over the single triangle being tested, so the triangle type marks
    // the mesh side. That side's wrapper has to go first, with its own part and triangle index,
    // hence the two mirrored calls.
    if (wrap1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, wrap1, wrap0, partId1, index1);
    } else if (wrap0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, wrap0, wrap1, partId0, index0);
    }
    // The wrapper's index numbers a compound child, while index0 and index1 may number triangles.
    const int childIndex0 = wrap0->m_index;
    const int childIndex1 = wrap1->m_index;
    const ColliderRec* a = Resolve(wrap0->getCollisionObject(), childIndex0);
    const ColliderRec* b = Resolve(wrap1->getCollisionObject(), childIndex1);
    // If either collider is unknown, the values that Bullet combined stay.
    if (a != nullptr && b != nullptr) {
        const MaterialDesc& ma = a->Desc.Material;
        const MaterialDesc& mb = b->Desc.Material;
        cp.m_combinedFriction = CombineValues(ma.DynamicFriction, ma.FrictionCombine, mb.DynamicFriction, mb.FrictionCombine);
        cp.m_combinedRestitution = CombineValues(ma.Bounciness, ma.BounceCombine, mb.Bounciness, mb.BounceCombine);
    }
    return true;
}

// Bullet's predictive contacts carry no restitution, so a fast ball would stop dead at a wall
// instead of bouncing. Swept collision stays: integrateTransforms still clamps the motion to the
// first hit, and the next step's ordinary contact bounces.
class QvDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Runs after the narrow phase of each step and before the solver sees its contacts.
    std::function<void()> AfterNarrowPhase;

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        if (AfterNarrowPhase) AfterNarrowPhase();
    }

protected:
    void createPredictiveContacts(btScalar) override {}
};

}  // namespace

// Owns the Bullet world, the records and the pair sets. Records sit in ordered maps under rising
// ids, so walking them follows creation order, and their addresses stay fixed while others come
// and go. Touching and Overlapping remember the last step's pairs, against which the next step's
// events are worked out.
struct PhysicsWorld::Impl {
    // The layer matrix and the trigger rule decide which pairs Bullet looks at.
    struct PairFilter final : btOverlapFilterCallback {
        const Impl* Owner = nullptr;
        // Takes the place of Bullet's own group and mask test. The cheap refusals come first:
        // pairs in which neither side can be pushed, triggers, and two objects of the same body.
        // Layers and ignored pairs follow, as they need a look at the colliders.
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
            const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
            if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
            // Triggers make no contacts here; CollectTriggers finds their overlaps in a pass of
            // its own.
            if (!o0->hasContactResponse() || !o1->hasContactResponse()) return false;
            const auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
            const auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
            if (t0 == nullptr || t1 == nullptr) return true;
            const BodyId b0 = BodyIdOfTag(*t0);
            // Static colliders share the body id 0, so equal ids count just when there is a body.
            if (b0 != NO_PHYSICS_ID && b0 == BodyIdOfTag(*t1)) return false;
            if (!Owner->LayersCollideForObjects(*t0, *t1)) return false;
            // Also keeps swept collision from stopping a body at what it is told to pass through.
            return !Owner->AllPairsIgnored(*t0, *t1);
        }
    };

    // Config, Dispatcher, Broadphase and Solver are handed to World as raw pointers, so they are
    // declared before it and outlive it.
    std::unique_ptr<btDefaultCollisionConfiguration> Config;
    std::unique_ptr<btCollisionDispatcher> Dispatcher;
    std::unique_ptr<btDbvtBroadphase> Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
    std::unique_ptr<QvDynamicsWorld> World;
    PairFilter Filter;

    // Records are declared after the world so that they leave it before it goes.
    std::map<BodyId, std::unique_ptr<BodyRec>> Bodies;
    std::map<ColliderId, std::unique_ptr<ColliderRec>> Colliders;
    // Counts up from 1 and ids are not handed out again, so 0 stays free for none and the id of
    // something destroyed finds nothing.
    std::uint32_t NextBodyId = 1;
    std::uint32_t NextColliderId = 1;

    Vector3 GravityValue{0.0f, -9.81f, 0.0f};
    bool HitTriggers = true;
    // The bit at place b of row a tells whether layers a and b collide. SetLayersCollide writes
    // both directions, so a check may read either row.
    std::uint32_t LayerMatrix[32];

    using PairKey = std::pair<ColliderId, ColliderId>;
    // Puts the lower id first, so that a pair has one key whichever way round it is named: (7, 3)
    // and (3, 7) both become {3, 7}.
    static PairKey KeyOf(ColliderId a, ColliderId b) { return {std::min(a, b), std::max(a, b)}; }
    std::set<PairKey> IgnoredPairs;
    std::set<PairKey> Touching;
    std::set<PairKey> Overlapping;
    // Filled by Step and cleared when the next one begins, so a reference got from ContactEvents
    // shows other content after that.
    std::vector<ContactEvent> ContactEventList;
    std::vector<TriggerEvent> TriggerEventList;

    Impl() {
        for (auto& row : LayerMatrix) row = 0xFFFFFFFFu;
        Config = std::make_unique<btDefaultCollisionConfiguration>();
        Dispatcher = std::make_unique<btCollisionDispatcher>(Config.get());
        Broadphase = std::make_unique<btDbvtBroadphase>();
        Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        World = std::make_unique<QvDynamicsWorld>(Dispatcher.get(), Broadphase.get(), Solver.get(), Config.get());
        // Gravity, drag and forces are applied by us before each step, so that flight follows our law.
        World->setGravity(btVector3(0, 0, 0));
        // Bullet then refreshes bounding boxes for active objects alone, so code that moves a
        // sleeping or static object has to call updateSingleAabb, as SyncAttached and
        // SetColliderPose do.
        World->setForceUpdateAllAabbs(false);
        Filter.Owner = this;
        World->getPairCache()->setOverlapFilterCallback(&Filter);
        World->AfterNarrowPhase = [this] { DropIgnoredContacts(); };
        btContactSolverInfo& info = World->getSolverInfo();
        // Contacts that meet more slowly than this get no restitution, so a bouncy ball comes to
        // rest instead of hopping on.
        info.m_restitutionVelocityThreshold = BOUNCE_THRESHOLD;
        // Penetration is always resolved apart from the velocities, so that resting and bouncing
        // speeds are the material's and not the position correction's.
        info.m_splitImpulsePenetrationThreshold = 0.0f;
        // Bullet has one such pointer for the whole process and uses it for objects flagged
        // CF_CUSTOM_MATERIAL_CALLBACK, which is why RebuildOwnObject and RebuildBody both set that
        // flag.
        gContactAddedCallback = &OnContactAdded;
    }

    // Bodies leave first: their compounds point at shapes that the collider records own.
    ~Impl() {
        Bodies.clear();
        Colliders.clear();
        // Reset by hand because Filter is declared after World and would otherwise be destroyed
        // while the world still exists.
        World.reset();
    }

    // --- look-ups ---
    BodyRec* FindBody(BodyId id) const {
        auto it = Bodies.find(id);
        return it == Bodies.end() ? nullptr : it->second.get();
    }
    ColliderRec* FindCollider(ColliderId id) const {
        auto it = Colliders.find(id);
        return it == Colliders.end() ? nullptr : it->second.get();
    }
    BodyRec* BodyOfCollider(const ColliderRec& c) const { return FindBody(c.Desc.Body); }

    bool LayersCollideForObjects(const ObjectTag& a, const ObjectTag& b) const {
        const int la = LayerOfTag(a);
        const int lb = LayerOfTag(b);
        // An object without a layer is let through.
        if (la < 0 || lb < 0) return true;
        return (LayerMatrix[la] & (1u << lb)) != 0;
    }
    static BodyId BodyIdOfTag(const ObjectTag& tag) {
        // Works for both kinds of tag, so a trigger or mesh on a body is known to belong to it
        // just as the compound is.
        if (tag.Body != nullptr) return tag.Body->Id;
        return tag.Collider != nullptr ? tag.Collider->Desc.Body : NO_PHYSICS_ID;
    }
    bool PairIgnored(ColliderId a, ColliderId b) const {
        return !IgnoredPairs.empty() && IgnoredPairs.count(KeyOf(a, b)) != 0;
    }
    // Whether every collider of one Bullet object is ignored against every collider of the other, so
    // that the broad phase can leave the two objects apart altogether.
    bool AllPairsIgnored(const ObjectTag& a, const ObjectTag& b) const {
        if (IgnoredPairs.empty()) return false;
        auto collidersOf = [](const ObjectTag& tag) -> std::vector<const ColliderRec*> {
            if (tag.Collider != nullptr) return {tag.Collider};
            if (tag.Body != nullptr) return {tag.Body->Children.begin(), tag.Body->Children.end()};
            return {};
        };
        const std::vector<const ColliderRec*> first = collidersOf(a);
        const std::vector<const ColliderRec*> second = collidersOf(b);
        // Without this an object with no colliders would count as wholly ignored, since the loops
        // below would find nothing to object to.
        if (first.empty() || second.empty()) return false;
        for (const ColliderRec* x : first) {
            for (const ColliderRec* y : second) {
                if (!PairIgnored(x->Id, y->Id)) return false;
            }
        }
        return true;
    }
    // A body of several colliders meets another object as one Bullet pair, so an ignored pair among
    // them is taken out point by point before the solver sees it.
    void DropIgnoredContacts() {
        if (IgnoredPairs.empty()) return;
        const int count = Dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = Dispatcher->getManifoldByIndexInternal(i);
            // Backwards, because removeContactPoint fills the gap with the last point; going
            // forwards would skip that one.
            for (int j = m->getNumContacts() - 1; j >= 0; --j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                const ColliderRec* c0 = Resolve(m->getBody0(), p.m_index0);
                const ColliderRec* c1 = Resolve(m->getBody1(), p.m_index1);
                if (c0 != nullptr && c1 != nullptr && PairIgnored(c0->Id, c1->Id)) m->removeContactPoint(j);
            }
        }
    }
    // A body answers with the layer of its first compound child; -1 says that there is none.
    static int LayerOfTag(const ObjectTag& tag) {
        if (tag.Collider != nullptr) return tag.Collider->Desc.Layer;
        if (tag.Body != nullptr && !tag.Body->Children.empty()) return tag.Body->Children.front()->Desc.Layer;
        return -1;
    }

    // --- geometry ---
    bool BuildShape(ColliderRec& c, const ShapeDesc& shape, Vector3 scale) {
        // Absolute scale is for box sizes; centres and vertices take the signed scale, so a
        // mirrored object mirrors their place. The geometry in c is not written until the shape
        // has passed its checks, so a false return leaves c as it came in.
        const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
        switch (shape.Type) {
            case EColliderShape::Sphere: {
                // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
                // (1, -3, 2) gives 1.5. The floor of 1e-4 keeps a zero radius or scale from making
                // an empty shape.
                const float radius = std::max(shape.Radius * MaxAbs(scale), 1e-4f);
                c.Shape = std::make_unique<btSphereShape>(radius);
                c.ShapeOffset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(shape.Center, scale)));
                return true;
            }
            case EColliderShape::Box: {
                const Vector3 half = Vector3::Scale(shape.Size, absScale) * 0.5f;
                auto box = std::make_unique<btBoxShape>(btVector3(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f),
                                                                  std::max(half.z, 1e-4f)));
                // Bullet's default margin rounds the corners by 0.04; a thin wall would be rounded away.
                box->setMargin(std::min(0.04f, std::max(1e-4f, 0.5f * std::min({half.x, half.y, half.z}))));
                // With half extents (5, 1, 0.02) the margin above is 0.01; a cube with edges of 1
                // gets the full 0.04.
                c.Shape = std::move(box);
                c.ShapeOffset = btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(shape.Center, scale)));
                return true;
            }
            case EColliderShape::Mesh: {
                const CollisionMesh* mesh = shape.Mesh.get();
                if (mesh == nullptr) return false;  // a mesh collider waiting for its mesh
                if (mesh->TriangleCount() == 0 || mesh->Vertices.empty()) {
                    Log::Error("MeshCollider: an empty mesh was refused; the collider keeps its previous mesh");
                    return false;
                }
                const int vertexCount = static_cast<int>(mesh->Vertices.size());
                // Bullet reads vertices straight through these indices, so a bad one has to be
                // caught before anything is copied.
                for (int index : mesh->Triangles) {
                    if (index < 0 || index >= vertexCount) {
                        Log::Error("MeshCollider: a triangle index lies outside the vertices; the mesh was refused");
                        return false;
                    }
                }
                c.MeshVertices.clear();
                c.MeshVertices.reserve(mesh->Vertices.size() * 3);
                for (Vector3 v : mesh->Vertices) {
                    const Vector3 s = Vector3::Scale(v, scale);
                    c.MeshVertices.insert(c.MeshVertices.end(), {s.x, s.y, s.z});
                }
                // Whole triples alone are kept: ten indices make three triangles and the tenth is
                // dropped.
                c.MeshIndices.assign(mesh->Triangles.begin(), mesh->Triangles.begin() + mesh->TriangleCount() * 3);
                btIndexedMesh part;
                part.m_numTriangles = mesh->TriangleCount();
                // Bullet does not copy the arrays but keeps these pointers, so neither vector may
                // grow or be refilled while the shape is in use. Moving a whole vector keeps its
                // buffer, which SetColliderShape relies on.
                part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.MeshIndices.data());
                part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
                part.m_numVertices = vertexCount;
                part.m_vertexBase = reinterpret_cast<const unsigned char*>(c.MeshVertices.data());
                part.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
                part.m_indexType = PHY_INTEGER;
                part.m_vertexType = PHY_FLOAT;
                c.MeshArray = std::make_unique<btTriangleIndexVertexArray>();
                c.MeshArray->addIndexedMesh(part, PHY_INTEGER);
                auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.MeshArray.get(), true, true);
                c.EdgeInfo = std::make_unique<btTriangleInfoMap>();
                // Gives btAdjustInternalEdgeContacts what it needs; without it a ball rolling over
                // a flat floor of many triangles could catch on the edges between them.
                btGenerateInternalEdgeInfo(bvh.get(), c.EdgeInfo.get());
                c.Shape = std::move(bvh);
                // The vertices carry the whole geometry, so a mesh has no centre to offset. This
                // also clears what an earlier sphere or box left behind.
                c.ShapeOffset = btTransform::getIdentity();
                return true;
            }
        }
        return false;
    }

    // The world transform of a collider that has its own object.
    btTransform OwnWorldTransform(const ColliderRec& c) const {
        // Uses the pose in the body's record and not Rigid's, since a body may have no Rigid.
        if (const BodyRec* b = BodyOfCollider(c)) {
            return MakeTransform(b->Desc.Position, b->Desc.Rotation) * c.LocalTransform();
        }
        return c.LocalTransform();
    }

    // Puts the collider's own object in the world (or leaves it out) to match its record.
    void RebuildOwnObject(ColliderRec& c) {
        // Taken out first, as the world would otherwise hold an object that is being changed or
        // destroyed. Adding it again below makes the broad phase look at its pairs afresh.
        c.RemoveFromWorld();
        // Compound children live in the body's object, and a collider without a shape, such as a
        // mesh collider whose mesh has not come yet, has nothing to insert.
        const bool wanted = c.Desc.Enabled && c.Shape != nullptr && !c.IsCompoundChild();
        if (!wanted) {
            c.Object.reset();
            return;
        }
        if (!c.Object) {
            // With zero mass Bullet does not move this object by forces; its place comes from the
            // record.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.Shape.get(), btVector3(0, 0, 0));
            c.Object = std::make_unique<btRigidBody>(info);
        } else {
            c.Object->setCollisionShape(c.Shape.get());
        }
        btRigidBody& o = *c.Object;
        const BodyRec* body = BodyOfCollider(c);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        // On a body the object is kinematic, so that Bullet can derive its speed from the way it
        // is moved. Without a body it counts as static.
        flags |= body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.Desc.IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setUserPointer(&c.Tag);
        o.setWorldTransform(OwnWorldTransform(c));
        // Both transforms agree, so Bullet sees no jump and derives no speed from the placement.
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setLinearVelocity(btVector3(0, 0, 0));
        o.setAngularVelocity(btVector3(0, 0, 0));
        o.setFriction(c.Desc.Material.DynamicFriction);
        o.setRestitution(c.Desc.Material.Bounciness);
        World->addRigidBody(&o);
        c.InWorld = true;
        // Comes after adding, because addRigidBody sets the activation state of static objects
        // itself.
        ApplyOwnActivation(c);
    }

    // forceActivationState is used because the ordinary setter refuses to leave
    // DISABLE_DEACTIVATION, and an object that could not leave it would never follow its body to
    // sleep.
    void ApplyOwnActivation(ColliderRec& c) {
        if (!c.Object) return;
        const BodyRec* body = BodyOfCollider(c);
        if (body == nullptr) {
            c.Object->forceActivationState(ISLAND_SLEEPING);
        } else {
            // A kinematic object that Bullet thinks awake wakes everything it touches.
            c.Object->forceActivationState(body->Sleeping ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        }
    }

    // Carries b.Sleeping over to Bullet, both for the body and for the objects of its triggers and
    // meshes. It has to follow a change of that flag and a reinsertion, or the two sides disagree
    // about who is asleep.
    void ApplyBodyActivation(BodyRec& b) {
        if (b.Rigid) {
            if (b.Sleeping) {
                b.Rigid->forceActivationState(ISLAND_SLEEPING);
                b.Rigid->setLinearVelocity(btVector3(0, 0, 0));
                b.Rigid->setAngularVelocity(btVector3(0, 0, 0));
            } else {
                b.Rigid->forceActivationState(b.Desc.IsKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            }
        }
        for (ColliderRec* c : b.Attached) ApplyOwnActivation(*c);
    }

    // Rebuilds the body's compound and rigid body from its colliders, keeping pose and velocities.
    void RebuildBody(BodyRec& b) {
        // The old compound stays in b until Rigid has been given its new shape, since Rigid points
        // at it all the while. Leaving the world also drops Bullet's cached contacts of this body,
        // so a resting body has to build them up again after a rebuild.
        b.RemoveFromWorld();
        auto compound = std::make_unique<btCompoundShape>(false);
        b.Children.clear();
        for (ColliderRec* c : b.Attached) {
            c->ChildIndex = -1;
            // The compound child and the entry in Children are added together; a skip in one alone
            // would make Resolve name the wrong collider.
            if (c->IsCompoundChild() && c->Desc.Enabled && c->Shape) {
                c->ChildIndex = static_cast<int>(b.Children.size());
                compound->addChildShape(c->LocalTransform(), c->Shape.get());
                b.Children.push_back(c);
            }
        }
        // A body with triggers or meshes alone, or with no colliders, has no Rigid and is moved by
        // Step. Rigid goes before Compound, which it may point at.
        if (b.Children.empty()) {
            b.Rigid.reset();
            b.Compound.reset();
            return;
        }
        // Bullet's compound inertia is that of the bounding box, which would make a ball roll like a
        // box; sum the children's own inertias instead, moved to the body origin.
        const float childMass = b.Desc.Mass / static_cast<float>(b.Children.size());
        btVector3 inertia(0, 0, 0);
        float minExtent = BT_LARGE_FLOAT;
        for (ColliderRec* c : b.Children) {
            btVector3 local(0, 0, 0);
            c->Shape->calculateLocalInertia(childMass, local);
            const btVector3 o = c->LocalTransform().getOrigin();
            // Parallel axis rule, with the mass shared out equally. Two spheres of radius 0.5 at x
            // = -1 and x = 1 on a body of mass 2 get mass 1 each: 0.1 of their own about each
            // axis, plus (0, 1, 1) for the distance from the origin, which adds up to (0.2, 2.2,
            // 2.2).
            inertia += local + childMass * btVector3(o.y() * o.y() + o.z() * o.z(), o.x() * o.x() + o.z() * o.z(),
                                                     o.x() * o.x() + o.y() * o.y());
            btVector3 aabbMin, aabbMax;
            c->Shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
            const btVector3 extent = (aabbMax - aabbMin) * 0.5f;
            // The thinnest half extent among the children sets the swept collision limits below
            // for the whole body.
            minExtent = std::min({minExtent, extent.x(), extent.y(), extent.z()});
        }
        // Bullet sweeps only convex shapes: a lone child at the body origin goes in without a compound.
        btCollisionShape* shape = compound.get();
        if (b.Children.size() == 1) {
            const btTransform local = b.Children.front()->LocalTransform();
            // The shape has to sit unturned at the origin, because without a compound Bullet
            // places it exactly at the body's pose. The small tolerances allow for rounding.
            if (local.getOrigin().length2() < 1e-12f && local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f) {
                shape = b.Children.front()->Shape.get();
            }
        }
        // An existing Rigid is kept and given the new shape; its mass, flags, pose and speeds are
        // written again below.
        if (!b.Rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(b.Desc.Mass, nullptr, shape, inertia);
            b.Rigid = std::make_unique<btRigidBody>(info);
        } else {
            b.Rigid->setCollisionShape(shape);
        }
        // The previous compound is freed here and no earlier, after Rigid has stopped pointing at
        // it.
        if (shape == compound.get()) b.Compound = std::move(compound);
        else b.Compound.reset();
        btRigidBody& r = *b.Rigid;
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (b.Desc.IsKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // A mass of zero makes setMassProps set Bullet's static flag, which setCollisionFlags
            // below then overwrites. In the other order a kinematic body would end up static as
            // well.
            r.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            r.setMassProps(b.Desc.Mass, inertia);
        }
        r.setCollisionFlags(flags);
        r.updateInertiaTensor();
        r.setUserPointer(&b.Tag);
        // Damping, sleeping and gravity are handled by Step, so Bullet's own are switched off.
        // With thresholds of zero its test for slow bodies cannot pass, as no speed is below zero.
        r.setDamping(0.0f, 0.0f);
        r.setSleepingThresholds(0.0f, 0.0f);
        r.setGravity(btVector3(0, 0, 0));
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const btTransform pose = MakeTransform(b.Desc.Position, b.Desc.Rotation);
        r.setWorldTransform(pose);
        r.setInterpolationWorldTransform(pose);
        // Bullet works out a kinematic body's speed from its motion, so it starts at zero there;
        // b.Velocity itself is left as it was.
        r.setLinearVelocity(b.Desc.IsKinematic ? btVector3(0, 0, 0) : ToBt(b.Velocity));
        r.setAngularVelocity(b.Desc.IsKinematic ? btVector3(0, 0, 0) : ToBt(b.AngularVelocity));
        r.setInterpolationLinearVelocity(r.getLinearVelocity());
        r.setInterpolationAngularVelocity(r.getAngularVelocity());
        const ColliderRec& first = *b.Children.front();
        // Bullet has one friction and one restitution for the body; OnContactAdded then sets those
        // of a contact from the child that was hit.
        r.setFriction(first.Desc.Material.DynamicFriction);
        r.setRestitution(first.Desc.Material.Bounciness);
        // Swept collision once a step moves the body by more than a quarter of its smallest half
        // extent; the swept core of 0.9 of it keeps a landing ball from sinking deeper than 0.1 of it.
        r.setCcdMotionThreshold(minExtent * 0.25f);
        // For a ball of radius 0.5 the sweep starts at 0.125 of travel in one step and uses a core
        // of radius 0.45.
        r.setCcdSweptSphereRadius(minExtent * 0.9f);
        World->addRigidBody(&r);
        b.InWorld = true;
        ApplyBodyActivation(b);
    }

    // Handles both homes of a collider: rebuilding the body takes it in or drops it as a compound
    // child, then its own object is made or removed. Call it after changing Desc, from which both
    // decide.
    void RefreshCollider(ColliderRec& c) {
        if (BodyRec* b = BodyOfCollider(c)) RebuildBody(*b);
        RebuildOwnObject(c);
    }

    // After the body moved: its own-object colliders follow, and queries see the new place at once.
    void SyncAttached(BodyRec& b, bool teleport) {
        const btTransform pose = MakeTransform(b.Desc.Position, b.Desc.Rotation);
        if (b.Rigid) {
            b.Rigid->setWorldTransform(pose);
            // A kinematic body that is moved and not teleported keeps its old interpolation
            // transform. Bullet takes the gap to the new one as motion over the step and pushes
            // what the body touches: moving 0.1 in a step of 0.02 counts as a speed of 5.
            if (teleport || !b.Desc.IsKinematic) b.Rigid->setInterpolationWorldTransform(pose);
            if (b.InWorld) World->updateSingleAabb(b.Rigid.get());
        }
        for (ColliderRec* c : b.Attached) {
            if (!c->Object) continue;
            const btTransform t = pose * c->LocalTransform();
            c->Object->setWorldTransform(t);
            // A trigger pushes nothing, so its two transforms may agree at once. A mesh on a body
            // that was moved keeps the gap, for the same reason as the body itself.
            if (teleport || c->Desc.IsTrigger) c->Object->setInterpolationWorldTransform(t);
            if (c->InWorld) World->updateSingleAabb(c->Object.get());
        }
    }

    // Drops the remembered state without an Exit event. If the two still meet in the next step,
    // that counts as a new Enter. IgnoredPairs is left alone, so being ignored outlasts reshaping
    // and a change of body.
    void ForgetPairsOf(ColliderId id) {
        for (auto* set : {&Touching, &Overlapping}) {
            for (auto it = set->begin(); it != set->end();) {
                if (it->first == id || it->second == id) it = set->erase(it);
                else ++it;
            }
        }
    }

    // Forces and velocity changes still waiting are dropped too, or they would act when the body
    // next wakes.
    void DoSleep(BodyRec& b) {
        b.Sleeping = true;
        b.StillTime = 0.0f;
        b.Velocity = Vector3::Zero();
        b.AngularVelocity = Vector3::Zero();
        b.PendingAcceleration = Vector3::Zero();
        b.PendingVelocityChange = Vector3::Zero();
        ApplyBodyActivation(b);
    }
    // Also restarts the timer of a body that is awake, so regular pushes keep it from falling
    // asleep.
    void DoWake(BodyRec& b) {
        b.StillTime = 0.0f;
        if (!b.Sleeping) return;
        b.Sleeping = false;
        ApplyBodyActivation(b);
    }

    // Kinetic energy divided by mass, so that heavy and light bodies of one shape fall asleep at
    // the same speeds. A speed of 0.1 gives 0.005. Bullet stores inverse inertia along the body's
    // own axes, so the spin is turned into them first; a solid ball of mass 2 and radius 0.5 has
    // inertia 0.2, and a spin of 1 adds 0.5 * 0.2 / 2 = 0.05.
    float StillEnergy(const BodyRec& b) const {
        float energy = 0.5f * b.Velocity.SqrMagnitude();
        if (b.Rigid && !b.Desc.IsKinematic && b.Desc.Mass > 0.0f) {
            const btVector3 invInertia = b.Rigid->getInvInertiaDiagLocal();
            const btVector3 w = b.Rigid->getWorldTransform().getBasis().transpose() * ToBt(b.AngularVelocity);
            for (int i = 0; i < 3; ++i) {
                // An inverse inertia of zero means that Bullet does not turn the body about that
                // axis, and it would divide by zero here.
                if (invInertia[i] > 0.0f) energy += 0.5f * w[i] * w[i] / invInertia[i] / b.Desc.Mass;
            }
        } else {
            // Without a dynamic Rigid there is no inertia to read, so a fixed factor takes the
            // place of inertia over mass.
            energy += 0.5f * b.AngularVelocity.SqrMagnitude() * 0.1f;
        }
        return energy;
    }

    // Shortens the spin and keeps its axis: (0, 14, 0) with a limit of 7 becomes (0, 7, 0). The
    // second speed check keeps a zero spin out of the division.
    static Vector3 CapAngular(Vector3 w, float maxSpeed) {
        const float speed = w.Magnitude();
        if (speed > maxSpeed && speed > 0.0f) return w * (std::max(maxSpeed, 0.0f) / speed);
        return w;
    }

    // --- events ---
    bool IsDynamic(const BodyRec* b) const { return b != nullptr && !b->Desc.IsKinematic; }

    // A pair whose moving bodies are all asleep keeps its state and says nothing.
    bool PairFrozen(const ColliderRec& a, const ColliderRec& b, bool kinematicCounts) const {
        // Contacts pass false for kinematicCounts, so a sleeping box on an awake kinematic lift is
        // frozen all the same. Triggers pass true, so an awake kinematic body keeps the pair
        // reporting. A pair with no body that counts is not frozen.
        const BodyRec* ba = BodyOfCollider(a);
        const BodyRec* bb = BodyOfCollider(b);
        bool any = false;
        for (const BodyRec* body : {ba, bb}) {
            if (body == nullptr) continue;
            if (body->Desc.IsKinematic && !kinematicCounts) continue;
            any = true;
            if (!body->Sleeping) return false;
        }
        return any;
    }

    // The velocity from before the solver ran is wanted, since a contact has already changed
    // b->Velocity by the time events are made. Static colliders count as standing still.
    Vector3 MetVelocityOf(const ColliderRec& c) const {
        const BodyRec* b = BodyOfCollider(c);
        return b == nullptr ? Vector3::Zero() : b->MetVelocity;
    }

    // Works in three passes: gather this step's points by pair, settle the pairs that were
    // touching and no longer are, then report those that touch now. Exits therefore come before
    // Enters and Stays in the list. Touching is replaced at the end, so both later passes compare
    // with the previous step.
    void CollectContacts() {
        std::map<PairKey, std::vector<ContactPointRecord>> current;  // points seen from the lower id
        const int count = Dispatcher->getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = Dispatcher->getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // A manifold also keeps points whose surfaces have drawn apart a little; beyond
                // CONTACT_OFFSET they do not count as touching.
                if (p.getDistance() > CONTACT_OFFSET) continue;
                ColliderRec* c0 = Resolve(m->getBody0(), p.m_index0);
                ColliderRec* c1 = Resolve(m->getBody1(), p.m_index1);
                if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
                if (!IsDynamic(BodyOfCollider(*c0)) && !IsDynamic(BodyOfCollider(*c1))) continue;
                // Bullet's normal points from body 1 to body 0, that is towards c0.
                Vector3 normal = FromBt(p.m_normalWorldOnB);
                // Points are stored once, as the lower id sees them. If c0 is collider 9 and c1 is
                // collider 4, they change places and the normal is turned to point towards 4.
                ColliderRec* low = c0;
                ColliderRec* high = c1;
                if (c1->Id < c0->Id) {
                    std::swap(low, high);
                    normal = -normal;
                }
                // Grouped by collider and not by Bullet object, since one body's object may stand
                // for several colliders and each of them has its own events.
                current[{low->Id, high->Id}].push_back(
                    {FromBt(p.getPositionWorldOnB()), normal, p.getDistance(), low->Id, high->Id});
            }
        }

        std::set<PairKey> next;
        // Both colliders exist here: the exit pass checks first, and pairs in current come from
        // live objects. The second event mirrors the first, with normals and relative velocity
        // turned round. If a moves at 3 and b at 1 along x, a is told -2 and b is told 2.
        auto emit = [&](EContactPhase phase, const PairKey& key, const std::vector<ContactPointRecord>* points) {
            ColliderRec* a = FindCollider(key.first);
            ColliderRec* b = FindCollider(key.second);
            const Vector3 va = MetVelocityOf(*a);
            const Vector3 vb = MetVelocityOf(*b);
            ContactEvent forA{phase, a->Id, b->Id, {}, vb - va};
            ContactEvent forB{phase, b->Id, a->Id, {}, va - vb};
            if (points != nullptr) {
                for (const ContactPointRecord& p : *points) {
                    forA.Points.push_back(p);
                    forB.Points.push_back({p.Point, -p.Normal, p.Separation, b->Id, a->Id});
                }
            }
            ContactEventList.push_back(std::move(forA));
            ContactEventList.push_back(std::move(forB));
        };
        for (const PairKey& key : Touching) {
            if (current.count(key) != 0) continue;
            ColliderRec* a = FindCollider(key.first);
            ColliderRec* b = FindCollider(key.second);
            if (a == nullptr || b == nullptr) continue;
            // Losing its contact points while its bodies sleep, as a reinsertion can cause, does
            // not part a pair; it is carried over in silence. A disabled collider does end the
            // contact, asleep or not.
            if (a->Desc.Enabled && b->Desc.Enabled && PairFrozen(*a, *b, false)) {
                next.insert(key);
                continue;
            }
            emit(EContactPhase::Exit, key, nullptr);
        }
        for (const auto& [key, points] : current) {
            const bool was = Touching.count(key) != 0;
            // A frozen pair is carried over if it was known already. One that was not stays
            // unknown until a body wakes, and then starts with Enter.
            if (PairFrozen(*FindCollider(key.first), *FindCollider(key.second), false)) {
                if (was) next.insert(key);
                continue;
            }
            emit(was ? EContactPhase::Stay : EContactPhase::Enter, key, &points);
            next.insert(key);
        }
        Touching = std::move(next);
    }

    // Our own overlap pass: Bullet's triggers would need a ghost object per trigger and still miss
    // kinematic bodies against static ones.
    struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
        const Impl* Owner = nullptr;
        const btCollisionObject* Self = nullptr;
        const ColliderRec* SelfCollider = nullptr;  // a trigger, or none for a query sphere
        const QueryFilter* Query = nullptr;
        bool QueryHitsTriggers = true;
        std::set<ColliderId> Found;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Self is left out by address, and objects without a tag lead to no collider.
            if (o == Self || o->getUserPointer() == nullptr) return false;
            // Of a trigger's neighbours, those that Accept would turn away whatever the shapes do are left
            // out before the shapes are compared: a trigger lying on the terrain would otherwise measure
            // its overlap with every triangle under it on every step.
            const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
            if (Query == nullptr && SelfCollider != nullptr && tag->Collider != nullptr) {
                const ColliderRec& other = *tag->Collider;
                if (!other.Desc.Enabled) return false;
                if (SelfCollider->Desc.Body == NO_PHYSICS_ID && other.Desc.Body == NO_PHYSICS_ID) return false;
                if ((Owner->LayerMatrix[SelfCollider->Desc.Layer] & (1u << other.Desc.Layer)) == 0) return false;
            }
            return true;
        }
        // Decides collider by collider, because a body's object may hold several. A query sphere
        // has no SelfCollider, so the query branch has to return before the lines that read it.
        bool Accept(const ColliderRec& other) const {
            if (!other.Desc.Enabled) return false;
            if (Query != nullptr) return Owner->QueryAccepts(other, *Query, QueryHitsTriggers);
            if (&other == SelfCollider) return false;
            const BodyId selfBody = SelfCollider->Desc.Body;
            if (selfBody != NO_PHYSICS_ID && selfBody == other.Desc.Body) return false;
            // Two static colliders do not count as overlapping, whereas a static trigger and a
            // collider on a kinematic body do.
            if (selfBody == NO_PHYSICS_ID && other.Desc.Body == NO_PHYSICS_ID) return false;
            if (Owner->PairIgnored(SelfCollider->Id, other.Id)) return false;
            return (Owner->LayerMatrix[SelfCollider->Desc.Layer] & (1u << other.Desc.Layer)) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                                 const btCollisionObjectWrapper* wrap1, int, int index1) override {
            // Bullet also reports points that are merely close; a positive distance is a gap and
            // no overlap.
            if (cp.getDistance() > 0.0f) return 0;
            const bool selfFirst = wrap0->getCollisionObject() == Self;
            const btCollisionObjectWrapper* other = selfFirst ? wrap1 : wrap0;
            // Self may be on either side. A compound child's number is on the other side's
            // wrapper; if there is none, the index that Bullet passed for that side is used.
            int index = other->m_index >= 0 ? other->m_index : (selfFirst ? index1 : index0);
            const ColliderRec* c = Resolve(other->getCollisionObject(), index);
            // Found is a set, so many touching triangles of one mesh count once.
            if (c != nullptr && Accept(*c)) Found.insert(c->Id);
            return 0;
        }
    };

    // Asks Bullet about one trigger after another, then compares the result with Overlapping. Two
    // triggers that overlap find each other, and the ordered key makes that one pair. Disabled
    // triggers are not InWorld, so their overlaps end with Exit.
    void CollectTriggers() {
        std::set<PairKey> current;
        for (auto& [id, c] : Colliders) {
            if (!c->Desc.IsTrigger || !c->InWorld) continue;
            OverlapCallback callback;
            callback.Owner = this;
            callback.Self = c->Object.get();
            callback.SelfCollider = c.get();
            World->contactTest(c->Object.get(), callback);
            for (ColliderId other : callback.Found) current.insert({std::min(id, other), std::max(id, other)});
        }
        auto emit = [&](EContactPhase phase, const PairKey& key) {
            TriggerEventList.push_back({phase, key.first, key.second});
            TriggerEventList.push_back({phase, key.second, key.first});
        };
        for (const PairKey& key : Overlapping) {
            // Exit is reported even while the bodies sleep, unlike the exit of a contact, since
            // the overlap was measured anew and is really gone.
            if (current.count(key) == 0 && FindCollider(key.first) && FindCollider(key.second)) {
                emit(EContactPhase::Exit, key);
            }
        }
        for (const PairKey& key : current) {
            // A new overlap is reported whether or not the bodies sleep; a known one is quiet
            // while they do.
            if (Overlapping.count(key) == 0) {
                emit(EContactPhase::Enter, key);
            } else if (!PairFrozen(*FindCollider(key.first), *FindCollider(key.second), true)) {
                emit(EContactPhase::Stay, key);
            }
        }
        Overlapping = std::move(current);
    }

    // --- queries ---
    bool QueryAccepts(const ColliderRec& c, const QueryFilter& filter, bool hitTriggers) const {
        // One test shared by rays, sweeps and overlap spheres. Ids start at 1, so the default
        // Ignore of 0 leaves nobody out. LayerMask has one bit per layer: a mask of 0x5 accepts
        // layers 0 and 2.
        if (!c.Desc.Enabled || !c.Shape) return false;
        if (c.Id == filter.Ignore) return false;
        if (c.Desc.IsTrigger && !hitTriggers) return false;
        return ValidLayer(c.Desc.Layer) && (filter.LayerMask & (1u << c.Desc.Layer)) != 0;
    }
    bool HitsTriggers(const QueryFilter& filter) const {
        switch (filter.Triggers) {
            case QueryTriggerInteraction::Ignore: return false;
            case QueryTriggerInteraction::Collide: return true;
            case QueryTriggerInteraction::UseGlobal: return HitTriggers;
        }
        return HitTriggers;
    }

    // The world-space geometric normal of a mesh collider's triangle (front side).
    btVector3 TriangleNormal(const ColliderRec& c, int triangle, btVector3 corners[3]) const {
        // The stored vertices are scaled but not placed, so they go through the collider's
        // transform. The corners are handed back for the barycentric weights in CompleteMeshHit.
        // The normal is not of unit length, as its sign against a direction is what matters there.
        const btTransform t = c.Object ? c.Object->getWorldTransform() : OwnWorldTransform(c);
        for (int k = 0; k < 3; ++k) {
            const int v = c.MeshIndices[static_cast<size_t>(triangle * 3 + k)];
            corners[k] = t * btVector3(c.MeshVertices[static_cast<size_t>(v * 3)], c.MeshVertices[static_cast<size_t>(v * 3 + 1)],
                                       c.MeshVertices[static_cast<size_t>(v * 3 + 2)]);
        }
        return (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    }

    // Fills the triangle index and texture coordinate of a mesh hit; false for a back face.
    bool CompleteMeshHit(const ColliderRec& c, int triangle, const btVector3& direction, RayHit& hit) const {
        // Spheres, boxes and unknown triangles have nothing to fill in, and such a hit stands.
        if (!c.IsMesh() || triangle < 0 || triangle * 3 + 2 >= static_cast<int>(c.MeshIndices.size())) return true;
        btVector3 corners[3];
        const btVector3 normal = TriangleNormal(c, triangle, corners);
        // Travelling along the normal or edge-on to the triangle means a hit that is not from the
        // front. CastRay already asks Bullet to drop back faces; CastSphere sets no such flag and
        // depends on this test.
        if (normal.dot(direction) >= 0.0f) return false;
        hit.TriangleIndex = triangle;
        const CollisionMesh* mesh = c.Desc.Shape.Mesh.get();
        // Uvs are looked up by vertex index, so a list of another length, or none, is not used.
        if (mesh != nullptr && mesh->Uvs.size() == mesh->Vertices.size()) {
            // Barycentric weights of the hit point in the triangle.
            const btVector3 p = ToBt(hit.Point);
            const btVector3 e0 = corners[1] - corners[0];
            const btVector3 e1 = corners[2] - corners[0];
            const btVector3 e2 = p - corners[0];
            const float d00 = e0.dot(e0), d01 = e0.dot(e1), d11 = e1.dot(e1), d20 = e2.dot(e0), d21 = e2.dot(e1);
            const float denom = d00 * d11 - d01 * d01;
            // Zero means a triangle without area, and TextureCoord keeps its default. For corners
            // (0, 0, 0), (1, 0, 0), (0, 1, 0) and a hit at (0.25, 0.5, 0), denom is 1 and the
            // weights are wa 0.25, wb 0.25 and wc 0.5.
            if (denom != 0.0f) {
                const float wb = (d11 * d20 - d01 * d21) / denom;
                const float wc = (d00 * d21 - d01 * d20) / denom;
                const float wa = 1.0f - wb - wc;
                const Vector2 ua = mesh->Uvs[static_cast<size_t>(c.MeshIndices[static_cast<size_t>(triangle * 3)])];
                const Vector2 ub = mesh->Uvs[static_cast<size_t>(c.MeshIndices[static_cast<size_t>(triangle * 3 + 1)])];
                const Vector2 uc = mesh->Uvs[static_cast<size_t>(c.MeshIndices[static_cast<size_t>(triangle * 3 + 2)])];
                hit.TextureCoord = {ua.x * wa + ub.x * wb + uc.x * wc, ua.y * wa + ub.y * wb + uc.y * wc};
            }
        }
        return true;
    }

    // The nearest hit of each collider; a query meets few colliders, so a flat list is quickest.
    struct HitCollector {
        std::vector<RayHit> Best;
        // A ray can meet many triangles of one mesh, and the nearest is kept: for one collider,
        // distances of 3, 2 and 5 leave the hit at 2.
        void Add(const RayHit& hit) {
            for (RayHit& kept : Best) {
                if (kept.Collider == hit.Collider) {
                    if (hit.Distance < kept.Distance) kept = hit;
                    return;
                }
            }
            Best.push_back(hit);
        }
        // By distance; equal distances by collider creation order.
        std::vector<RayHit> Sorted() const {
            std::vector<RayHit> hits = Best;
            std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
                return a.Distance < b.Distance || (a.Distance == b.Distance && a.Collider < b.Collider);
            });
            return hits;
        }
    };

    // Gathers hits along the whole ray. addSingleResult returns m_closestHitFraction unchanged, so
    // Bullet keeps its limit at the ray's full length and goes on reporting; returning the hit's
    // own fraction would hide the colliders behind it.
    struct RayCallback final : btCollisionWorld::RayResultCallback {
        const Impl* Owner = nullptr;
        const QueryFilter* Filter = nullptr;
        const ColliderRec* Only = nullptr;  // a single-collider cast accepts just this one
        bool Triggers = true;
        btVector3 From, To;
        float Length = 0.0f;
        HitCollector Hits;

        // Takes the place of Bullet's group and mask test. The filter is applied later, per
        // collider, since one object may hold several on different layers.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->getUserPointer() != nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a mesh this is the triangle; for a compound Bullet puts the child's number in
            // the same field.
            const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
            const ColliderRec* c = Only != nullptr ? Only : Resolve(r.m_collisionObject, index);
            if (c == nullptr) return m_closestHitFraction;
            // With Only set the filter is not consulted, so a single-collider cast hits its
            // collider whatever its layer or trigger state.
            if (Only != nullptr ? c != Only : !Owner->QueryAccepts(*c, *Filter, Triggers)) return m_closestHitFraction;
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            const btVector3 dir = To - From;
            RayHit hit;
            // The fraction runs from 0 to 1 along the ray: 0.05 on a length of 100 is a distance
            // of 5.
            hit.Distance = r.m_hitFraction * Length;
            hit.Point = FromBt(From.lerp(To, r.m_hitFraction));
            hit.Normal = FromBt(normal.safeNormalize());
            hit.Collider = c->Id;
            if (!Owner->CompleteMeshHit(*c, c->IsMesh() ? index : -1, dir, hit)) return m_closestHitFraction;
            m_collisionObject = r.m_collisionObject;
            Hits.Add(hit);
            return m_closestHitFraction;
        }
    };

    // The sphere's counterpart of RayCallback; it too leaves m_closestHitFraction alone, so that
    // the sweep reports colliders beyond its first hit.
    struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
        const Impl* Owner = nullptr;
        const QueryFilter* Filter = nullptr;
        bool Triggers = true;
        btVector3 Direction;
        float Length = 0.0f;
        HitCollector Hits;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->getUserPointer() != nullptr;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;  // started inside
            const int index = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
            const ColliderRec* c = Resolve(r.m_hitCollisionObject, index);
            if (c == nullptr || !Owner->QueryAccepts(*c, *Filter, Triggers)) return m_closestHitFraction;
            btVector3 normal = normalInWorldSpace
                                   ? r.m_hitNormalLocal
                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            RayHit hit;
            hit.Distance = r.m_hitFraction * Length;
            hit.Point = FromBt(r.m_hitPointLocal);
            hit.Normal = FromBt(normal.safeNormalize());
            hit.Collider = c->Id;
            if (!Owner->CompleteMeshHit(*c, c->IsMesh() ? index : -1, Direction, hit)) return m_closestHitFraction;
            Hits.Add(hit);
            return m_closestHitFraction;
        }
    };

    std::vector<RayHit> CastRay(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter) const {
        const Vector3 dir = direction.Normalized();
        // Written as !(x > 0) so that NaN is refused along with zero and negative distances. A
        // direction that normalises to zero gives no hits.
        if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return {};
        // Bullet needs a finite end point, so an unlimited ray is cut at 1e6.
        const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
        RayCallback callback;
        callback.Owner = this;
        callback.Filter = &filter;
        callback.Triggers = HitsTriggers(filter);
        callback.From = ToBt(origin);
        callback.To = ToBt(origin + dir * length);
        callback.Length = length;
        callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        World->rayTest(callback.From, callback.To, callback);
        return callback.Hits.Sorted();
    }

    std::vector<RayHit> CastSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                   const QueryFilter& filter) const {
        const Vector3 dir = direction.Normalized();
        // A sphere without a positive radius finds nothing; it does not turn into a ray.
        if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return {};
        const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
        btSphereShape sphere(radius);
        SweepCallback callback;
        callback.Owner = this;
        callback.Filter = &filter;
        callback.Triggers = HitsTriggers(filter);
        callback.Direction = ToBt(dir);
        callback.Length = length;
        const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
        const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
        World->convexSweepTest(&sphere, from, to, callback, 0.0f);
        return callback.Hits.Sorted();
    }
};

// ---------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, as destroying the unique_ptr requires.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return _impl->GravityValue; }
// Takes effect at the next step for bodies that are awake; sleeping ones are not woken by it.
void PhysicsWorld::SetGravity(Vector3 gravity) { _impl->GravityValue = gravity; }
bool PhysicsWorld::QueriesHitTriggers() const { return _impl->HitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { _impl->HitTriggers = hit; }

// Writes the bit in both rows: switching off layers 3 and 5 clears bit 5 in row 3 and bit 3 in row
// 5.
void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Physics: layer collision between " + std::to_string(layerA) + " and " + std::to_string(layerB) +
                   " refused; layers are 0..31");
        return;
    }
    auto set = [&](int a, int b) {
        if (collide) _impl->LayerMatrix[a] |= (1u << b);
        else _impl->LayerMatrix[a] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // The broadphase only asks about a pair when it starts to overlap: re-insert everything so that
    // pairs already overlapping are asked again.
    for (auto& [id, b] : _impl->Bodies) _impl->RebuildBody(*b);
    for (auto& [id, c] : _impl->Colliders) {
        // Compound children have no object of their own and were dealt with by RebuildBody.
        if (c->Object) _impl->RebuildOwnObject(*c);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (_impl->LayerMatrix[layerA] & (1u << layerB)) != 0;
}

void PhysicsWorld::SetCollisionIgnored(ColliderId a, ColliderId b, bool ignored) {
    ColliderRec* ca = _impl->FindCollider(a);
    ColliderRec* cb = _impl->FindCollider(b);
    if (ca == nullptr || cb == nullptr || a == b) {
        Log::Error("Physics: ignoring collisions between colliders " + std::to_string(a) + " and " + std::to_string(b) +
                   " refused; they must be two existing colliders");
        return;
    }
    const Impl::PairKey key = Impl::KeyOf(a, b);
    // insert and erase tell whether anything changed, so a repeated call costs no rebuild and
    // wakes nobody.
    const bool changed = ignored ? _impl->IgnoredPairs.insert(key).second : _impl->IgnoredPairs.erase(key) != 0;
    if (!changed) return;
    // The broad phase only asks about a pair when it starts to overlap: put both back in so that it
    // asks again about a pair already overlapping.
    _impl->RefreshCollider(*ca);
    _impl->RefreshCollider(*cb);
    // A sleeping ball must not hang over the floor it is now told to pass through.
    for (const ColliderRec* c : {ca, cb}) {
        if (BodyRec* b = _impl->BodyOfCollider(*c)) _impl->DoWake(*b);
    }
}

bool PhysicsWorld::CollisionIgnored(ColliderId a, ColliderId b) const { return _impl->PairIgnored(a, b); }

// --- bodies ---

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    // Makes the record alone. Rigid comes with the first enabled convex solid collider; until then
    // Step moves the body by its velocity.
    auto rec = std::make_unique<BodyRec>();
    rec->Id = _impl->NextBodyId++;
    rec->Desc = desc;
    // A mass that is not positive becomes 1 without a message, so the divisions by mass in
    // AddForce and StillEnergy hold.
    rec->Desc.Mass = desc.Mass > 0.0f ? desc.Mass : 1.0f;
    rec->Desc.Rotation = desc.Rotation.Normalized();
    rec->Tag.Body = rec.get();
    rec->World = _impl->World.get();
    const BodyId id = rec->Id;
    _impl->Bodies[id] = std::move(rec);
    return id;
}

// The order matters. The objects leave the world while the body and shapes still exist, the
// colliders are made static with a pose taken from the body beforehand, and the body is erased.
// Their own objects are built last, when they no longer find a body.
void PhysicsWorld::DestroyBody(BodyId body) {
    BodyRec* b = _impl->FindBody(body);
    if (b == nullptr) return;
    const btTransform pose = MakeTransform(b->Desc.Position, b->Desc.Rotation);
    std::vector<ColliderRec*> attached = b->Attached;
    b->RemoveFromWorld();
    for (ColliderRec* c : attached) c->RemoveFromWorld();
    b->Children.clear();
    b->Attached.clear();
    for (ColliderRec* c : attached) {
        // The collider stays where it is, as static geometry.
        const btTransform world = pose * MakeTransform(c->Desc.Position, c->Desc.Rotation);
        c->Desc.Body = NO_PHYSICS_ID;
        // The pose is taken without ShapeOffset, which LocalTransform adds again. A collider at
        // (0, 1, 0) on an unturned body at (10, 0, 0) becomes static at (10, 1, 0).
        c->Desc.Position = FromBt(world.getOrigin());
        c->Desc.Rotation = FromBt(world.getRotation());
        _impl->ForgetPairsOf(c->Id);
    }
    _impl->Bodies.erase(body);
    for (ColliderRec* c : attached) _impl->RebuildOwnObject(*c);
}

bool PhysicsWorld::HasBody(BodyId body) const { return _impl->FindBody(body) != nullptr; }

// Opens the per-body methods: finds the record as b, or returns value for an unknown id. Left
// empty, it returns from a void method. It expects the id to be called body and has to stand as a
// statement of its own in a block, as it declares b.
#define QV_BODY_OR(value)                  \
    BodyRec* b = _impl->FindBody(body);    \
    if (b == nullptr) return value

Vector3 PhysicsWorld::BodyPosition(BodyId body) const {
    QV_BODY_OR(Vector3::Zero());
    return b->Desc.Position;
}
Quaternion PhysicsWorld::BodyRotation(BodyId body) const {
    QV_BODY_OR(Quaternion::Identity());
    return b->Desc.Rotation;
}
// A teleport: Bullet sees no motion between the old and the new place, so nothing in between is
// pushed, and a sleeping body is not woken.
void PhysicsWorld::SetBodyPose(BodyId body, Vector3 position, Quaternion rotation) {
    QV_BODY_OR();
    b->Desc.Position = position;
    b->Desc.Rotation = rotation.Normalized();
    _impl->SyncAttached(*b, true);
}
// A kinematic body moved this way pushes what it meets, whereas a dynamic one just jumps. It has
// to be awake for that, because Bullet derives no speed for a sleeping kinematic body.
void PhysicsWorld::MovePosition(BodyId body, Vector3 position) {
    QV_BODY_OR();
    b->Desc.Position = position;
    _impl->DoWake(*b);
    _impl->SyncAttached(*b, false);
}
void PhysicsWorld::MoveRotation(BodyId body, Quaternion rotation) {
    QV_BODY_OR();
    b->Desc.Rotation = rotation.Normalized();
    _impl->DoWake(*b);
    _impl->SyncAttached(*b, false);
}

Vector3 PhysicsWorld::Velocity(BodyId body) const {
    QV_BODY_OR(Vector3::Zero());
    return b->Velocity;
}
// Not passed to Bullet here; Step does that for dynamic bodies. A velocity of zero does not wake a
// sleeping body, any other does.
void PhysicsWorld::SetVelocity(BodyId body, Vector3 velocity) {
    QV_BODY_OR();
    b->Velocity = velocity;
    if (velocity.SqrMagnitude() > 0.0f) _impl->DoWake(*b);
    if (b->Sleeping) b->Velocity = Vector3::Zero();
}
Vector3 PhysicsWorld::AngularVelocity(BodyId body) const {
    QV_BODY_OR(Vector3::Zero());
    return b->AngularVelocity;
}
// Capped on entry, and by Step again after drag and after the solver.
void PhysicsWorld::SetAngularVelocity(BodyId body, Vector3 velocity) {
    QV_BODY_OR();
    b->AngularVelocity = Impl::CapAngular(velocity, b->Desc.MaxAngularVelocity);
    if (velocity.SqrMagnitude() > 0.0f) _impl->DoWake(*b);
    if (b->Sleeping) b->AngularVelocity = Vector3::Zero();
}
// Adds to what the next step will use, so several calls sum up. On a body of mass 2 a force of 10
// is an acceleration of 5, which gives 0.1 of speed in a step of 0.02, whereas an impulse of 10
// gives 5 at once. Kinematic bodies are left alone, and a zero force does not wake a sleeping one.
void PhysicsWorld::AddForce(BodyId body, Vector3 force, ForceMode mode) {
    QV_BODY_OR();
    if (b->Desc.IsKinematic || force.SqrMagnitude() == 0.0f) return;
    _impl->DoWake(*b);
    switch (mode) {
        case ForceMode::Force: b->PendingAcceleration += force / b->Desc.Mass; break;
        case ForceMode::Acceleration: b->PendingAcceleration += force; break;
        case ForceMode::Impulse: b->PendingVelocityChange += force / b->Desc.Mass; break;
        case ForceMode::VelocityChange: b->PendingVelocityChange += force; break;
    }
}

float PhysicsWorld::Mass(BodyId body) const {
    QV_BODY_OR(0.0f);
    return b->Desc.Mass;
}
void PhysicsWorld::SetMass(BodyId body, float mass) {
    QV_BODY_OR();
    // The negated test refuses NaN as well as zero and negative masses; the old mass stays.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody: a mass of " + std::to_string(mass) + " was refused; masses are positive");
        return;
    }
    b->Desc.Mass = mass;
    // Inertia is worked out from the mass, so the body has to be rebuilt.
    _impl->RebuildBody(*b);
}
float PhysicsWorld::Drag(BodyId body) const {
    QV_BODY_OR(0.0f);
    return b->Desc.Drag;
}
void PhysicsWorld::SetDrag(BodyId body, float drag) {
    QV_BODY_OR();
    // A negative drag would speed the body up, so it is raised to 0.
    b->Desc.Drag = std::max(0.0f, drag);
}
float PhysicsWorld::AngularDrag(BodyId body) const {
    QV_BODY_OR(0.0f);
    return b->Desc.AngularDrag;
}
void PhysicsWorld::SetAngularDrag(BodyId body, float drag) {
    QV_BODY_OR();
    b->Desc.AngularDrag = std::max(0.0f, drag);
}
bool PhysicsWorld::UseGravity(BodyId body) const {
    QV_BODY_OR(false);
    return b->Desc.UseGravity;
}
void PhysicsWorld::SetUseGravity(BodyId body, bool use) {
    QV_BODY_OR();
    b->Desc.UseGravity = use;
}
float PhysicsWorld::MaxAngularVelocity(BodyId body) const {
    QV_BODY_OR(0.0f);
    return b->Desc.MaxAngularVelocity;
}
void PhysicsWorld::SetMaxAngularVelocity(BodyId body, float maxSpeed) {
    QV_BODY_OR();
    b->Desc.MaxAngularVelocity = std::max(0.0f, maxSpeed);
    // A lower limit acts on the present spin at once and does not wait for a step.
    b->AngularVelocity = Impl::CapAngular(b->AngularVelocity, b->Desc.MaxAngularVelocity);
}
bool PhysicsWorld::IsKinematic(BodyId body) const {
    QV_BODY_OR(false);
    return b->Desc.IsKinematic;
}
// Waiting forces are dropped, and the pairs are forgotten because the change alters which of them
// count as contacts; pairs that still meet begin again with Enter. Colliders with an object of
// their own are reinserted too, so that the broad phase asks about their pairs again.
void PhysicsWorld::SetKinematic(BodyId body, bool kinematic) {
    QV_BODY_OR();
    if (b->Desc.IsKinematic == kinematic) return;
    b->Desc.IsKinematic = kinematic;
    b->PendingAcceleration = Vector3::Zero();
    b->PendingVelocityChange = Vector3::Zero();
    for (ColliderRec* c : b->Attached) _impl->ForgetPairsOf(c->Id);
    _impl->RebuildBody(*b);
    for (ColliderRec* c : b->Attached) {
        if (c->Object) _impl->RebuildOwnObject(*c);
    }
}
bool PhysicsWorld::IsSleeping(BodyId body) const {
    QV_BODY_OR(false);
    return b->Sleeping;
}
void PhysicsWorld::Sleep(BodyId body) {
    QV_BODY_OR();
    _impl->DoSleep(*b);
}
void PhysicsWorld::WakeUp(BodyId body) {
    QV_BODY_OR();
    _impl->DoWake(*b);
}

#undef QV_BODY_OR

// --- colliders ---

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    // The record goes into the map and onto its body's list before RefreshCollider runs, because
    // the rebuild walks that list. Bad layers and unknown bodies are replaced and logged, so the
    // caller gets a usable id in any case.
    auto rec = std::make_unique<ColliderRec>();
    rec->Id = _impl->NextColliderId++;
    rec->Desc = desc;
    rec->Desc.Rotation = desc.Rotation.Normalized();
    if (!ValidLayer(rec->Desc.Layer)) {
        Log::Error("Collider: layer " + std::to_string(desc.Layer) + " is not a layer; using 0");
        rec->Desc.Layer = 0;
    }
    if (desc.Body != NO_PHYSICS_ID && _impl->FindBody(desc.Body) == nullptr) {
        Log::Error("Collider: body " + std::to_string(desc.Body) + " does not exist; the collider is static");
        rec->Desc.Body = NO_PHYSICS_ID;
    }
    rec->Tag.Collider = rec.get();
    rec->World = _impl->World.get();
    // Still valid after the unique_ptr is moved into the map, as the record itself stays where it
    // is.
    ColliderRec& c = *rec;
    // Mesh is cleared so that Desc does not claim geometry that was refused. The collider then
    // waits without an object until SetColliderShape succeeds.
    if (!_impl->BuildShape(c, desc.Shape, desc.Scale)) c.Desc.Shape.Mesh.reset();
    const ColliderId id = c.Id;
    _impl->Colliders[id] = std::move(rec);
    if (BodyRec* b = _impl->BodyOfCollider(c)) b->Attached.push_back(&c);
    _impl->RefreshCollider(c);
    return id;
}

// Its partners get no Exit event. The ignored pairs of this id go too; ids are not used again, so
// they would just pile up.
void PhysicsWorld::DestroyCollider(ColliderId collider) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    c->RemoveFromWorld();
    _impl->ForgetPairsOf(collider);
    std::erase_if(_impl->IgnoredPairs,
                  [collider](const Impl::PairKey& key) { return key.first == collider || key.second == collider; });
    // Held until the function ends, because the body's compound points at this shape until
    // RebuildBody has replaced it.
    std::unique_ptr<ColliderRec> owned = std::move(_impl->Colliders[collider]);
    _impl->Colliders.erase(collider);
    if (BodyRec* b = _impl->BodyOfCollider(*c)) {
        b->Attached.erase(std::remove(b->Attached.begin(), b->Attached.end(), c), b->Attached.end());
        c->Desc.Enabled = false;
        _impl->RebuildBody(*b);
    }
}

bool PhysicsWorld::HasCollider(ColliderId collider) const { return _impl->FindCollider(collider) != nullptr; }

// An unknown id gives a shared default description instead of failing. Otherwise the reference
// leads into the record, so it shows later changes and ends with the collider.
const ColliderDesc& PhysicsWorld::GetColliderDesc(ColliderId collider) const {
    static const ColliderDesc none;
    const ColliderRec* c = _impl->FindCollider(collider);
    return c == nullptr ? none : c->Desc;
}

void* PhysicsWorld::ColliderUserData(ColliderId collider) const {
    const ColliderRec* c = _impl->FindCollider(collider);
    return c == nullptr ? nullptr : c->Desc.UserData;
}

// Pairs are not forgotten here, so the contacts and overlaps of a collider that is switched off
// end with Exit in the next step.
void PhysicsWorld::SetColliderEnabled(ColliderId collider, bool enabled) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr || c->Desc.Enabled == enabled) return;
    c->Desc.Enabled = enabled;
    _impl->RefreshCollider(*c);
}

void PhysicsWorld::SetColliderTrigger(ColliderId collider, bool trigger) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr || c->Desc.IsTrigger == trigger) return;
    c->Desc.IsTrigger = trigger;
    // Contacts and overlaps are told by different events, so the old state cannot carry over.
    _impl->ForgetPairsOf(collider);
    _impl->RefreshCollider(*c);
}

void PhysicsWorld::SetColliderLayer(ColliderId collider, int layer) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    if (!ValidLayer(layer)) {
        Log::Error("Collider: layer " + std::to_string(layer) + " refused; layers are 0..31");
        return;
    }
    if (c->Desc.Layer == layer) return;
    c->Desc.Layer = layer;
    // The broad phase judged existing pairs by the old layer; reinsertion makes it judge them by
    // the new one.
    _impl->RefreshCollider(*c);
}

void PhysicsWorld::SetColliderMaterial(ColliderId collider, const MaterialDesc& material) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    // OnContactAdded reads the material from here, so children of a compound need nothing more.
    c->Desc.Material = material;
    // Points already in a manifold keep their combined values; new points use the new material.
    if (c->Object) {
        c->Object->setFriction(material.DynamicFriction);
        c->Object->setRestitution(material.Bounciness);
    }
}

void PhysicsWorld::SetColliderShape(ColliderId collider, const ShapeDesc& shape) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    // The old geometry must outlive the compound and object that point at it until they are rebuilt.
    ColliderRec old;
    // Moving the vectors keeps their buffers, so the old shape's pointers into them hold, and on
    // failure everything can be moved back as it was.
    old.Shape = std::move(c->Shape);
    old.MeshVertices = std::move(c->MeshVertices);
    old.MeshIndices = std::move(c->MeshIndices);
    old.MeshArray = std::move(c->MeshArray);
    old.EdgeInfo = std::move(c->EdgeInfo);
    const btTransform oldOffset = c->ShapeOffset;
    if (!_impl->BuildShape(*c, shape, c->Desc.Scale)) {
        c->Shape = std::move(old.Shape);
        c->MeshVertices = std::move(old.MeshVertices);
        c->MeshIndices = std::move(old.MeshIndices);
        c->MeshArray = std::move(old.MeshArray);
        c->EdgeInfo = std::move(old.EdgeInfo);
        c->ShapeOffset = oldOffset;
        return;
    }
    // Set after success alone, so that Desc.Shape.Mesh stays the mesh from which MeshIndices came;
    // CompleteMeshHit uses the two together to look up uvs.
    c->Desc.Shape = shape;
    // The new shape may be of another kind (a compound child versus an object of its own).
    c->RemoveFromWorld();
    c->Object.reset();
    _impl->ForgetPairsOf(collider);
    _impl->RefreshCollider(*c);
}

void PhysicsWorld::SetColliderPose(ColliderId collider, Vector3 position, Quaternion rotation, Vector3 scale) {
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    // Scale is baked into the shape, so a change goes through SetColliderShape. Position and
    // rotation are stored before that call, whose rebuild picks them up.
    const bool rescaled = !(scale == c->Desc.Scale);
    c->Desc.Position = position;
    c->Desc.Rotation = rotation.Normalized();
    if (rescaled) {
        c->Desc.Scale = scale;
        SetColliderShape(collider, c->Desc.Shape);
        return;
    }
    // The compound stores each child's transform and the body's inertia depends on it, so a moved
    // child means a new compound.
    if (BodyRec* b = _impl->BodyOfCollider(*c); b != nullptr && c->IsCompoundChild()) {
        _impl->RebuildBody(*b);
        return;
    }
    // An own object can simply be moved. Its bounding box is refreshed by hand so that queries
    // find the collider in its new place.
    if (c->Object) {
        c->Object->setWorldTransform(_impl->OwnWorldTransform(*c));
        c->Object->setInterpolationWorldTransform(c->Object->getWorldTransform());
        if (c->InWorld) _impl->World->updateSingleAabb(c->Object.get());
    }
}

void PhysicsWorld::AttachCollider(ColliderId collider, BodyId body, Vector3 position, Quaternion rotation,
                                  Vector3 scale) {
    // Leaves the old body before joining the new one. The old compound has to drop the child
    // before its shape may be replaced, and the collider must be on the new body's list before the
    // final rebuild, which walks it. An unknown body makes the collider static, with position and
    // rotation then read as world space.
    ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr) return;
    if (body != NO_PHYSICS_ID && _impl->FindBody(body) == nullptr) body = NO_PHYSICS_ID;
    c->RemoveFromWorld();
    c->Object.reset();
    _impl->ForgetPairsOf(collider);
    if (BodyRec* old = _impl->BodyOfCollider(*c)) {
        old->Attached.erase(std::remove(old->Attached.begin(), old->Attached.end(), c), old->Attached.end());
        const bool wasEnabled = c->Desc.Enabled;
        c->Desc.Enabled = false;
        _impl->RebuildBody(*old);
        c->Desc.Enabled = wasEnabled;
    }
    c->Desc.Body = body;
    c->Desc.Position = position;
    c->Desc.Rotation = rotation.Normalized();
    // SetColliderShape builds with the new scale and refreshes the new body itself, so this path
    // returns without a second refresh.
    if (!(scale == c->Desc.Scale)) {
        c->Desc.Scale = scale;
        if (BodyRec* b = _impl->BodyOfCollider(*c)) b->Attached.push_back(c);
        SetColliderShape(collider, c->Desc.Shape);
        return;
    }
    if (BodyRec* b = _impl->BodyOfCollider(*c)) b->Attached.push_back(c);
    _impl->RefreshCollider(*c);
}

std::optional<Bounds> PhysicsWorld::ColliderBounds(ColliderId collider) const {
    const ColliderRec* c = _impl->FindCollider(collider);
    // Needs a shape but no object, so a disabled collider has bounds too; one still waiting for
    // its mesh has none.
    if (c == nullptr || !c->Shape) return std::nullopt;
    btVector3 lo, hi;
    c->Shape->getAabb(_impl->OwnWorldTransform(*c), lo, hi);
    Bounds box;
    box.SetMinMax(FromBt(lo), FromBt(hi));
    return box;
}

Bounds PhysicsWorld::ShapeBounds(const ShapeDesc& shape, Vector3 position, Quaternion rotation, Vector3 scale) {
    // Works from the description alone, without a record or a Bullet object, so it can answer for
    // a collider that was not created.
    const Quaternion turn = rotation.Normalized();
    // A box around a local box, turned and moved: each world half extent sums the turned local ones.
    auto place = [&](Vector3 localCenter, Vector3 halfExtents) {
        const Matrix4x4 r = Matrix4x4::Rotate(turn);
        Bounds box;
        box.center = position + turn * localCenter;
        for (int row = 0; row < 3; ++row) {
            // With half extents (1, 1, 1) turned 45 degrees about y, x becomes 0.707 + 0 + 0.707,
            // about 1.414, and y stays 1.
            box.extents[row] = std::fabs(r(row, 0)) * halfExtents.x + std::fabs(r(row, 1)) * halfExtents.y +
                               std::fabs(r(row, 2)) * halfExtents.z;
        }
        return box;
    };
    // The same minimum sizes as the shapes that BuildShape makes.
    switch (shape.Type) {
        case EColliderShape::Sphere: {
            const float radius = std::max(shape.Radius * MaxAbs(scale), 1e-4f);
            // Bounds takes the full size, hence the doubling. Turning changes where the centre of
            // the ball lies, not its extent.
            return Bounds(position + turn * Vector3::Scale(shape.Center, scale), Vector3(radius, radius, radius) * 2.0f);
        }
        case EColliderShape::Box: {
            const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
            const Vector3 half = Vector3::Scale(shape.Size, absScale) * 0.5f;
            return place(Vector3::Scale(shape.Center, scale),
                         {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)});
        }
        case EColliderShape::Mesh: {
            const CollisionMesh* mesh = shape.Mesh.get();
            if (mesh == nullptr || mesh->Vertices.empty()) return Bounds(position, Vector3::Zero());
            // Starts from the first vertex, since a box begun at the origin would take the origin
            // in even when the mesh lies far from it.
            Bounds local(Vector3::Scale(mesh->Vertices.front(), scale), Vector3::Zero());
            for (Vector3 v : mesh->Vertices) local.Encapsulate(Vector3::Scale(v, scale));
            // This is the box around a turned box, which may be larger than the turned vertices
            // need.
            return place(local.center, local.extents);
        }
    }
    return Bounds(position, Vector3::Zero());
}

// --- stepping ---

void PhysicsWorld::Step(float dt) {
    // The last step's events are dropped first, even when dt is refused. Then come velocities and
    // forces, Bullet's step, the read-back with the sleep decision, and last the events, which
    // need the final poses and sleep flags.
    Impl& w = *_impl;
    w.ContactEventList.clear();
    w.TriggerEventList.clear();
    if (!(dt > 0.0f)) return;

    // Gravity, forces, drag and the angular cap, in that order: the trajectory prediction copies this.
    for (auto& [id, bp] : w.Bodies) {
        BodyRec& b = *bp;
        if (b.Desc.IsKinematic) {
            // A kinematic body keeps the velocity that the caller set. It counts for
            // RelativeVelocity and for falling asleep, but does not move the body.
            b.MetVelocity = b.Velocity;
            continue;
        }
        if (b.Sleeping) {
            b.MetVelocity = Vector3::Zero();
            // Sleep is set again so that after the step any other activation state means that
            // Bullet woke the body.
            w.ApplyBodyActivation(b);
            continue;
        }
        const Vector3 gravity = b.Desc.UseGravity ? w.GravityValue : Vector3::Zero();
        // The new speed, not the old one, moves the body in this step: from rest, gravity of -9.81
        // over 0.02 gives -0.1962, and the body already falls at that speed.
        Vector3 v = b.Velocity + b.PendingVelocityChange + (gravity + b.PendingAcceleration) * dt;
        // A drag of 5 over 0.02 keeps 0.9 of the speed. A drag of 60 would give a factor of -0.2,
        // which the clamp turns into 0 so that the motion stops and does not reverse.
        v *= Mathf::Clamp01(1.0f - b.Desc.Drag * dt);
        Vector3 av = b.AngularVelocity * Mathf::Clamp01(1.0f - b.Desc.AngularDrag * dt);
        av = Impl::CapAngular(av, b.Desc.MaxAngularVelocity);
        b.Velocity = v;
        b.AngularVelocity = av;
        b.PendingAcceleration = Vector3::Zero();
        b.PendingVelocityChange = Vector3::Zero();
        b.MetVelocity = v;
        if (b.Rigid) {
            b.Rigid->setLinearVelocity(ToBt(v));
            b.Rigid->setAngularVelocity(ToBt(av));
            b.Rigid->forceActivationState(ACTIVE_TAG);
        } else {
            // Nothing for Bullet to collide: the body just flies.
            b.Desc.Position += v * dt;
            // Not a teleport, so that a mesh on the flying body has a speed in Bullet's eyes and
            // pushes what it meets.
            w.SyncAttached(b, false);
        }
    }

    // With a substep limit of 0 Bullet takes exactly one step of dt and carries no leftover time,
    // so the forces applied above count once.
    w.World->stepSimulation(dt, 0, dt);

    for (auto& [id, bp] : w.Bodies) {
        BodyRec& b = *bp;
        if (b.Rigid && !b.Desc.IsKinematic) {
            if (b.Sleeping) {
                // Something awake ran into it.
                if (b.Rigid->getActivationState() != ISLAND_SLEEPING) {
                    b.Sleeping = false;
                    b.StillTime = 0.0f;
                    w.ApplyBodyActivation(b);
                } else {
                    continue;
                }
            }
            const btTransform& t = b.Rigid->getWorldTransform();
            b.Desc.Position = FromBt(t.getOrigin());
            b.Desc.Rotation = FromBt(t.getRotation());
            b.Velocity = FromBt(b.Rigid->getLinearVelocity());
            b.AngularVelocity = Impl::CapAngular(FromBt(b.Rigid->getAngularVelocity()), b.Desc.MaxAngularVelocity);
            // The solver may have spun the body faster than its cap, so the capped spin is written
            // back to keep both sides equal.
            b.Rigid->setAngularVelocity(ToBt(b.AngularVelocity));
            // Takes triggers and meshes along to the pose that Bullet found, before
            // CollectTriggers measures overlaps from their objects.
            w.SyncAttached(b, true);
        }
        if (b.Sleeping) continue;
        // A single step at or above SLEEP_ENERGY starts the count again. Kinematic bodies are
        // measured too, by the velocity set on them, and are woken by MovePosition and
        // MoveRotation.
        if (w.StillEnergy(b) < SLEEP_ENERGY) {
            b.StillTime += dt;
            if (b.StillTime >= SLEEP_TIME) w.DoSleep(b);
        } else {
            b.StillTime = 0.0f;
        }
    }

    w.CollectContacts();
    w.CollectTriggers();
}

const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return _impl->ContactEventList; }
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return _impl->TriggerEventList; }

// --- queries ---

std::optional<RayHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                            const QueryFilter& filter) const {
    // The hits are gathered and sorted in full, so the answer is the one that RaycastAll would put
    // first.
    std::vector<RayHit> hits = _impl->CastRay(origin, direction, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                             const QueryFilter& filter) const {
    return _impl->CastRay(origin, direction, maxDistance, filter);
}

std::optional<RayHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               const QueryFilter& filter) const {
    std::vector<RayHit> hits = _impl->CastSphere(origin, radius, direction, maxDistance, filter);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                const QueryFilter& filter) const {
    return _impl->CastSphere(origin, radius, direction, maxDistance, filter);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    // The probe is not added to the world; contactTest takes any object with a shape, and Self
    // lets the callback tell it from the rest.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Impl::OverlapCallback callback;
    callback.Owner = _impl.get();
    callback.Self = &probe;
    callback.Query = &filter;
    callback.QueryHitsTriggers = _impl->HitsTriggers(filter);
    _impl->World->contactTest(&probe, callback);
    // The set is ordered by id, which is creation order.
    return {callback.Found.begin(), callback.Found.end()};
}

std::optional<RayHit> PhysicsWorld::RaycastCollider(ColliderId collider, Vector3 origin, Vector3 direction,
                                                    float maxDistance) const {
    // Tests one shape directly, without the broad phase. A disabled collider, or one still without
    // a shape, is not hit.
    const ColliderRec* c = _impl->FindCollider(collider);
    if (c == nullptr || !c->Desc.Enabled || !c->Shape) return std::nullopt;
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btCollisionObject* object = nullptr;
    btTransform transform;
    if (c->Object) {
        object = c->Object.get();
        transform = c->Object->getWorldTransform();
    } else if (const BodyRec* b = _impl->BodyOfCollider(*c); b != nullptr && b->Rigid) {
        // A compound child has no object of its own, so its place is worked out from the body, and
        // its bare shape is tested there and not the whole compound.
        object = b->Rigid.get();
        transform = b->Rigid->getWorldTransform() * c->LocalTransform();
    } else {
        return std::nullopt;
    }
    // Fills the callback's field; with Only set its values are not consulted.
    QueryFilter filter;
    Impl::RayCallback callback;
    callback.Owner = _impl.get();
    callback.Filter = &filter;
    callback.Only = c;
    callback.From = ToBt(origin);
    callback.To = ToBt(origin + dir * length);
    callback.Length = length;
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), callback.From),
                                    btTransform(btQuaternion::getIdentity(), callback.To),
                                    const_cast<btCollisionObject*>(object), c->Shape.get(), transform, callback);
    std::vector<RayHit> hits = callback.Hits.Sorted();
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace qv
