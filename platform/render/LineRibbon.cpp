/*
 * Turns a list of points into a strip with two vertices per point and two triangles per segment,
 * each pair spread sideways to the view from the given camera position. The arrays are filled
 * locally and handed over at the end, vertices first, because the mesh checks channels and indices
 * against its vertex count. The strip fits only the camera position it was built for. Fewer than
 * two points leave the mesh cleared.
 */
#include "platform/render/LineRibbon.h"

#include "platform/render/Mesh.h"

namespace qv {

namespace {

// Some direction across d, for when the camera looks straight along the line.
Vector3 AnyPerpendicular(Vector3 d) {
    // The cross product with up vanishes when d is itself vertical, and then d cannot also be
    // parallel to right.
    Vector3 side = Vector3::Cross(d, Vector3::Up());
    if (side.SqrMagnitude() < 1e-8f) side = Vector3::Cross(d, Vector3::Right());
    return side.Normalized();
}

}  // namespace

void LineRibbon::Build(const std::vector<Vector3>& points, Color startColor, Color endColor, float startWidth,
                       float endWidth, Vector3 cameraPosition, Mesh& mesh) {
    mesh.Clear();
    const size_t n = points.size();
    if (n < 2) return;

    // Distance covered up to each point: points at 0, 1 and 4 on a line give t = 0, 0.25 and 1.
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float total = along[n - 1];

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    vertices.reserve(n * 2);
    colors.reserve(n * 2);
    uv.reserve(n * 2);
    Vector3 lastDirection = Vector3::Forward();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 before = points[i == 0 ? 0 : i - 1];
        const Vector3 after = points[i + 1 < n ? i + 1 : n - 1];
        Vector3 direction = (after - before).Normalized();
        // Coinciding neighbours give no direction, so the previous point's is carried on.
        if (direction.SqrMagnitude() == 0.0f) direction = lastDirection;
        lastDirection = direction;

        const Vector3 toCamera = (cameraPosition - points[i]).Normalized();
        Vector3 side = Vector3::Cross(direction, toCamera).Normalized();
        if (side.SqrMagnitude() == 0.0f) side = AnyPerpendicular(direction);

        // When all points coincide the total is 0, and t goes by index instead of dividing by it.
        const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color color = Color::LerpUnclamped(startColor, endColor, t);
        vertices.push_back(points[i] - side * halfWidth);
        vertices.push_back(points[i] + side * halfWidth);
        colors.push_back(color);
        colors.push_back(color);
        uv.push_back(Vector2(t, 0.0f));
        uv.push_back(Vector2(t, 1.0f));
    }
    std::vector<uint32_t> indices;
    indices.reserve((n - 1) * 6);
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t a = i * 2, b = i * 2 + 1, c = i * 2 + 2, d = i * 2 + 3;
        // Both triangles share the edge b-c; the first segment gives 0, 2, 1 and 1, 2, 3.
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(std::move(uv));
    mesh.SetTriangles(std::move(indices));
}

}  // namespace qv
