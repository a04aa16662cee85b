#pragma once
// The engineer's constants of every study family, held in the session and
// read by the drivers at the start of each run. They start as the defaults of
// each study; the desktop program's window "计算常数" and the command-line
// options change them.
#include "constants/flexural_defaults.h"
#include "constants/resistance_law_defaults.h"
#include "constants/study_defaults.h"

namespace cwr {

struct StudyConstants {
    StudyDefaults span = kSpanCountDefaults;  // span-count and span-length studies
    StudyDefaults bearingLayout = kBearingLayoutDefaults;
    ResistanceLawConstants resistanceLaw = kResistanceLawDefaults;
    FlexuralDefaults flexural = kFlexuralDefaults;
};

}  // namespace cwr
