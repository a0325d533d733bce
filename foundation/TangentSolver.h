#pragma once

namespace qv {

class Mesh;

// Gives a built mesh its tangents for normal-mapped shading (Lengyel's tangent-space bases).
class TangentSolver {
public:
    TangentSolver() = default;

    // A tangent (xyz unit length, perpendicular to the normal; w = +-1 for the bitangent's handedness)
    // for every vertex, from the mesh's positions, normals, texture coordinates and triangles.
    // Triangles whose texture coordinates span no area (split terrain blocks make them) carry no
    // direction and are left out; a vertex that only such triangles touch gets some tangent
    // perpendicular to its normal. Missing normals or coordinates count as zero.
    static void calculateMeshTangents(Mesh& mesh);
};

}  // namespace qv
