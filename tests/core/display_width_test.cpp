#include "report/display_width.h"

#include <gtest/gtest.h>

#include "pdf/text_columns.h"

namespace cwr {
namespace {

TEST(DisplayWidth, WideCharactersTakeTwoColumns) {
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},        {" x(m)", 5},
        {" 墩台", 5},   {"：，（）", 8},          // fullwidth punctuation
        {"δ ² × ·", 7},                           // Greek and Latin-1 symbols are narrow
        {"≤→℃", 6},                               // set full width by the CJK font
        {"固-活", 5},   {"\xF0\xA0\x80\x80", 2},  // CJK extension B, four bytes
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(DisplayWidth, PadsChineseAndLatinToTheSameColumn) {
    EXPECT_EQ(PadToDisplayWidth(" 墩台", 10), " 墩台     ");
    EXPECT_EQ(PadToDisplayWidth(" A1", 10), " A1       ");
    EXPECT_EQ(DisplayWidth(PadToDisplayWidth(" 最大拉应力", 16)), 16);
    EXPECT_EQ(PadToDisplayWidth(" 钢轨伸缩调节器", 4), " 钢轨伸缩调节器");  // never cut
}

// The report pane and the PDF set the report in the same font: both count the
// columns of a line alike.
TEST(DisplayWidth, CountsAsThePdfSetsTheReport) {
    for (const char* line :
         {" 墩台      x(m)", " 列车: LM71, 长 300.000 m;  制动 20.000 kN/m (≤6000.000 kN)",
          " 断轨缝超限原因: 断缝约按 (α·ΔT)²·E·A / r 增大", "：第2步(列车)"})
        EXPECT_EQ(DisplayWidth(line), pdf::TextColumns(pdf::PrintableText(line))) << line;
}

}  // namespace
}  // namespace cwr
