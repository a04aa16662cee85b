#pragma once
// The head of the first page: the studies whose lines the report holds and
// the constants each of them ran with.
#include <string>
#include <vector>

#include "state/session.h"

namespace cwr::pdf {

extern const std::string kReportHeading;  // the document's title

// The study's name, e.g. "跨数比较"; "计算结果" before any run.
std::string StudyTitle(StudyKind kind);

struct ConstantEntry {
    std::string label;
    std::string value;  // chart cell form, e.g. "2760000000", "0.00027"
    std::string unit;   // may be empty
};

// The constants the study ran with, in the order its run sets them.
std::vector<ConstantEntry> StudyConstantEntries(const ReportedStudy& study);

// The names of the report's studies joined by "、"; "计算结果" before any run.
std::string ReportStudiesTitle(const Session& session);

}  // namespace cwr::pdf
