#pragma once
// What the span-count and span-length studies share: header, sorting of the
// case list, the case loop, the summary table and the comparison charts.
#include <string>

#include "constants/study_defaults.h"
#include "state/session.h"

namespace cwr {

struct SpanStudy {
    const StudyDefaults& defaults;
    const char* secondLabel;  // " 总跨长" or " 跨  数" in the parameter line
    double secondValue;       // TotalLength or FixedSpanCount
    Array& caseList;          // sorted in place
    double caseCount;
    bool (*runCase)(Session&, int);
    const char* keyHeading;  // " 跨数" or " 跨度" in the summary table
};

// Sorts entries 1..count ascending by exchanging a candidate with every later
// smaller entry; equal entries are never exchanged.
void SortCaseList(Array& list, int count);

// Clears the report, sets the constants, prints the header, runs every case,
// prints the summary and fills the comparison charts.
void RunSpanStudy(Session& session, const SpanStudy& study);

}  // namespace cwr
