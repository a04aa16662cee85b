/*
 * Checks the report helpers: PadRight pads to a count of characters rather than bytes and never
 * shortens text, the shared heading and rule lines keep a fixed layout, and ReportLine and
 * ClearReport, called through a Session, append lines to and empty a LineReportSink.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include "state/session.h"

namespace cwr {
namespace {

TEST(PadRight, CountsCharactersNotBytes) {
    // " 温差" is three characters but seven UTF-8 bytes, so padding it to 8 adds five spaces.
    EXPECT_EQ(PadRight(" 温差", 8), " 温差     ");
    EXPECT_EQ(CharCount(PadRight(" 纵向阻力P", 15)), 15u);
    EXPECT_EQ(PadRight(" 2EF", 15), " 2EF           ");
    EXPECT_EQ(PadRight("", 3), "   ");
}

TEST(PadRight, NeverCutsLongerText) {
    // Text as long as or longer than the width, and any zero or negative width, comes back
    // unchanged.
    EXPECT_EQ(PadRight("0123456789", 4), "0123456789");
    EXPECT_EQ(PadRight("0123456789", 10), "0123456789");
    EXPECT_EQ(PadRight(" 钢轨伸缩力钢轨伸缩力", 5), " 钢轨伸缩力钢轨伸缩力");
    EXPECT_EQ(PadRight("abc", 0), "abc");
    EXPECT_EQ(PadRight("abc", -2), "abc");
}

TEST(SharedLines, HaveTheirFixedLayout) {
    EXPECT_EQ(kUnitsLine, " 长度单位: 厘米(CM)         力单位; 牛顿(N)          ");
    EXPECT_EQ(CharCount(kUnitsLine), 42u);
    EXPECT_EQ(kBlankLine, "      ");
    EXPECT_EQ(kRuleLine, std::string(62, '-'));
    EXPECT_EQ(kStarLine, "                     ***************");
}

// A window with nothing added, enough to build the Session.
struct RecordingWindow : WindowActions {};

TEST(ReportLine, AppendsInCallOrderAndClearEmpties) {
    LineReportSink sink;
    RecordingWindow window;
    Session session(sink, window);
    ReportLine(session, "first");
    ReportLine(session, kBlankLine);
    ReportLine(session, "三");
    ASSERT_EQ(sink.Lines().size(), 3u);
    // The sink's text ends every line in "\r\n", and the blank line keeps its six spaces.
    EXPECT_EQ(sink.Text(), "first\r\n      \r\n三\r\n");
    ClearReport(session);
    EXPECT_TRUE(sink.Lines().empty());
    EXPECT_EQ(sink.Text(), "");
    ReportLine(session, "after");
    EXPECT_EQ(sink.Text(), "after\r\n");
}

}  // namespace
}  // namespace cwr
