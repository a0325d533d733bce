#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/CameraView.h"
#include "platform/render/FrustumPlanes.h"
#include "platform/render/RenderView.h"

namespace qv {

// A perspective camera on a game object: it looks along the object's forward axis. Screen points are
// pixels with y up from the bottom-left of the screen; viewport points are 0..1 over the camera's
// rectangle. Cameras draw in ascending Depth; each sees the layers of its culling mask.
class Camera : public Behaviour {
public:
    const char* TypeName() const override { return "Camera"; }
    void VisitFields(FieldVisitor& visitor) override;

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    ClearMode ClearFlags() const { return _clear; }
    void SetClearFlags(ClearMode clear) { _clear = clear; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // The part of the screen drawn into, 0..1 (default the whole screen).
    Rect ViewportRect() const { return _rect; }
    void SetViewportRect(Rect rect) { _rect = rect; }

    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return View().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return View().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return View().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return View().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(Vector3 screen) const { return View().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector3 viewport) const { return View().ViewportPointToRay(viewport); }

    // The camera as plain numbers, placed by its transform, over the current screen.
    CameraView View() const;
    // The six planes of what the camera sees now (left, right, bottom, top, near, far), normals
    // pointing inwards; test boxes against them with TestPlanesAABB.
    FrustumPlaneSet CalculateFrustumPlanes() const;

    // The first enabled camera tagged "MainCamera" in the loaded scenes, or null.
    static Camera* Main();
    // Every enabled camera of the loaded scenes in drawing order (ascending Depth, then hierarchy order).
    static std::vector<Camera*> AllCameras();

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    ClearMode _clear = ClearMode::SolidColor;
    Color _background = Color(0.19f, 0.3f, 0.47f, 1.0f);
    int _cullingMask = ~0;
    float _depth = 0.0f;
    Rect _rect = Rect(0, 0, 1, 1);
};

}  // namespace qv
