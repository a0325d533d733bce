/*
 * Builds low-poly props in code as flat-shaded, vertex-coloured triangle lists. A PropMesh
 * component names a kind and a seed; its Awake gets the geometry from ByKind, turns it into a Mesh
 * and attaches it with a shared material. The shape functions assemble parts through Builder,
 * whose pieces all end in Tri, the one place that emits vertices. Dice supplies the variation for
 * the seeded kinds. Parts may overlap freely, since nothing merges them.
 */
#include "world/PropMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace qv {

namespace {

constexpr float PI = 3.14159265358979f;

// Colours of the props' palette: bright and a little warm, so that they sit well on the grass.
constexpr Color TRUNK{0.47f, 0.32f, 0.20f};
constexpr Color LEAF{0.30f, 0.66f, 0.27f};
constexpr Color LEAF_DARK{0.18f, 0.50f, 0.26f};
constexpr Color BUSH{0.36f, 0.62f, 0.24f};
constexpr Color STONE{0.62f, 0.61f, 0.58f};
constexpr Color STONE_DARK{0.48f, 0.47f, 0.46f};
constexpr Color WALL{0.95f, 0.93f, 0.86f};
constexpr Color ROOF{0.80f, 0.26f, 0.21f};
constexpr Color SAIL{0.93f, 0.88f, 0.78f};
constexpr Color SAIL_FRAME{0.52f, 0.36f, 0.24f};
constexpr Color POLE{0.96f, 0.96f, 0.96f};
constexpr Color PENNANT{0.92f, 0.20f, 0.18f};
constexpr Color CUP_INSIDE{0.16f, 0.16f, 0.18f};
constexpr Color BALL_WHITE{0.98f, 0.98f, 0.97f};

// A small deterministic generator: props of one seed look the same in every run and on every machine.
class Dice {
public:
    // Unsigned arithmetic wraps, so negative and large seeds are fine. The added constant gives
    // seed 0 a non-zero state; a zero state would stay zero through the shifts in Next.
    explicit Dice(int seed) : _state(static_cast<uint32_t>(seed) * 2654435761u + 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The low 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and
        // always below 1. Callers rely on that when they truncate it to a count.
        return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t _state;
};

// Channels are capped at 1 because factors can exceed it: 0.98 times 1.04 would be 1.019. Alpha
// passes through unchanged.
Color Shade(Color c, float f) { return Color(std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a); }

// Appends shapes to a PropMeshData it holds by reference, so the data must outlive the builder.
// Callers need not care about winding order: they give a reference point, and the facet is turned
// away from it.
class Builder {
public:
    explicit Builder(PropMeshData& out) : _out(out) {}

    // One facet, turned so that it faces away from `inside` (a point within the convex part it belongs to).
    void Tri(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 inside) {
        Vector3 n = Vector3::Cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        // Swapping b and c reverses the winding, and the normal is negated to match; doing one
        // without the other would light the facet from its hidden side.
        if (Vector3::Dot(n, centroid - inside) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        const float length = n.Magnitude();
        // A facet with almost no area has no usable direction, so it gets an upward normal instead
        // of a division by zero.
        n = length > 1e-9f ? n / length : Vector3(0, 1, 0);
        // Facets facing the sky are a touch lighter: the low-poly shapes read even under flat light.
        const Color shaded = Shade(color, 0.92f + 0.12f * n.y);
        // Corners are not shared between facets, because each needs its own normal for the flat
        // look. The three per-vertex arrays grow together, and the indices simply count up: 0, 1,
        // 2, then 3, 4, 5.
        for (const Vector3& p : {a, b, c}) {
            _out.Triangles.push_back(static_cast<uint32_t>(_out.Vertices.size()));
            _out.Vertices.push_back(p);
            _out.Normals.push_back(n);
            _out.Colors.push_back(shaded);
        }
    }

    // The corners must go round the outline in order, since the split runs along the diagonal from
    // a to c. Each half is oriented separately.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color, Vector3 inside) {
        Tri(a, b, c, color, inside);
        Tri(a, c, d, color, inside);
    }

