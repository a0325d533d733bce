#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/Mesh.h"

namespace qv {

class GameObject;
class MeshRenderer;

// A ribbon drawn behind its object through the object's recent positions, fading and narrowing with
// the age of each point. Once its emission is switched off it fades the whole ribbon out and removes
// itself; emission never starts again.
class Trail : public Behaviour {
public:
    static constexpr const char* TINT_COLOR = "_TintColor";
    static constexpr int INITIAL_POINTS = 100;
    static constexpr int GROW_POINTS = 50;

    struct Point {
        float timeCreated = 0.0f;
        float fadeAlpha = 0.0f;
        Vector3 position;
        Quaternion rotation;

        Point() = default;
        explicit Point(const Transform& transform, float now);
        void update(const Transform& transform, float now);
        float timeAlive(float now) const { return now - timeCreated; }
    };

    // The ribbon's material; it is copied at start, and the copy's "_TintColor" alpha fades it out.
    // When none is set in code, the material file `materialFile` ("material" in data) is used.
    std::shared_ptr<Material> material;
    ResourceRef<Material> materialFile = ResourceRef<Material>("ball/Trail");
    std::shared_ptr<Material> instanceMaterial;
    bool emit = true;
    bool emittingDone = false;
    float lifeTime = 1.0f;
    float lifeTimeRatio = 1.0f;
    float fadeOutRatio = 1.0f;
    std::vector<Color> colors;
    std::vector<float> widths;
    float maxAngle = 2.0f;
    float minVertexDistance = 0.1f;
    float maxVertexDistance = 1.0f;
    float optimizeAngleInterval = 0.1f;
    float optimizeDistanceInterval = 0.05f;
    int optimizeCount = 30;
    Ref<GameObject> trailObj;
    std::shared_ptr<Mesh> mesh;
    std::vector<Point> points = std::vector<Point>(INITIAL_POINTS);
    int pointCnt = 0;

    const char* TypeName() const override { return "Trail"; }
    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The colour and width at age fraction f (0 at the head, 1 at the end of a point's life).
    static Color EvaluateColor(const std::vector<Color>& colors, float f);
    static float EvaluateWidth(const std::vector<float>& widths, float f);
    // The ribbon's texture coordinate of a point: 0 at the head, 1 at the tail, 0 while all points
    // were made at the same moment.
    static float TextureU(float headTime, float pointTime, float tailTime);

private:
    void InsertPoint(float now);
    void RebuildMesh(float now);
    void DestroySelf();

    // The alpha being faded, kept apart from the material so a trail without one still ends.
    float _tintAlpha = 1.0f;
    Ref<MeshRenderer> _renderer;
};

}  // namespace qv
