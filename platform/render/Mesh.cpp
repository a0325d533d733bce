/*
 * Stores mesh data and keeps its parts consistent: a filled channel matches the vertex count and
 * every index points at an existing vertex. The setters enforce this against the current vertices,
 * so building starts with SetVertices, followed by the channels and SetTriangles in either order.
 * Refused data leaves the old data in place. Changes to geometry or channels call MarkChanged,
 * while bounds are refreshed by SetTriangles, Clear or an explicit RecalculateBounds.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Log.h"

namespace qv {

namespace {

// An empty list passes at any vertex count and clears the channel. A wrong length returns false
// with the old channel untouched, and the setters then skip MarkChanged.
template <typename T>
bool SetChannel(std::vector<T>& channel, std::vector<T> values, size_t vertexCount, const std::string& mesh,
                const char* what) {
    if (!values.empty() && values.size() != vertexCount) {
        Log::Error("mesh '" + mesh + "': " + what + " has " + std::to_string(values.size()) + " entries for " +
                   std::to_string(vertexCount) + " vertices; ignored");
        return false;
    }
    channel = std::move(values);
    return true;
}

// A channel of the right length is kept even though the vertices are new, so its entries now
// belong to the new vertices at the same positions.
template <typename T>
void DropIfMismatched(std::vector<T>& channel, size_t vertexCount) {
    if (channel.size() != vertexCount) channel.clear();
}

}  // namespace

// With an unchanged count, channels and triangles all survive, so moving vertices needs just this
// call. Normals and bounds are not recomputed here and still describe the old positions until
// their own methods run.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    const size_t n = _vertices.size();
    DropIfMismatched(_normals, n);
    DropIfMismatched(_uv, n);
    DropIfMismatched(_tangents, n);
    DropIfMismatched(_colors, n);
    for (auto& indices : _subMeshes) {
        for (uint32_t index : indices) {
            // One index past the end empties its whole sub-mesh; the others keep their triangles.
            if (index >= n) {
                indices.clear();
                break;
            }
        }
    }
    MarkChanged();
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    const bool ok = SetChannel(_normals, std::move(normals), _vertices.size(), _name, "normals");
    if (ok) MarkChanged();
    return ok;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    const bool ok = SetChannel(_uv, std::move(uv), _vertices.size(), _name, "uv");
    if (ok) MarkChanged();
    return ok;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    const bool ok = SetChannel(_tangents, std::move(tangents), _vertices.size(), _name, "tangents");
    if (ok) MarkChanged();
    return ok;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    const bool ok = SetChannel(_colors, std::move(colors), _vertices.size(), _name, "colours");
    if (ok) MarkChanged();
    return ok;
}

// Shrinking drops the last sub-meshes with their triangles, and growing adds empty ones. At least
// one remains, so the default sub-mesh 0 of SetTriangles exists.
void Mesh::SetSubMeshCount(int count) {
    if (count < 1) count = 1;
    _subMeshes.resize(static_cast<size_t>(count));
    MarkChanged();
}

// All checks come before the assignment, so a refused list leaves the sub-mesh's former triangles.
// An empty list is accepted and clears it.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("mesh '" + _name + "': sub-mesh " + std::to_string(subMesh) + " does not exist (" +
                   std::to_string(SubMeshCount()) + " sub-meshes)");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("mesh '" + _name + "': " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles");
        return false;
    }
    for (uint32_t index : indices) {
        if (index >= _vertices.size()) {
            Log::Error("mesh '" + _name + "': index " + std::to_string(index) + " is past the " +
                       std::to_string(_vertices.size()) + " vertices");
            return false;
        }
    }
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    // Culling needs bounds that fit; new triangles are the usual last step of building a mesh.
    RecalculateBounds();
    MarkChanged();
    return true;
}

const std::vector<uint32_t>& Mesh::SubMeshIndices(int subMesh) const {
    // Returned by reference for a sub-mesh that does not exist, so it has to outlive the call;
    // SubMeshTriangleCount then gives 0.
    static const std::vector<uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
    return _subMeshes[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::Triangles() const {
    std::vector<uint32_t> all;
    for (const auto& indices : _subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

size_t Mesh::TriangleCount() const {
    size_t count = 0;
    for (const auto& indices : _subMeshes) count += indices.size() / 3;
    return count;
}

size_t Mesh::SubMeshTriangleCount(int subMesh) const { return SubMeshIndices(subMesh).size() / 3; }

void Mesh::RecalculateNormals() {
    // Doubles keep tiny meshes (a few millimetres across) from vanishing below the float normalise guard.
    struct Sum {
        double x = 0, y = 0, z = 0;
    };
    // One sum per vertex. The cross products are added unnormalised, and as their length is twice
    // the triangle's area, larger triangles weigh more.
    std::vector<Sum> sums(_vertices.size());
    for (const auto& indices : _subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3& a = _vertices[indices[i]];
            const Vector3& b = _vertices[indices[i + 1]];
            const Vector3& c = _vertices[indices[i + 2]];
            // For a = (0,0,0), b = (0,1,0), c = (1,0,0) the edges are (0,1,0) and (1,0,0), and the
            // normal comes out as (0,0,-1), towards a viewer looking along +z.
            const double e1x = double(b.x) - a.x, e1y = double(b.y) - a.y, e1z = double(b.z) - a.z;
            const double e2x = double(c.x) - a.x, e2y = double(c.y) - a.y, e2z = double(c.z) - a.z;
            // Clockwise triangles in a left-handed space face along Cross(b - a, c - a).
            const double nx = e1y * e2z - e1z * e2y;
            const double ny = e1z * e2x - e1x * e2z;
            const double nz = e1x * e2y - e1y * e2x;
            const double area2 = nx * nx + ny * ny + nz * nz;
            // area2 / edges is the squared sine of the angle at a, so the limit of 1e-14 drops
            // sines up to 1e-7 whatever the mesh's scale. Written as a negated comparison, the
            // test also drops NaN.
            const double edges = (e1x * e1x + e1y * e1y + e1z * e1z) * (e2x * e2x + e2y * e2y + e2z * e2z);
            // A triangle whose area is negligible beside its edges has no trustworthy direction.
            if (!(area2 > 1e-14 * edges) || !std::isfinite(area2)) continue;
            for (int k = 0; k < 3; ++k) {
                Sum& s = sums[indices[i + static_cast<size_t>(k)]];
                s.x += nx;
                s.y += ny;
                s.z += nz;
            }
        }
    }
    _normals.resize(_vertices.size());
    for (size_t v = 0; v < sums.size(); ++v) {
        const double length = std::sqrt(sums[v].x * sums[v].x + sums[v].y * sums[v].y + sums[v].z * sums[v].z);
        // The sum is zero for a vertex no accepted triangle uses, and also where opposite faces
        // cancel out.
        if (length > 0.0 && std::isfinite(length)) {
            _normals[v] = Vector3(float(sums[v].x / length), float(sums[v].y / length), float(sums[v].z / length));
        } else {
            _normals[v] = Vector3::Up();
        }
    }
    MarkChanged();
}

// Covers all vertices, including those no triangle uses. Without vertices the bounds go back to
// the default.
void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vector3 lo = _vertices[0];
    Vector3 hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

// Keeps the name and the number of sub-meshes, so a rebuild can fill the same sub-meshes again.
void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _tangents.clear();
    _colors.clear();
    for (auto& indices : _subMeshes) indices.clear();
    _bounds = Bounds();
    MarkChanged();
}

}  // namespace qv
