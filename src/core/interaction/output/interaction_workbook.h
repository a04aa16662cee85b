#pragma once
// The sheets of the Excel workbook of an interaction run, as plain tables:
// the inputs, per season the envelopes at every seat (the combination, the
// train's share and every action alone that ran), the support forces, the
// rail break and the checks. Numbers stay numbers (units in the header row),
// so that engineers paste them into their calculation book and compute on.
#include <string>
#include <vector>

#include "interaction/analysis/analysis.h"

namespace cwr::interaction {

struct WorkbookCell {
    enum class Kind { kEmpty, kText, kNumber } kind = Kind::kEmpty;
    std::string text;
    double number = 0;
    bool fixed = false;   // shown with the report's three decimals (the value keeps every digit)
    bool header = false;  // a title or column header
    bool beyond = false;  // a value beyond its limit, shown in red

    static WorkbookCell Text(std::string t) { return {Kind::kText, std::move(t), 0}; }
    static WorkbookCell Number(double v, bool fixedForm = true) {
        WorkbookCell c{Kind::kNumber, {}, v};
        c.fixed = fixedForm;
        return c;
    }
};

using WorkbookRow = std::vector<WorkbookCell>;

struct WorkbookSheet {
    std::string name;  // at most 31 characters
    std::vector<WorkbookRow> rows;
    int frozenRows = 0;  // header rows kept in view while scrolling
};

// The sheets in the order the workbook holds them. A run that did not
// converge gets the inputs and a sheet with the line naming the case.
std::vector<WorkbookSheet> InteractionWorkbook(const Project& project,
                                               const InteractionResults& results);

// How the workbook names an action alone: 伸缩, 挠曲, 制动, 牵引.
std::string ActionGroupName(int group);

}  // namespace cwr::interaction
