#pragma once
// A session of its own for each test: report lines kept in memory and window
// actions counted, so a test can read both.
#include "report/report_writer.h"
#include "state/session.h"

namespace cwr {

struct CountingWindow : WindowActions {
    int maximized = 0;
    int caseCharts = 0;
    void Maximize() override { ++maximized; }
    void ShowCaseCharts() override { ++caseCharts; }
};

struct TestSession {
    LineReportSink sink;
    CountingWindow window;
    Session session{sink, window};
    AnalysisState& s = session.state;

    TestSession() = default;
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;
};

}  // namespace cwr
