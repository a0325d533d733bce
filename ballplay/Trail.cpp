/*
 * Keeps a list of recent poses of its object, newest first, and turns it into a ribbon mesh on a
 * separate object. Each Update drops expired points, adds a point or moves the head, and then
 * either rebuilds the mesh or, once emission has ended, fades the material's tint. Start has to
 * run before the first Update, since it creates the mesh, the renderer and the tint alpha that
 * Update works on. The trail ends itself when the tint reaches zero or fewer than two points are
 * left.
 */
#include "ballplay/Trail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace qv {

Trail::Point::Point(const Transform& transform, float now) { update(transform, now); }

void Trail::Point::update(const Transform& transform, float now) {
    position = transform.Position();
    rotation = transform.Rotation();
    timeCreated = now;
}

void Trail::VisitFields(FieldVisitor& v) {
    v.Field("emit", emit);
    v.Field("lifeTime", lifeTime);
    v.Field("colors", colors);
    v.Field("widths", widths);
    v.Field("maxAngle", maxAngle);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("maxVertexDistance", maxVertexDistance);
    v.Field("optimizeAngleInterval", optimizeAngleInterval);
    v.Field("optimizeDistanceInterval", optimizeDistanceInterval);
    v.Field("optimizeCount", optimizeCount);
    v.Field("material", materialFile);
}

void Trail::Awake() {
    // Written as a negated test so that NaN and infinity are caught too. Update divides by
    // lifeTime, so it must not be zero.
    if (!(std::isfinite(lifeTime) && lifeTime > 0.0f)) {
        Log::Warning("Trail " + Name() + ": lifeTime " + std::to_string(lifeTime) + " is not above 0; using 1");
        lifeTime = 1.0f;
    }
    if (!(std::isfinite(minVertexDistance) && minVertexDistance >= 0.0f)) {
        Log::Warning("Trail " + Name() + ": minVertexDistance " + std::to_string(minVertexDistance) +
                     " is negative; using 0.1");
        minVertexDistance = 0.1f;
    }
    // Update writes points[0] and points[1] without checking the size, so the list must not start
    // out empty.
    if (points.empty()) points.resize(INITIAL_POINTS);
}

void Trail::Start() {
    GameObject* object = GameObject::Create("Trail");
    // The vertices are stored as world positions, so the ribbon's object must stay at the origin,
    // unturned and unscaled.
    object->GetTransform()->SetPosition(Vector3::Zero());
    object->GetTransform()->SetRotation(Quaternion::Identity());
    object->GetTransform()->SetLocalScale(Vector3::One());
    trailObj = object;
    mesh = std::make_shared<Mesh>("Trail");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    _renderer = renderer;

    _tintAlpha = 1.0f;
    if (!material && materialFile.HasPath()) material = materialFile.GetShared();
    if (material) {
        // The fade writes to the tint each frame; on a copy, it leaves other users of the same
        // material alone.
        instanceMaterial = std::make_shared<Material>(*material);
        _tintAlpha = instanceMaterial->GetColor(TINT_COLOR).a;
        renderer->SetSharedMaterial(instanceMaterial);
    } else {
        Log::Warning("Trail " + Name() + ": no material; the ribbon draws with the default one");
    }
    // A clear tint would fade in no time at all; it fades over the points' life instead.
    fadeOutRatio = _tintAlpha > 0.0f ? 1.0f / _tintAlpha : 1.0f;
    if (!(_tintAlpha > 0.0f)) _tintAlpha = 1.0f;
}

void Trail::OnDestroy() {
    // The ribbon is not a child of this object, so it has to be destroyed explicitly. After
    // DestroySelf the reference is already null and nothing happens here.
    if (GameObject* object = trailObj.Get()) Object::Destroy(object);
}

void Trail::Update() {
    const float now = Time::Now();
    const Transform& self = *GetTransform();

    // A latch: the first frame with emit off sets emittingDone, and from then on a later emit =
    // true is switched off again.
    if (!emit)
        emittingDone = true;
    else if (emittingDone)
        emit = false;

    // Points are ordered newest first, so the scan starts at the tail and stops at the first one
    // still alive. With five points of which the last two are too old, the count goes to 4 and
    // then 3.
    for (int i = pointCnt - 1; i >= 0; --i) {
        if (points[static_cast<size_t>(i)].timeAlive(now) > lifeTime)
            pointCnt = i;
        else
            break;
    }

    // Too many points make the trail coarser for good. With the defaults, the 31st point raises
    // maxAngle to 2.1, maxVertexDistance to 1.05 and the limit to 31.
    if (pointCnt > optimizeCount) {
        maxAngle += optimizeAngleInterval;
        maxVertexDistance += optimizeDistanceInterval;
        optimizeCount += 1;
    }

    if (emit) {
        if (pointCnt == 0) {
            points[0] = Point(self, now);
            points[1] = Point(self, now);
            pointCnt = 2;
        }
        // This has to come before the reference to points[1] is taken: it provides that second
        // point, and growing the list would leave an earlier reference dangling.
        if (pointCnt == 1) InsertPoint(now);
        const Point& second = points[1];
        const float sqrDistance = (self.Position() - second.position).SqrMagnitude();
        // The distance is measured from the second point, because the head follows the object.
        // With the defaults, a move of 0.05 never adds a point, 0.5 does so only after a turn of
        // more than 2 degrees, and 1.1 always does.
        if (sqrDistance > minVertexDistance * minVertexDistance &&
            (sqrDistance > maxVertexDistance * maxVertexDistance ||
             Quaternion::Angle(self.Rotation(), second.rotation) > maxAngle))
            InsertPoint(now);
        else
            points[0].update(self, now);
    }

    MeshRenderer* renderer = _renderer.Get();
    if (pointCnt < 2) {
        if (renderer != nullptr) renderer->SetEnabled(false);
        // Nothing is left to fade once emission ended: the ribbon is finished.
        if (!emit) DestroySelf();
        return;
    }
    if (renderer != nullptr) renderer->SetEnabled(true);
    lifeTimeRatio = 1.0f / lifeTime;

    if (emit) {
        RebuildMesh(now);
        return;
    }
    // The mesh is no longer rebuilt here, so the ribbon keeps its last shape while the tint fades.
    // A tint alpha of 1 lasts lifeTime seconds; 0.5 with a lifeTime of 1 loses 2 per second and is
    // gone after 0.25.
    const float alpha = _tintAlpha - fadeOutRatio * lifeTimeRatio * Time::DeltaTime();
    if (alpha <= 0.0f) {
        DestroySelf();
        return;
    }
    _tintAlpha = alpha;
    if (instanceMaterial) {
        Color tint = instanceMaterial->GetColor(TINT_COLOR);
        tint.a = alpha;
        instanceMaterial->SetColor(TINT_COLOR, tint);
    }
}

