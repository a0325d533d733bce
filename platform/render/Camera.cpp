/*
 * Holds a camera component's settings and packs them with the transform's pose into a CameraView,
 * which does the projection maths. The view is built anew on each call from the current pose and
 * screen size, so nothing needs refreshing after a move or a resize. The static lookups likewise
 * search the scene each time.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"

namespace qv {

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("FieldOfView", _fieldOfView);
    v.Field("NearClipPlane", _near);
    v.Field("FarClipPlane", _far);
    v.FieldEnum("ClearFlags", _clear, {"SolidColor", "DepthOnly", "Nothing"});
    v.Field("BackgroundColor", _background);
    v.Field("CullingMask", _cullingMask);
    v.Field("Depth", _depth);
}

// Keeps the tangent of half the angle finite and above zero; 200 is stored as 179.
void Camera::SetFieldOfView(float degrees) { _fieldOfView = Mathf::Clamp(degrees, 1e-3f, 179.0f); }

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Clamps the edges, not the size: x = 0.75 with width 0.5 ends at 1, which on an 800 pixel
    // wide screen leaves 200 pixels starting at 600.
    const float x0 = Mathf::Clamp01(_rect.x), y0 = Mathf::Clamp01(_rect.y);
    const float x1 = Mathf::Clamp01(_rect.x + _rect.width), y1 = Mathf::Clamp01(_rect.y + _rect.height);
    return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }
float Camera::Aspect() const { return View().Aspect(); }

CameraView Camera::View() const {
    CameraView view;
    const Transform* t = GetTransform();
    view.Position = t->Position();
    view.Rotation = t->Rotation();
    view.FieldOfView = _fieldOfView;
    view.NearClip = _near;
    view.FarClip = _far;
    view.PixelRect = PixelRect();
    return view;
}

FrustumPlaneSet Camera::CalculateFrustumPlanes() const { return qv::CalculateFrustumPlanes(View().WorldToClip()); }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

Camera* Camera::Main() {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        // The first match wins, whatever its Depth.
        if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

}  // namespace qv
