#pragma once
#include "state/session.h"

namespace cwr {

// The flexural-force computation of the loaded span with its fixed data.
void FlexuralStudy(Session& session);

}  // namespace cwr
