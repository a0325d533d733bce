/*
 * Hands the light's colour and intensity to a field visitor.
 */
#include "platform/render/Light.h"

#include "platform/data/FieldVisitor.h"

namespace qv {

void Light::VisitFields(FieldVisitor& v) {
    v.Field("Color", _color);
    v.Field("Intensity", _intensity);
}

}  // namespace qv
