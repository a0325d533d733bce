#pragma once

#include <string>

#include "platform/data/FieldVisitor.h"

namespace qv {

// One row of the score-name table: the name shown for strokes - par == DiffFromPar.
struct ScoreTerms {
    std::string Text;
    int DiffFromPar = 0;

    void VisitFields(FieldVisitor& v) {
        v.Field("Text", Text);
        v.Field("DiffFromPar", DiffFromPar);
    }
};

}  // namespace qv
