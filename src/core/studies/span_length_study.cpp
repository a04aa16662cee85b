#include "studies/run_study.h"

namespace cwr {

// Not built yet: the study runs nothing.
void SpanLengthStudy(Session&) {}

}  // namespace cwr