// Shifts every point back by one, so the old head becomes the second point and stays where it last
// was.
void Trail::InsertPoint(float now) {
    if (pointCnt >= static_cast<int>(points.size())) points.resize(points.size() + GROW_POINTS);
    for (int i = pointCnt; i > 0; --i) points[static_cast<size_t>(i)] = points[static_cast<size_t>(i - 1)];
    points[0] = Point(*GetTransform(), now);
    ++pointCnt;
}

// Three colours at f = 0.75 give x = 1.5 and k = 1, halfway from the second to the third. With one
// colour or none, the trail fades to clear.
Color Trail::EvaluateColor(const std::vector<Color>& colors, float f) {
    if (colors.empty()) return Color::Lerp(Color::White(), Color::Clear(), f);
    if (colors.size() == 1) return Color::Lerp(colors[0], Color::Clear(), f);
    if (colors.size() == 2) return Color::Lerp(colors[0], colors[1], f);
    const float x = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(colors.size() - 1);
    // A point exactly at the end of its life reads the last pair, not one past it.
    const size_t k = std::min(static_cast<size_t>(std::floor(x)), colors.size() - 2);
    return Color::Lerp(colors[k], colors[k + 1], x - static_cast<float>(k));
}

// Unlike a single colour, a single width stays constant along the whole ribbon. Widths 1, 0.6 and
// 0 at f = 0.75 give 0.3.
float Trail::EvaluateWidth(const std::vector<float>& widths, float f) {
    if (widths.empty()) return 1.0f;
    if (widths.size() == 1) return widths[0];
    if (widths.size() == 2) return widths[0] + (widths[1] - widths[0]) * std::clamp(f, 0.0f, 1.0f);
    const float x = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(widths.size() - 1);
    const size_t k = std::min(static_cast<size_t>(std::floor(x)), widths.size() - 2);
    return widths[k] + (widths[k + 1] - widths[k]) * (x - static_cast<float>(k));
}

// For a head made at 10, a tail at 8 and a point at 9.5 the result is 0.25.
float Trail::TextureU(float headTime, float pointTime, float tailTime) {
    const float span = headTime - tailTime;
    if (!(span > 0.0f)) return 0.0f;
    return (headTime - pointTime) / span;
}

// Needs at least two points, since count - 1 is unsigned, and a lifeTimeRatio already set for this
// frame. Update ensures both.
void Trail::RebuildMesh(float now) {
    if (!mesh) return;
    const size_t count = static_cast<size_t>(pointCnt);
    std::vector<Vector3> vertices(count * 2);
    std::vector<Color> vertexColors(count * 2);
    std::vector<Vector2> uvs(count * 2);
    std::vector<uint32_t> triangles;
    triangles.reserve((count - 1) * 6);
    const float headTime = points[0].timeCreated;
    const float tailTime = points[count - 1].timeCreated;
    for (size_t i = 0; i < count; ++i) {
        const Point& point = points[i];
        const float f = point.timeAlive(now) * lifeTimeRatio;
        const Color color = EvaluateColor(colors, f);
        const float width = EvaluateWidth(widths, f);
        // Each point gives two vertices, half a width up and down along its own y axis, so the
        // ribbon twists with the object's recorded rotation.
        vertices[2 * i] = point.position + point.rotation * Vector3(0.0f, width * 0.5f, 0.0f);
        vertices[2 * i + 1] = point.position + point.rotation * Vector3(0.0f, -width * 0.5f, 0.0f);
        vertexColors[2 * i] = color;
        vertexColors[2 * i + 1] = color;
        const float u = TextureU(headTime, point.timeCreated, tailTime);
        uvs[2 * i] = Vector2(u, 0.0f);
        uvs[2 * i + 1] = Vector2(u, 1.0f);
        if (i > 0) {
            const uint32_t c = static_cast<uint32_t>(2 * i);
            // The second point has c = 2 and adds triangles 0, 1, 2 and 3, 2, 1, which join its
            // pair to the one before with the same winding.
            triangles.insert(triangles.end(), {c - 2, c - 1, c, c + 1, c, c - 1});
        }
    }
    // The old triangles go first, as they could point past the end of a shorter vertex list.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(vertexColors));
    mesh->SetUv(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
}

// Removes the ribbon's object and this component, not the object that the trail follows. Callers
// return right afterwards.
void Trail::DestroySelf() {
    if (GameObject* object = trailObj.Get()) Object::Destroy(object);
    trailObj = nullptr;
    Object::Destroy(this);
}

}  // namespace qv
