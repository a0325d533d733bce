/*
 * Derives per-vertex tangents by summing over triangles and then finishing each vertex. The first
 * loop turns every triangle's edges and texture-coordinate differences into two directions and
 * adds them to its three corners. The second loop makes each summed tangent perpendicular to the
 * normal and uses the other sum only for the sign in w. All four outputs for a vertex go back to
 * the mesh in one call at the end.
 */
#include "foundation/TangentSolver.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace qv {

void TangentSolver::calculateMeshTangents(Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Vector2>& uv = mesh.Uv();
    const size_t count = vertices.size();
    // An array whose length differs from the vertex count is treated as missing, so indexing it by
    // vertex stays in range.
    const bool hasNormals = normals.size() == count;
    const bool hasUv = uv.size() == count;

    std::vector<Vector3> tan1(count);
    std::vector<Vector3> tan2(count);
    const std::vector<uint32_t> triangles = mesh.Triangles();
    // An incomplete group of one or two trailing indices is ignored. Each index must be below the
    // vertex count.
    for (size_t a = 0; hasUv && a + 2 < triangles.size(); a += 3) {
        const uint32_t i1 = triangles[a];
        const uint32_t i2 = triangles[a + 1];
        const uint32_t i3 = triangles[a + 2];
        const Vector3 v1 = vertices[i1];
        const Vector3 v2 = vertices[i2];
        const Vector3 v3 = vertices[i3];
        const Vector2 w1 = uv[i1];
        const Vector2 w2 = uv[i2];
        const Vector2 w3 = uv[i3];

        const float x1 = v2.x - v1.x;
        const float x2 = v3.x - v1.x;
        const float y1 = v2.y - v1.y;
        const float y2 = v3.y - v1.y;
        const float z1 = v2.z - v1.z;
        const float z2 = v3.z - v1.z;
        const float s1 = w2.x - w1.x;
        const float s2 = w3.x - w1.x;
        const float t1 = w2.y - w1.y;
        const float t2 = w3.y - w1.y;

        // No texture area, no texture direction: 1 / 0 would poison every vertex of the triangle with NaN.
        const float r = 1.0f / (s1 * t2 - s2 * t1);
        if (!std::isfinite(r)) continue;
        // Example: corners (0,0,0), (1,0,0), (0,1,0) with coordinates (0,0), (1,0), (0,1) give r =
        // 1, sdir (1,0,0) and tdir (0,1,0).
        const Vector3 sdir((t2 * x1 - t1 * x2) * r, (t2 * y1 - t1 * y2) * r, (t2 * z1 - t1 * z2) * r);
        const Vector3 tdir((s1 * x2 - s2 * x1) * r, (s1 * y2 - s2 * y1) * r, (s1 * z2 - s2 * z1) * r);
        tan1[i1] += sdir;
        tan1[i2] += sdir;
        tan1[i3] += sdir;
        tan2[i1] += tdir;
        tan2[i2] += tdir;
        tan2[i3] += tdir;
    }

    std::vector<Vector4> tangents(count);
    for (size_t a = 0; a < count; ++a) {
        Vector3 n = hasNormals ? normals[a] : Vector3::Zero();
        Vector3 t = tan1[a];
        // Works on local copies, so the mesh's own normals stay as they are.
        Vector3::OrthoNormalize(n, t);
        if (std::isnan(t.x)) t.x = 1.0f;
        if (std::isnan(t.y)) t.y = 1.0f;
        if (std::isnan(t.z)) t.z = 1.0f;
        // With n (0,0,1) and t (1,0,0) the cross product is (0,1,0): a tan2 of (0,1,0) gives 1, a
        // mirrored (0,-1,0) gives -1, and zero counts as 1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), tan2[a]) < 0.0f ? -1.0f : 1.0f;
        tangents[a] = Vector4(t.x, t.y, t.z, w);
    }
    mesh.SetTangents(std::move(tangents));
}

}  // namespace qv
