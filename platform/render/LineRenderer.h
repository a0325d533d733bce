#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace qv {

// A polyline drawn as a ribbon that faces each camera, its width and colour blending from start to
// end. Points are in world space, or in the object's space when UseWorldSpace is off.
class LineRenderer : public Renderer {
public:
    const char* TypeName() const override { return "LineRenderer"; }
    void VisitFields(FieldVisitor& visitor) override;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const { return _positions; }
    // Indices outside the points are ignored (set) or give zero (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;

    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

    void CollectDraws(const CameraView& camera, std::vector<Renderable>& out) override;
    // The points in world space, grown by the wider end's width so that the ribbon fits whichever
    // way it faces; without points, an empty box at the position.
    qv::Bounds Bounds() const override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    std::vector<Vector3> _positions;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    bool _useWorldSpace = true;
    Mesh _ribbon{"line"};
};

}  // namespace qv
