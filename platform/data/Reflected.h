#pragma once

namespace qv {

class FieldVisitor;

// The reflection hook of components, until Component itself declares VisitFields: a registered
// component that has fields derives from this too, and the loaders find it by dynamic_cast.
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

}  // namespace qv
