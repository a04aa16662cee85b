// The pieces of the printable report: text decoding and columns, the text
// size and line breaking, pagination and the PDF number form.
#include <gtest/gtest.h>

#include <cmath>

#include "pdf/pdf_objects.h"
#include "pdf/report_font.h"
#include "pdf/text_columns.h"
#include "pdf/text_layout.h"

namespace cwr::pdf {
namespace {

TEST(PrintableText, DecodesAndReplacesWhatTheFontCannotShow) {
    const struct {
        std::string utf8;
        std::u16string text;
    } cases[] = {
        {" 跨数 3", u" 跨数 3"},
        {"\t末行\r", u" 末行 "},  // control characters become blanks
        {"a\xFF"
         "b",
         u"a?b"},                      // a byte that starts nothing
        {"\xE8\xB7", u"??"},           // cut-off sequence
        {"\xC0\xAF", u"??"},           // overlong form of '/'
        {"\xE0\x80\xAF", u"???"},      // overlong three-byte form
        {"\xF0\x9F\x98\x80!", u"?!"},  // outside the Basic Multilingual Plane
        {"\xED\xA0\x80", u"?"},        // encoded surrogate
        {"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.utf8), c.text) << c.utf8;
}

TEST(Columns, CjkAndFullWidthTakeTwo) {
    EXPECT_EQ(TextColumns(u" 跨数      钢轨伸缩力"), 21);
    EXPECT_EQ(TextColumns(u"P1=157961.200"), 13);
    EXPECT_EQ(TextColumns(u"单位：牛顿"), 10);  // full-width colon
    EXPECT_EQ(TextColumns(u"上翼缘⊿x"), 9);
    EXPECT_EQ(TextColumns(u"é°"), 2);
    EXPECT_EQ(TrimRight(u" 3   "), u" 3");
    EXPECT_EQ(TrimRight(u"   "), u"");
}

TEST(FitText, WidestLineDecidesTheSizeWithinLimits) {
    const double width = 511;
    // Up to 100 columns: the largest size.
    TextFit fit = FitText({std::u16string(60, u'x')}, width);
    EXPECT_EQ(fit.size, kLargestTextSize);
    EXPECT_EQ(fit.columns, 102);
    // Trailing blanks do not count.
    EXPECT_EQ(FitText({std::u16string(90, u'x') + std::u16string(50, u' ')}, width).size, 10);
    // 112 columns (the bearing-layout header) fit at a smaller size.
    fit = FitText({std::u16string(112, u'x')}, width);
    EXPECT_LT(fit.size, 10);
    EXPECT_GE(fit.columns, 112);
    EXPECT_LE(112 * fit.size / 2, width);
    // Very wide lines stop at the smallest size.
    fit = FitText({std::u16string(1000, u'x')}, width);
    EXPECT_EQ(fit.size, kSmallestTextSize);
    EXPECT_EQ(fit.columns, 204);
}

TEST(WrapLines, BreaksOnlyWhatIsTooWideAndNeverSplitsACjkCharacter) {
    const auto rows = WrapLines({u"abcdef   ", u"", u"ab跨数c", u"12345678901"}, 5);
    const std::vector<std::u16string> expected = {u"abcde", u"f",     u"",      u"ab跨",
                                                  u"数c",   u"12345", u"67890", u"1"};
    EXPECT_EQ(rows, expected);
}

TEST(Paginate, FirstPageHoldsFewerRows) {
    const std::vector<std::u16string> rows(10, u"r");
    const struct {
        size_t count;
        int first, other;
        std::vector<size_t> sizes;
    } cases[] = {
        {10, 4, 3, {4, 3, 3}},
        {10, 10, 3, {10}},
        {10, 11, 3, {10}},
        {0, 4, 3, {0}},  // an empty report still has its first page
        {10, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto pages = Paginate(
            std::vector<std::u16string>(rows.begin(), rows.begin() + c.count), c.first, c.other);
        std::vector<size_t> sizes;
        for (const auto& page : pages) sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.sizes) << c.count << " rows, " << c.first << "/" << c.other;
    }
}

TEST(PdfNumber, PlainDecimalsWithoutExponent) {
    EXPECT_EQ(Num(595), "595");
    EXPECT_EQ(Num(12.5), "12.5");
    EXPECT_EQ(Num(0.004), "0");
    EXPECT_EQ(Num(-0.004), "0");
    EXPECT_EQ(Num(-3.14159), "-3.14");
    EXPECT_EQ(Num(100, 0), "100");
    EXPECT_EQ(Num(75.757575, 4), "75.7576");
    EXPECT_EQ(Num(1e300), "1000000");
    EXPECT_EQ(Num(std::nan("")), "0");
}

TEST(ShowText, AsciiInCourierOtherTextInTheCjkFont) {
    EXPECT_EQ(ShowText(u"L0=", 10), "/F1 11 Tf 75.7576 Tz\n<4C303D> Tj\n");
    EXPECT_EQ(ShowText(u"跨数", 10), "/F2 10 Tf 100 Tz\n[<8DE86570>] TJ\n");
    // A one-column character the CJK font sets full width is pulled back half.
    EXPECT_EQ(ShowText(u"é跨", 10), "/F2 10 Tf 100 Tz\n[<00E9> 500 <8DE8>] TJ\n");
    EXPECT_EQ(ShowText(u"", 10), "");
}

}  // namespace
}  // namespace cwr::pdf
