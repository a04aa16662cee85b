#pragma once
// The computations a run can be: the four expansion studies and the flexural one.
namespace cwr {

enum class StudyKind { None, SpanCount, SpanLength, ResistanceLaw, BearingLayout, Flexural };

}  // namespace cwr
