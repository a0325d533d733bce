#pragma once

#include <memory>

#include "gameflow/CourseData.h"
#include "gameflow/HoleData.h"
#include "platform/core/Behaviour.h"

namespace qv {

// On a map terrain: the course or hole that clicking the terrain selects.
class SceneSelection : public Behaviour {
public:
    // Spacing along x between course terrains on the course selector.
    static constexpr float X_OFFSET_PER_COURSE = 14.0f;

    std::shared_ptr<CourseData> Course;
    std::shared_ptr<HoleData> Hole;

    const char* TypeName() const override { return "SceneSelection"; }
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace qv
