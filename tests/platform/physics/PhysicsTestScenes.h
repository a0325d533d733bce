/*
 * Builds scenes in a PhysicsWorld and turns the events it reports into short strings that tests
 * can compare. The Add functions fill a desc, pass it to the world and hand back ids, which a test
 * later uses to move bodies or to pick out events. After a Step, RecordContacts or RecordTriggers
 * copies the phases of one ordered pair of colliders into a PhaseLog, and Folded turns the log
 * into text at the end.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

// Small scene builders shared by the physics world tests.
namespace qv::physics_test {

// Step length in seconds. A body at 5 units/s moves 0.1 units in each step, which is how the tests
// choose their step counts.
inline constexpr float DT = 0.02f;

// A flat grid of cells x cells squares of `cell` units, centred on the origin at height y, two
// triangles a square, front faces up; uvs run 0..1 across the whole grid.
inline std::shared_ptr<CollisionMesh> FlatGrid(int cells, float cell, float y = 0.0f) {
    auto mesh = std::make_shared<CollisionMesh>();
    const float half = cells * cell * 0.5f;
    // Both loops run to cells inclusive, because a row of n squares has n + 1 corners. The uvs
    // divide by cells, so it must be at least 1.
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            mesh->Vertices.push_back({-half + i * cell, y, -half + j * cell});
            mesh->Uvs.push_back({static_cast<float>(i) / cells, static_cast<float>(j) / cells});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Vertices lie row by row, cells + 1 to a row. With cells = 2, square i = 1, j = 1 has
            // a = 4, b = 5, c = 7, d = 8.
            const int a = j * (cells + 1) + i;
            const int b = a + 1;
            const int c = a + cells + 1;
            const int d = c + 1;
            // Cross(c - a, b - a) points up: (0,0,1) x (1,0,0) = (0,1,0).
            mesh->Triangles.insert(mesh->Triangles.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

inline ColliderId AddStaticMesh(PhysicsWorld& world, std::shared_ptr<const CollisionMesh> mesh,
                                Vector3 position = Vector3::Zero(), Quaternion rotation = Quaternion::Identity(),
                                MaterialDesc material = {}) {
    ColliderDesc desc;
    desc.Shape.Type = EColliderShape::Mesh;
    desc.Shape.Mesh = std::move(mesh);
    desc.Position = position;
    desc.Rotation = rotation;
    desc.Material = material;
    return world.CreateCollider(desc);
}

// Size is the full edge length, not half: centre y -0.5 with height 1 puts the top face at y = 0.
// No body is set on the desc, unlike in AddBall.
inline ColliderId AddStaticBox(PhysicsWorld& world, Vector3 center, Vector3 size, MaterialDesc material = {},
                               int layer = 0, bool trigger = false) {
    ColliderDesc desc;
    desc.Shape.Type = EColliderShape::Box;
    desc.Shape.Size = size;
    desc.Position = center;
    desc.Material = material;
    desc.Layer = layer;
    desc.IsTrigger = trigger;
    return world.CreateCollider(desc);
}

struct Ball {
    BodyId Body = NO_PHYSICS_ID;
    ColliderId Collider = NO_PHYSICS_ID;
};

inline Ball AddBall(PhysicsWorld& world, Vector3 position, float radius, MaterialDesc material = {},
                    BodyDesc body = {}) {
    // Overrides any position in the desc passed in; its other settings are kept. The body has to
    // exist before the collider, which refers to it by id.
    body.Position = position;
    Ball ball;
    ball.Body = world.CreateBody(body);
    ColliderDesc desc;
    desc.Shape.Type = EColliderShape::Sphere;
    desc.Shape.Radius = radius;
    desc.Body = ball.Body;
    desc.Material = material;
    ball.Collider = world.CreateCollider(desc);
    return ball;
}

inline MaterialDesc Material(float friction, float bounciness,
                             PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average,
                             PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average) {
    MaterialDesc m;
    m.DynamicFriction = friction;
    m.StaticFriction = friction;
    m.Bounciness = bounciness;
    m.FrictionCombine = frictionCombine;
    m.BounceCombine = bounceCombine;
    return m;
}

inline const char* PhaseName(EContactPhase phase) {
    switch (phase) {
        case EContactPhase::Enter: return "Enter";
        case EContactPhase::Stay: return "Stay";
        case EContactPhase::Exit: return "Exit";
    }
    return "?";
}

// Records the phases one receiver sees against one other collider, step by step, and writes them
// with repeats folded: "Enter Stay+ Exit".
class PhaseLog {
public:
    void Add(EContactPhase phase) {
        const std::string name = PhaseName(phase);
        // Only neighbouring equal phases fold, so Enter, Stay, Stay gives "Enter Stay+" and a
        // single Stay has no plus. Steps without an event leave no trace.
        if (!_items.empty() && _items.back().first == name) {
            ++_items.back().second;
        } else {
            _items.emplace_back(name, 1);
        }
    }
    // The brackets keep a label from equalling a phase name, so phases before and after a mark
    // never fold together.
    void Mark(const std::string& label) { _items.emplace_back("[" + label + "]", 1); }
    std::string Folded() const {
        std::string out;
        for (const auto& [name, count] : _items) {
            if (!out.empty()) out += ' ';
            out += name;
            if (count > 1) out += '+';
        }
        return out;
    }

private:
    std::vector<std::pair<std::string, int>> _items;
};

inline void RecordContacts(const PhysicsWorld& world, ColliderId self, ColliderId other, PhaseLog& log) {
    for (const ContactEvent& e : world.ContactEvents()) {
        // The pair is ordered: events addressed to the other collider are skipped, and need a
        // second call with the ids swapped.
        if (e.Self == self && e.Other == other) log.Add(e.Phase);
    }
}

inline void RecordTriggers(const PhysicsWorld& world, ColliderId self, ColliderId other, PhaseLog& log) {
    for (const TriggerEvent& e : world.TriggerEvents()) {
        if (e.Self == self && e.Other == other) log.Add(e.Phase);
    }
}

}  // namespace qv::physics_test
