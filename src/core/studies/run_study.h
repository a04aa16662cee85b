#pragma once
#include "state/session.h"

namespace cwr {

// The expansion-force studies, one per page of the study-parameter dialog.
void SpanCountStudy(Session& session);      // page 1 "跨数"
void SpanLengthStudy(Session& session);     // page 2 "跨长"
void ResistanceLawStudy(Session& session);  // page 3 "纵向阻力P"
void BearingLayoutStudy(Session& session);  // page 4 "支座类型"

// Runs the study of dialog page tab (1..4); any other tab runs nothing.
void RunStudy(Session& session, int tab);

}  // namespace cwr
