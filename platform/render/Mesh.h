#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderResource.h"

namespace qv {

// Triangle geometry built at run time or loaded. Triangles are wound clockwise seen from the front,
// as in the rest of the left-handed world. Optional channels (normals, uv, tangents, colours) are
// either empty or as long as the vertex list.
class Mesh : public RenderResource {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& Uv() const { return _uv; }
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    const std::vector<Color>& Colors() const { return _colors; }
    size_t VertexCount() const { return _vertices.size(); }

    // Replacing the vertices drops channels and triangles that no longer fit them.
    void SetVertices(std::vector<Vector3> vertices);
    // A channel of the wrong length is refused with a logged error; an empty one clears the channel.
    bool SetNormals(std::vector<Vector3> normals);
    bool SetUv(std::vector<Vector2> uv);
    bool SetTangents(std::vector<Vector4> tangents);
    bool SetColors(std::vector<Color> colors);

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Indices into the vertex list, three per triangle. Out-of-range indices or a count that is not a
    // multiple of three are refused with a logged error. Recalculates the bounds.
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& SubMeshIndices(int subMesh) const;
    // All sub-meshes' indices, in sub-mesh order.
    std::vector<uint32_t> Triangles() const;
    size_t TriangleCount() const;
    size_t SubMeshTriangleCount(int subMesh) const;

    // Smooth normals by shared vertex index, weighted by triangle area. Zero-area triangles add nothing;
    // a vertex that only zero-area triangles touch gets the up vector instead of NaN.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }

    void Clear();

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Vector4> _tangents;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    Bounds _bounds;
};

}  // namespace qv
