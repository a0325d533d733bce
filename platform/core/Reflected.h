#pragma once

namespace qv {

class FieldVisitor;

// Anything whose fields are declared once, for loading, saving and copying (platform/data visits them).
class Reflected {
public:
    virtual ~Reflected() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

}  // namespace qv
