#pragma once
// What the study inputs must be before a run, whichever front end gathered
// them (the dialog's pages, the command line's study options): lengths and
// span counts the diagrams can tabulate, at most kMaxCasesPerRun cases, no
// single long span in the span-count study, one of the three bearing layouts.
// Each front end words its own refusal.
#include <array>
#include <string>

namespace cwr {

// Beyond these the diagrams, tabulated per whole centimetre and per span,
// would exhaust memory.
constexpr double kMaxTotalLength = 1'000'000;  // cm
constexpr double kMaxSpanCount = 1000;

// Most cases one study run takes. The dialog offers at most 15 span counts and
// 7 lengths; a scripted list of thousands would run for minutes and hold every
// case's diagram in memory.
constexpr int kMaxCasesPerRun = 200;

// A single span of a long bridge does not converge in the expansion search,
// so the span-count study refuses it beyond this total length.
constexpr double kOneSpanLengthLimit = 7000;  // cm
inline const std::string kOneSpanRefusal = "桥过长，不宜选一跨";

// Labels of the bearing layouts 1..3 (index 0 unused), as BearingLayoutLabel holds them.
inline const std::array<std::string, 4> kBearingLayoutLabels = {"", "A--OA--0", "A--OO--A",
                                                                "O--AA--O"};

enum class StudyInputProblem {
    kNone,
    kNotPositive,   // a length that is not a finite number above zero
    kTooLong,       // a length beyond kMaxTotalLength
    kNotWhole,      // a span count that is not a whole number of at least 1
    kTooManySpans,  // a span count beyond kMaxSpanCount
};

// A total length of a bridge, cm.
StudyInputProblem CheckTotalLength(double length);
// A number of spans.
StudyInputProblem CheckSpanCount(double count);

// Layout 1, 2 or 3.
bool IsBearingLayout(double layout);

inline bool TooManyCases(double caseCount) {
    return caseCount > kMaxCasesPerRun;
}

// A one-span case of the span-count study at this total length.
inline bool OneSpanRefused(double spanCount, double totalLength) {
    return spanCount == 1 && totalLength >= kOneSpanLengthLimit;
}

}  // namespace cwr
