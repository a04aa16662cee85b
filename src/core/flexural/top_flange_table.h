#pragma once
#include "state/session.h"

namespace cwr {

// Grid of the top-flange table: sections every 200 cm along the span.
constexpr double kFlangeGridStep = 200;

// Stores the lengthwise top-flange displacement of section x (0 <= x <= SpanLength)
// of the loaded beam in FlangeDispTable(x).
void TopFlangeDisplacement(Session& session, double x);

// Fills the table at x = 0, 200, ..., SpanLength and prints its header and rows.
void PrintTopFlangeTable(Session& session);

}  // namespace cwr