    // A frustum of `sides` sides from (centre, y0, r0) to (centre, y1, r1), closed at both ends; r1 0
    // makes a cone.
    void Frustum(Vector3 base, float height, float r0, float r1, int sides, Color color, float turn = 0.0f) {
        const Vector3 top = base + Vector3(0, height, 0);
        // Halfway up the axis lies inside the closed shape, so that sides and caps all turn
        // outward from the same point.
        const Vector3 inside = base + Vector3(0, height * 0.5f, 0);
        for (int i = 0; i < sides; ++i) {
            // Each side spans an equal angle, 60 degrees for 6 sides; turn rotates the whole ring
            // about the vertical axis.
            const float a0 = turn + 2.0f * PI * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = turn + 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(sides);
            const Vector3 d0(std::cos(a0), 0, std::sin(a0));
            const Vector3 d1(std::cos(a1), 0, std::sin(a1));
            const Vector3 b0 = base + d0 * r0, b1 = base + d1 * r0;
            const Vector3 t0 = top + d0 * r1, t1 = top + d1 * r1;
            // With no top radius the upper ring collapses into one point, so a side is one
            // triangle and there is no top cap.
            if (r1 > 0.0f) {
                Quad(b0, b1, t1, t0, color, inside);
                Tri(top, t0, t1, color, inside);
            } else {
                Tri(b0, b1, top, color, inside);
            }
            Tri(base, b1, b0, color, inside);
        }
    }

