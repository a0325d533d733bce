#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class Mesh;

// A prop's geometry as plain data: flat-shaded triangles (three vertices of their own each, so that
// every facet reads crisply), a vertex colour per vertex, wound clockwise seen from outside.
struct PropMeshData {
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Color> Colors;
    std::vector<uint32_t> Triangles;

    size_t TriangleCount() const { return Triangles.size() / 3; }
    // Smallest and largest corner of the vertices.
    Vector3 Min() const;
    Vector3 Max() const;
};

// The game's low-poly props, made at run time rather than shipped as model files. Every builder is a
// pure function of its arguments; the seed varies the shape within the prop's family. Props stand on
// y = 0 at the origin unless said otherwise.
class PropMeshes {
public:
    // A round-crowned tree about 1.6 high: a six-sided trunk under two or three faceted green blobs.
    static PropMeshData Tree(int seed);
    // A conifer about 1.9 high: a trunk under three stacked cones.
    static PropMeshData Pine(int seed);
    // A low shrub of two or three blobs, about 0.5 high.
    static PropMeshData Bush(int seed);
    // A grey boulder about 0.5 across, its corners pushed in and out by the seed.
    static PropMeshData Rock(int seed);
    // A tapering eight-sided tower with a red cap, about 2.4 high; the sails turn at (0, 2.1, -0.42).
    static PropMeshData WindmillTower();
    // Four sails in the x-y plane round the origin, turning about z.
    static PropMeshData WindmillSails();
    // The flag: a pole of FLAG_HEIGHT and a red pennant near its top.
    static PropMeshData Flag();
    // The cup's liner: an open dark cylinder going down from y = 0, and its dark mouth just above it.
    static PropMeshData Cup();
    // The ball: a white faceted sphere of BALL_RADIUS round the origin.
    static PropMeshData Ball();
    // A stone slab one cell across whose top is at y = 0.
    static PropMeshData Slab();

    // By name ("Tree", "Pine", "Bush", "Rock", "WindmillTower", "WindmillSails", "Flag", "Cup", "Ball",
    // "Slab"); empty data for any other name.
    static PropMeshData ByKind(const std::string& kind, int seed);
    static const std::vector<std::string>& Kinds();

    static std::shared_ptr<Mesh> ToMesh(const PropMeshData& data, const std::string& name);

    static constexpr float BALL_RADIUS = 0.1f;
    static constexpr float CUP_RADIUS = 0.14f;
    static constexpr float CUP_DEPTH = 0.2f;
    static constexpr float FLAG_HEIGHT = 1.6f;
};

// Builds its prop mesh when it wakes and shows it on the object's mesh filter and renderer (added when
// missing), with the lit vertex-colour look all props share.
class PropMesh : public Behaviour {
public:
    std::string Kind = "Tree";
    int Seed = 0;

    const char* TypeName() const override { return "PropMesh"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace qv
