#pragma once

#include <string>
#include <vector>

#include "platform/data/JsonFieldReader.h"
#include "platform/data/JsonFieldWriter.h"
#include "platform/data/RefScope.h"

namespace qv {

// Copies every field of `from` onto `to` (same or compatible types) through the JSON form, so that
// nested records and vectors become deep copies. Object references are copied as they are, or, with
// a copy scope, re-pointed at the copies of their targets.
template <class From, class To>
void CopyFields(From& from, To& to, RefScope& refs, const std::string& where = "copy") {
    JsonFieldWriter writer(&refs);
    from.VisitFields(writer);
    std::vector<PendingRef> pending;
    JsonReadContext context;
    context.Source = where;
    context.Refs = &pending;
    JsonFieldReader::Apply(writer.Result(), "", context, to);
    refs.Resolve(pending);
}

template <class From, class To>
void CopyFields(From& from, To& to) {
    RefScope refs = RefScope::ForCopy({});
    CopyFields(from, to, refs);
}

}  // namespace qv
