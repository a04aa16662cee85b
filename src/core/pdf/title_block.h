#pragma once
// The head of the first page: what study the report belongs to and the
// constants its run used, read from the analysis state after the run.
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

// The constants of the last run in the order its study sets them; none before a run.
std::vector<ConstantEntry> RunConstants(const Session& session);

}  // namespace cwr::pdf