    void Box(Vector3 lo, Vector3 hi, Color color) {
        const Vector3 in = (lo + hi) * 0.5f;
        // Corners 0 to 3 go round the bottom and 4 to 7 lie directly above them, so i and i + 4
        // share a vertical edge.
        const Vector3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                              {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        Quad(p[0], p[1], p[2], p[3], color, in);
        Quad(p[4], p[5], p[6], p[7], color, in);
        Quad(p[0], p[1], p[5], p[4], color, in);
        Quad(p[1], p[2], p[6], p[5], color, in);
        Quad(p[2], p[3], p[7], p[6], color, in);
        Quad(p[3], p[0], p[4], p[7], color, in);
    }

    // An icosahedron scaled to `radius` (times `squash` in y), each corner pushed by up to `jitter`.
    void Blob(Vector3 centre, float radius, float squash, float jitter, Dice& dice, Color color, int subdivisions = 0) {
        std::vector<Vector3> corners;
        std::vector<std::array<int, 3>> faces;
        Icosphere(subdivisions, corners, faces);
        // The push is applied to the shared corner list before faces are emitted, so neighbouring
        // facets move together and no cracks open. Each corner takes one draw, even when jitter is
        // 0.
        for (Vector3& c : corners) {
            const float push = 1.0f + dice.Range(-jitter, jitter);
            c = Vector3(c.x * radius * push, c.y * radius * squash * push, c.z * radius * push) + centre;
        }
        for (const auto& f : faces) {
            // The centre serves as the inside point, which holds as long as the jitter stays small
            // against 1.
            Tri(corners[static_cast<size_t>(f[0])], corners[static_cast<size_t>(f[1])],
                corners[static_cast<size_t>(f[2])], color, centre);
        }
    }

    // Starts from the 12 corners and 20 faces of an icosahedron and splits every face into four
    // per subdivision, pushing new corners out to the unit sphere. One subdivision gives 80 faces.
    static void Icosphere(int subdivisions, std::vector<Vector3>& corners, std::vector<std::array<int, 3>>& faces) {
        const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
        corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                 {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
        for (Vector3& c : corners) c = c.Normalized();
        for (int s = 0; s < subdivisions; ++s) {
            std::vector<std::array<int, 3>> finer;
            for (const auto& f : faces) {
                int mid[3];
                for (int e = 0; e < 3; ++e) {
                    // The midpoint of an edge is added once for each face that uses it, so
                    // neighbours hold separate corners at the same place. A subdivided blob
                    // therefore stays closed only with a jitter of 0, as Ball passes.
                    corners.push_back(((corners[static_cast<size_t>(f[e])] + corners[static_cast<size_t>(f[(e + 1) % 3])]) * 0.5f)
                                          .Normalized());
                    mid[e] = static_cast<int>(corners.size()) - 1;
                }
                // Three triangles keep one old corner each, and the fourth joins the midpoints.
                // They go into a separate list because faces is still being read.
                finer.push_back({f[0], mid[0], mid[2]});
                finer.push_back({f[1], mid[1], mid[0]});
                finer.push_back({f[2], mid[2], mid[1]});
                finer.push_back({mid[0], mid[1], mid[2]});
            }
            faces = std::move(finer);
        }
    }

private:
    PropMeshData& _out;
};

}  // namespace

Vector3 PropMeshData::Min() const {
    // The start value lies beyond any prop's size, so the first vertex replaces it. Without
    // vertices it is returned as it is, and Min is then larger than Max.
    Vector3 m(1e30f, 1e30f, 1e30f);
    for (const Vector3& v : Vertices) m = Vector3(std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z));
    return m;
}

Vector3 PropMeshData::Max() const {
    Vector3 m(-1e30f, -1e30f, -1e30f);
    for (const Vector3& v : Vertices) m = Vector3(std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z));
    return m;
}

PropMeshData PropMeshes::Tree(int seed) {
    PropMeshData data;
    Builder b(data);
    Dice dice(seed);
    b.Frustum(Vector3(0, 0, 0), 0.75f, 0.09f, 0.06f, 6, TRUNK, dice.Range(0, PI));
    // Two or three blobs, counting the main one below: a draw of 0.7 gives 1.4, cut to 1, so
    // three.
    const int crowns = 2 + static_cast<int>(dice.Next() * 2.0f);
    // Before jitter the crown's underside is near 0.69, below the trunk's top at 0.75, so the two
    // parts overlap without a gap.
    b.Blob(Vector3(0, 1.05f, 0), 0.5f, 0.85f, 0.12f, dice, LEAF);
    for (int i = 1; i < crowns; ++i) {
        const float a = dice.Range(0, 2 * PI);
        b.Blob(Vector3(std::cos(a) * 0.26f, dice.Range(0.95f, 1.35f), std::sin(a) * 0.26f), dice.Range(0.28f, 0.36f),
               0.9f, 0.1f, dice, i % 2 ? LEAF_DARK : LEAF);
    }
    return data;
}

PropMeshData PropMeshes::Pine(int seed) {
    PropMeshData data;
    Builder b(data);
    Dice dice(seed);
    b.Frustum(Vector3(0, 0, 0), 0.45f, 0.08f, 0.06f, 6, TRUNK);
    const float radii[3] = {0.55f, 0.43f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        // The cones start at 0.35, 0.77 and 1.19 and are 0.7 tall, so each begins 0.28 below the
        // tip of the one under it. The lowest also covers the top of the 0.45 trunk.
        const float y = 0.35f + 0.42f * static_cast<float>(i);
        b.Frustum(Vector3(0, y, 0), 0.7f, radii[i] * dice.Range(0.92f, 1.08f), 0.0f, 7, i % 2 ? LEAF : LEAF_DARK,
                  dice.Range(0, PI));
    }
    return data;
}

PropMeshData PropMeshes::Bush(int seed) {
    PropMeshData data;
    Builder b(data);
    Dice dice(seed);
    const int blobs = 2 + static_cast<int>(dice.Next() * 2.0f);
    for (int i = 0; i < blobs; ++i) {
        // Blobs are spread evenly round the middle, then each is turned by up to one radian so
        // that the ring looks irregular.
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(blobs) + dice.Range(0, 1);
        const float r = dice.Range(0.2f, 0.28f);
        // The centre's height follows the radius, which keeps blobs of different sizes resting
        // near the ground: a radius of 0.25 puts the centre at 0.2.
        b.Blob(Vector3(std::cos(a) * 0.14f, r * 0.8f, std::sin(a) * 0.14f), r, 0.85f, 0.12f, dice,
               i % 2 ? BUSH : LEAF_DARK);
    }
    return data;
}

PropMeshData PropMeshes::Rock(int seed) {
    PropMeshData data;
    Builder b(data);
    Dice dice(seed);
    // Before jitter the stone reaches about 0.05 below y = 0, so it looks sunk into the ground.
    b.Blob(Vector3(0, 0.12f, 0), 0.28f, 0.7f, 0.22f, dice, STONE);
    b.Blob(Vector3(dice.Range(-0.15f, 0.15f), 0.07f, dice.Range(0.12f, 0.2f)), 0.13f, 0.7f, 0.2f, dice, STONE_DARK);
    return data;
}

PropMeshData PropMeshes::WindmillTower() {
    PropMeshData data;
    Builder b(data);
    // A turn of PI / 8 is half of one of the 8 sides, which puts a flat face rather than an edge
    // towards -z, where the door and the hub go.
    b.Frustum(Vector3(0, 0, 0), 1.9f, 0.5f, 0.32f, 8, WALL, PI / 8);
    // The roof's base radius of 0.4 is wider than the wall's top of 0.32, which makes the eaves.
    b.Frustum(Vector3(0, 1.9f, 0), 0.5f, 0.4f, 0.0f, 8, ROOF, PI / 8);
    // The door, facing the same way as the sails.
    b.Box(Vector3(-0.12f, 0.0f, -0.52f), Vector3(0.12f, 0.38f, -0.44f), SAIL_FRAME);
    // The hub the sails turn on.
    b.Box(Vector3(-0.07f, 2.03f, -0.45f), Vector3(0.07f, 2.17f, -0.3f), SAIL_FRAME);
    return data;
}

PropMeshData PropMeshes::WindmillSails() {
    PropMeshData data;
    Builder b(data);
    for (int i = 0; i < 4; ++i) {
        // The four arms are a quarter turn apart in the x-y plane around the origin, so the sails
        // must be turned about their z axis.
        const float a = PI * 0.5f * static_cast<float>(i);
        const Vector3 along(std::cos(a), std::sin(a), 0);
        const Vector3 side(-std::sin(a), std::cos(a), 0);
        // The spar from the hub and the sail cloth beside it.
        const Vector3 s0 = along * 0.05f, s1 = along * 1.05f;
        // Arms pointing left or down have their outer end at the smaller coordinate. Without min
        // and max the 0.03 margin would shorten those spars: from -0.08 to -1.02 instead of -1.08
        // to -0.02.
        b.Box(Vector3(std::min(s0.x, s1.x) - 0.03f, std::min(s0.y, s1.y) - 0.03f, -0.04f),
              Vector3(std::max(s0.x, s1.x) + 0.03f, std::max(s0.y, s1.y) + 0.03f, 0.0f), SAIL_FRAME);
        const Vector3 c0 = along * 0.22f + side * 0.04f, c1 = along * 1.0f + side * 0.04f;
        const Vector3 c2 = along * 1.0f + side * 0.3f, c3 = along * 0.22f + side * 0.26f;
        // The reference point lies behind the cloth in z, so this sheet faces -z. The darker sheet
        // further down uses a point in front and faces +z, which makes the cloth visible from both
        // sides.
        const Vector3 inside = (c0 + c2) * 0.5f + Vector3(0, 0, 0.05f);
        b.Quad(c0 + Vector3(0, 0, -0.02f), c1 + Vector3(0, 0, -0.02f), c2 + Vector3(0, 0, -0.02f),
               c3 + Vector3(0, 0, -0.02f), SAIL, inside);
        const Vector3 back = (c0 + c2) * 0.5f + Vector3(0, 0, -0.1f);
        b.Quad(c0 + Vector3(0, 0, -0.01f), c1 + Vector3(0, 0, -0.01f), c2 + Vector3(0, 0, -0.01f),
               c3 + Vector3(0, 0, -0.01f), Shade(SAIL, 0.85f), back);
    }
    return data;
}

PropMeshData PropMeshes::Flag() {
    PropMeshData data;
    Builder b(data);
    // The pole starts at the bottom of the cup, so y = 0 of the flag is the level of the cup's rim
    // and both props can share one position.
    b.Frustum(Vector3(0, -CUP_DEPTH, 0), FLAG_HEIGHT + CUP_DEPTH, 0.018f, 0.018f, 6, POLE);
    // A pennant with a little thickness so that it reads from both sides.
    const Vector3 top(0.0f, FLAG_HEIGHT - 0.02f, 0), low(0.0f, FLAG_HEIGHT - 0.42f, 0), tip(0.55f, FLAG_HEIGHT - 0.2f, 0);
    const Vector3 front(0, 0, -0.012f), backSide(0, 0, 0.012f);
    const Vector3 middle = (top + low + tip) / 3.0f;
    // Each face takes a reference point on the opposite side of the pennant, so the two turn away
    // from each other.
    b.Tri(top + front, low + front, tip + front, PENNANT, middle + backSide);
    b.Tri(top + backSide, low + backSide, tip + backSide, Shade(PENNANT, 0.85f), middle + front);
    return data;
}

PropMeshData PropMeshes::Cup() {
    PropMeshData data;
    Builder b(data);
    constexpr int SIDES = 14;
    const Vector3 axis(0, -CUP_DEPTH * 0.5f, 0);
    for (int i = 0; i < SIDES; ++i) {
        const float a0 = 2.0f * PI * static_cast<float>(i) / SIDES;
        const float a1 = 2.0f * PI * static_cast<float>(i + 1) / SIDES;
        const Vector3 d0(std::cos(a0) * CUP_RADIUS, 0, std::sin(a0) * CUP_RADIUS);
        const Vector3 d1(std::cos(a1) * CUP_RADIUS, 0, std::sin(a1) * CUP_RADIUS);
        const Vector3 down(0, -CUP_DEPTH, 0);
        // Seen from inside: the wall faces the axis, the floor faces up.
        const Vector3 outside = (d0 + d1) * 2.0f + axis;
        // Tri turns facets away from its reference point. A point beyond the wall therefore makes
        // the wall face the axis, the reverse of the solid shapes.
        b.Quad(d0, d1, d1 + down, d0 + down, CUP_INSIDE, outside);
        // The reference lies below the floor, so the floor faces up.
        b.Tri(down, d0 + down, d1 + down, Shade(CUP_INSIDE, 0.7f), Vector3(0, -CUP_DEPTH - 1.0f, 0));
        // The mouth, drawn just above the turf so that the cup reads from afar even where the green is
        // not cut away under it.
        const Vector3 lift(0, 0.004f, 0);
        b.Tri(lift, d0 + lift, d1 + lift, CUP_INSIDE, Vector3(0, -1.0f, 0));
    }
    return data;
}

PropMeshData PropMeshes::Ball() {
    PropMeshData data;
    Builder b(data);
    // Blob needs a generator, but with a jitter of 0 its draws change nothing, so the seed does
    // not matter.
    Dice dice(1);
    b.Blob(Vector3(0, 0, 0), BALL_RADIUS, 1.0f, 0.0f, dice, BALL_WHITE, 1);
    return data;
}

PropMeshData PropMeshes::Slab() {
    PropMeshData data;
    Builder b(data);
    // The top surface is at y = 0, so whatever stands on the slab can use the slab's own height.
    // The smaller block below begins exactly where this one ends.
    b.Box(Vector3(-0.49f, -0.3f, -0.49f), Vector3(0.49f, 0.0f, 0.49f), STONE);
    b.Box(Vector3(-0.4f, -0.42f, -0.4f), Vector3(0.4f, -0.3f, 0.4f), STONE_DARK);
    return data;
}

// Has to be kept in step with ByKind by hand: a new prop needs an entry in both.
const std::vector<std::string>& PropMeshes::Kinds() {
    static const std::vector<std::string> kinds = {"Tree", "Pine", "Bush", "Rock", "WindmillTower",
                                                   "WindmillSails", "Flag", "Cup", "Ball", "Slab"};
    return kinds;
}

// Names must match exactly, including case. The seed affects only the first four kinds, and an
// unknown name gives empty data, which PropMesh::Awake takes as the sign of a bad kind.
PropMeshData PropMeshes::ByKind(const std::string& kind, int seed) {
    if (kind == "Tree") return Tree(seed);
    if (kind == "Pine") return Pine(seed);
    if (kind == "Bush") return Bush(seed);
    if (kind == "Rock") return Rock(seed);
    if (kind == "WindmillTower") return WindmillTower();
    if (kind == "WindmillSails") return WindmillSails();
    if (kind == "Flag") return Flag();
    if (kind == "Cup") return Cup();
    if (kind == "Ball") return Ball();
    if (kind == "Slab") return Slab();
    return {};
}

std::shared_ptr<Mesh> PropMeshes::ToMesh(const PropMeshData& data, const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(data.Vertices);
    mesh->SetNormals(data.Normals);
    mesh->SetColors(data.Colors);
    mesh->SetTriangles(data.Triangles);
    // Bounds come from the vertices, so this follows SetVertices.
    mesh->RecalculateBounds();
    return mesh;
}

void PropMesh::VisitFields(FieldVisitor& v) {
    v.Field("Kind", Kind);
    v.Field("Seed", Seed);
}

void PropMesh::Awake() {
    GameObject* object = GetGameObject();
    const PropMeshData data = PropMeshes::ByKind(Kind, Seed);
    if (data.Vertices.empty()) {
        Log::Warning("PropMesh on " + object->Name() + ": \"" + Kind + "\" is not a prop kind; nothing is shown");
        return;
    }
    // Existing components are reused, so an object that already carries a filter or renderer does
    // not get a second one.
    MeshFilter* filter = object->GetComponent<MeshFilter>();
    if (filter == nullptr) filter = object->AddComponent<MeshFilter>();
    filter->SetSharedMesh(PropMeshes::ToMesh(data, Kind + "_" + std::to_string(Seed)));
    MeshRenderer* renderer = object->GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = object->AddComponent<MeshRenderer>();
    // A renderer that already has materials keeps them, which lets data override the look of a
    // prop.
    if (renderer->SharedMaterials().empty()) {
        // One material for every prop: the colour is in the vertices.
        static std::weak_ptr<Material> shared;
        // The weak pointer shares the material without keeping it alive: once its last owner is
        // gone, lock gives null and the next prop makes a new one.
        std::shared_ptr<Material> material = shared.lock();
        if (!material) {
            material = std::make_shared<Material>(Shader::Find("Lit"), "Prop");
            shared = material;
        }
        renderer->SetSharedMaterial(material);
    }
}

}  // namespace qv
