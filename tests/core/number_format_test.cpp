/*
 * Checks three number forms against one table of values. FormatPlain gives a blank or minus sign,
 * then up to 15 significant digits with no leading zero, switching to an E exponent at 1E+15 and
 * at magnitudes below .0001. FormatFixed always gives three decimals. FormatCell drops the blank
 * and keeps the leading zero. The same table runs again under a locale whose decimal point takes
 * two bytes, so none of the forms may follow the C library's locale.
 */
#include "report/number_format.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace cwr {
namespace {

// One row of the table, read by both the plain test and the locale test, so a row added here is
// checked in both.
struct FormCase {
    double value;
    const char* plain;
    const char* fixed;
};

// Worked rows: 999999999999999 is the largest shown without exponent and 1e15 the first with one;
// 3200.0004999 keeps its eleven digits plain but is 3200.000 fixed; -0.0004 stays "-0.000" while
// -0.0 becomes "0.000".
const FormCase kFormCases[] = {
    {0, " 0", "0.000"},
    {15, " 15", "15.000"},
    {16000, " 16000", "16000.000"},
    {2760000000, " 2760000000", "2760000000.000"},
    {0.5, " .5", "0.500"},
    {-0.25, "-.25", "-0.250"},
    {0.0005, " .0005", "0.001"},
    {-12.5, "-12.5", "-12.500"},
    {1600, " 1600", "1600.000"},
    {3200.0004999, " 3200.0004999", "3200.000"},
    {1e15, " 1E+15", "1000000000000000.000"},
    {1e-5, " 1E-05", "0.000"},
    // Exponent form boundaries and mantissas.
    {0.0001, " .0001", "0.000"},
    {2.5e-5, " 2.5E-05", "0.000"},
    {-1e-5, "-1E-05", "-0.000"},
    {999999999999999, " 999999999999999", "999999999999999.000"},
    {123456789012345678.0, " 1.23456789012346E+17", "123456789012346000.000"},
    {-1.5e20, "-1.5E+20", "-150000000000000000000.000"},
    // 15 significant digits: binary noise disappears, halves round away from zero.
    {0.1 + 0.2, " .3", "0.300"},
    {1.0 / 3.0, " .333333333333333", "0.333"},
    {2.0005, " 2.0005", "2.001"},
    {-2.0005, "-2.0005", "-2.001"},
    {999.9995, " 999.9995", "1000.000"},
    {0.00049, " .00049", "0.000"},
    // A tiny negative residue keeps its sign in the fixed form.
    {-0.0004, "-.0004", "-0.000"},
    {-0.0, " 0", "0.000"},
    {157961.2, " 157961.2", "157961.200"},
    {-55131.9244, "-55131.9244", "-55131.924"},
};

TEST(NumberFormat, PlainAndFixedForms) {
    for (const auto& c : kFormCases) {
        // Tracing by the expected plain text names the failing row.
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(FormatPlain(c.value), c.plain);
        EXPECT_EQ(FormatFixed(c.value), c.fixed);
    }
}

TEST(NumberFormat, CellTextHasNoBlankAndALeadingZero) {
    EXPECT_EQ(FormatCell(0), "0");
    EXPECT_EQ(FormatCell(0.5), "0.5");
    EXPECT_EQ(FormatCell(-0.25), "-0.25");
    EXPECT_EQ(FormatCell(16000), "16000");
    // Fifteen significant digits: twelve before the point leave three after it, so .8594 rounds to
    // .859.
    EXPECT_EQ(FormatCell(102890074096.8594), "102890074096.859");
    EXPECT_EQ(FormatCell(-14125.75900442528), "-14125.7590044253");
    EXPECT_EQ(FormatCell(1e-5), "1E-05");
}

TEST(NumberFormat, NonFiniteValuesAreNamed) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatPlain(std::nan("")), " NaN");
    EXPECT_EQ(FormatPlain(-inf), "-Infinity");
    EXPECT_EQ(FormatFixed(inf), "Infinity");
    EXPECT_EQ(FormatCell(std::nan("")), "NaN");
}

TEST(NumberFormat, PlainFormRoundTripsTo15Digits) {
    for (double v : {1234.5678901234567, -98765.4321, 0.000123456789012345, 5333.333333333333}) {
        SCOPED_TRACE(v);
        // stod skips the leading blank and reads ".5"-style text; the 1e-14 relative tolerance
        // covers the up-to-5e-15 error of 15 digits.
        const double back = std::stod(FormatPlain(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
    }
}

// The desktop program runs in the user's locale (Qt sets it at start), so the
// forms must not follow the C library's decimal point. ps_AF.UTF-8 has a
// two-byte one ("٫"); it is generated into a private folder for this test.
class NumberFormatUnderLocale : public ::testing::Test {
  protected:
    // localedef's status is ignored: setlocale failing is what decides, and then the test skips.
    // LOCPATH points glibc at the per-process folder the locale is generated into.
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "localedef and LOCPATH are glibc's";
#else
        dir_ = std::filesystem::temp_directory_path() / ("cwr-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        const std::string make = "localedef -c -i ps_AF -f UTF-8 \"" +
                                 (dir_ / "ps_AF.UTF-8").string() + "\" >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(make.c_str());
        setenv("LOCPATH", dir_.c_str(), 1);
        if (!std::setlocale(LC_ALL, "ps_AF.UTF-8"))
            GTEST_SKIP() << "ps_AF.UTF-8 could not be made with localedef (Debian package locales)";
#endif
    }
    // Restores the C locale and LOCPATH so later tests in the same process are not run under this
    // locale.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
#ifndef _WIN32
        unsetenv("LOCPATH");
#endif
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(NumberFormatUnderLocale, FormsAreTheSameUnderATwoByteDecimalPoint) {
    // If the locale had not taken effect the table would pass trivially, so its decimal point is
    // asserted first.
    ASSERT_STREQ(std::localeconv()->decimal_point, "\u066B") << "the locale is in effect";
    for (const auto& c : kFormCases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(FormatPlain(c.value), c.plain);
        EXPECT_EQ(FormatFixed(c.value), c.fixed);
    }
    EXPECT_EQ(FormatCell(1500), "1500");
    EXPECT_EQ(FormatCell(-14125.75900442528), "-14125.7590044253");
    EXPECT_EQ(FormatCell(1e-5), "1E-05");
}

}  // namespace
}  // namespace cwr
