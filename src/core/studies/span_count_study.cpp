#include "studies/run_study.h"

namespace cwr {

// Not built yet: the study runs nothing.
void SpanCountStudy(Session&) {}

}  // namespace cwr
