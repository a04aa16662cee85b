#include "flexural/flexural_study.h"

namespace cwr {

// Not built yet: the computation runs nothing.
void FlexuralStudy(Session&) {}

}  // namespace cwr
