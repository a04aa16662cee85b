#pragma once
// Most cases one study run takes. The dialog offers at most 15 span counts and
// 7 lengths; a scripted list of thousands would run for minutes and hold every
// case's diagram in memory, so both front ends refuse a longer list.
namespace cwr {

constexpr int kMaxCasesPerRun = 200;

inline bool TooManyCases(double caseCount) {
    return caseCount > kMaxCasesPerRun;
}

}  // namespace cwr
