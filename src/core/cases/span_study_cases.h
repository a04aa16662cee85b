#pragma once
// One case of the span-count or span-length study: header, solution, summary
// values, key-point table and the case's series in the case charts.
#include "state/session.h"

namespace cwr {

// Case k of the span-count study: SpanCountList(k) spans over TotalLength.
// Returns false when the case did not converge (its report ends with a line
// saying so; no summary values but CaseKey(k), no chart series).
bool SpanCountCase(Session& session, int k);

// Case k of the span-length study: FixedSpanCount spans over TotalLengthList(k).
bool SpanLengthCase(Session& session, int k);

}  // namespace cwr
