// Text cells of the result CSV files: a name stays one field, and a name a
// spreadsheet would run as a formula is shown as text.
#include <gtest/gtest.h>

#include "interaction/output/csv_text.h"

namespace cwr::interaction {
namespace {

TEST(CsvText, NamesStayOneFieldAndNeverAFormula) {
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"A0", "A0"},
        {"", ""},
        {"桥台 A0", "桥台 A0"},
        {"A0, Beijing side", "\"A0, Beijing side\""},
        {"the \"old\" pier", "\"the \"\"old\"\" pier\""},
        {"A0\nB", "\"A0\nB\""},
        {"=HYPERLINK(\"http://x\",\"A\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"A\"\")\""},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"P1=P2", "P1=P2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvText(c.name), c.cell) << c.name;
}

}  // namespace
}  // namespace cwr::interaction
