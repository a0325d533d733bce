#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace qv {

// The sun: a directional light shining along its object's forward axis. The first enabled one of the
// loaded scenes lights every camera's picture.
class Light : public Behaviour {
public:
    const char* TypeName() const override { return "Light"; }
    void VisitFields(FieldVisitor& visitor) override;

    Color LightColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }

private:
    Color _color = Color(1.0f, 0.96f, 0.84f, 1.0f);
    float _intensity = 1.0f;
};

}  // namespace qv
