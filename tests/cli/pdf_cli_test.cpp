// The command line's --pdf for the five reference runs: a PDF file with the
// expected pages in which pdftotext (poppler-utils) finds the key lines of
// the report, next to an unchanged report, every font embedded (pdffonts); a
// page that renders its Chinese text with no system font at all; an
// unwritable --pdf path refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace {

using namespace cwr::clitest;

namespace fs = std::filesystem;

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// pdftotext -layout spaces the columns by its own measure, so a report line is
// found as a line with the same fields in the same order.
bool HasLine(const std::string& text, const std::string& line) {
    const auto wanted = Fields(line);
    std::istringstream in(text);
    for (std::string got; std::getline(in, got);)
        if (Fields(got) == wanted) return true;
    return false;
}

class PdfCli : public ::testing::Test {
  protected:
    void SetUp() override {
        if (Shell("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") !=
            0)
            GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
        dir_ = fs::temp_directory_path() /
               ("pdf_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int RunCli(const std::string& args) {
        return Shell(std::string("\"") + CWR_CLI_PATH + "\" " + args + " 2>\"" +
                     (dir_ / "stderr.txt").string() + "\"");
    }
    int PageCount(const fs::path& pdf) {
        const fs::path info = dir_ / "info.txt";
        Shell("pdfinfo \"" + pdf.string() + "\" >\"" + info.string() + "\"");
        std::smatch m;
        const std::string text = ReadFile(info);
        return std::regex_search(text, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }
    // The fonts pdffonts lists, each with its "emb" column.
    std::vector<std::pair<std::string, std::string>> Fonts(const fs::path& pdf) {
        const fs::path out = dir_ / "fonts.txt";
        Shell("pdffonts \"" + pdf.string() + "\" >\"" + out.string() + "\"");
        std::istringstream in(ReadFile(out));
        std::string header, rule;
        std::getline(in, header);
        std::getline(in, rule);
        const size_t emb = header.find("emb");
        std::vector<std::pair<std::string, std::string>> fonts;
        for (std::string row; std::getline(in, row);)
            if (emb != std::string::npos && row.size() > emb + 3)
                fonts.push_back({row.substr(0, row.find(' ')), row.substr(emb, 3)});
        return fonts;
    }
    std::string Text(const fs::path& pdf) {
        const fs::path out = dir_ / "text.txt";
        Shell("pdftotext -layout \"" + pdf.string() + "\" \"" + out.string() + "\"");
        return ReadFile(out);
    }

    fs::path dir_;
};

TEST_F(PdfCli, ReferenceRunsGiveTheExpectedDocument) {
    const struct {
        const char* name;  // reference run
        const char* args;
        int pages;
        std::vector<std::string> lines;  // key lines of the report and the title block
    } runs[] = {
        {"span-count-16000-spans-5-3",
         "span-count --total-length 16000 --spans 5,3",
         3,
         {"跨数比较", " 跨数      钢轨伸缩力                墩台伸缩力",
          " 5         18741.179                  71214.510",
          " 拐点5     Lk5= +1076.364            Pk5=-18741.179          Yk5=0.291"}},
        {"span-length-5-spans-4000-1200",
         "span-length --span-count 5 --total-lengths 4000,1200",
         3,
         {"跨长比较", " 4000      29389.869                  28827.164"}},
        {"bearing-layout-3200-layouts-1-2-3",
         "bearing-layout --total-length 3200 --layouts 1,2,3",
         2,
         {"支座类型比较", "A--OO--A",
          " 支座2     L2=1600.000               P2=-26719.019           Y2=0.004"}},
        {"resistance-law",
         "resistance-law",
         2,
         {"纵向阻力非线性计算", "LK= +1402.000             168302.796              0.414"}},
        {"flexural", "flexural", 3, {"挠曲力计算", " 145       27676.000                  0.035"}},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const fs::path pdf = dir_ / (std::string(run.name) + ".pdf");
        const fs::path report = dir_ / (std::string(run.name) + ".txt");
        ASSERT_EQ(RunCli(std::string(run.args) + " -o \"" + report.string() + "\" --pdf \"" +
                         pdf.string() + "\""),
                  0);
        EXPECT_EQ(ReadFile(report),
                  ReadFile(fs::path(CWR_REFERENCE_DIR) / (std::string(run.name) + ".txt")))
            << "the report beside the PDF is unchanged";
        EXPECT_EQ(ReadFile(pdf).rfind("%PDF-1.4", 0), 0u);
        EXPECT_EQ(PageCount(pdf), run.pages);
        EXPECT_LT(fs::file_size(pdf), 1000000u) << "a subset, not the whole font";
        const auto fonts = Fonts(pdf);
        EXPECT_FALSE(fonts.empty());
        for (const auto& [name, embedded] : fonts) EXPECT_EQ(embedded, "yes") << name;
        const std::string text = Text(pdf);
        EXPECT_TRUE(HasLine(text, "桥上无缝线路计算报告"));
        for (const auto& line : run.lines) EXPECT_TRUE(HasLine(text, line)) << line;
        const std::string last =
            "第 " + std::to_string(run.pages) + " 页 / 共 " + std::to_string(run.pages) + " 页";
        EXPECT_TRUE(HasLine(text, last)) << last;
        EXPECT_NE(text.find("伸缩位移"), std::string::npos) << "the case charts";
        EXPECT_EQ(HasLine(text, "墩台伸缩力"), run.pages == 3)
            << "comparison charts only for comparing runs";
    }
}

// The dark pixels of the rectangle (points at 72 dpi) of page 1, rendered in
// grey by pdftoppm in the environment given; -1 when it cannot be rendered.
int Ink(const fs::path& pdf, const fs::path& dir, const std::string& environment, int x, int y,
        int w, int h) {
    const fs::path image = dir / "ink";
    const std::string crop = " -x " + std::to_string(x) + " -y " + std::to_string(y) + " -W " +
                             std::to_string(w) + " -H " + std::to_string(h);
    if (Shell(environment + " pdftoppm -gray -r 72 -f 1 -l 1 -singlefile" + crop + " \"" +
              pdf.string() + "\" \"" + image.string() + "\" 2>/dev/null") != 0)
        return -1;
    const std::string pgm = ReadFile(dir / "ink.pgm");
    std::smatch m;
    if (!std::regex_search(pgm, m, std::regex("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s"))) return -1;
    const size_t pixels = std::stoul(m[1]) * std::stoul(m[2]);
    if (pgm.size() < m.length(0) + pixels) return -1;
    int dark = 0;
    for (size_t i = pgm.size() - pixels; i < pgm.size(); ++i)
        dark += static_cast<unsigned char>(pgm[i]) < 128;
    return dark;
}

// A viewer with no CJK font and no CJK character data of its own shows the
// Chinese heading all the same, exactly as a viewer that has them does.
TEST_F(PdfCli, ChineseTextRendersWithoutSystemFonts) {
    if (Shell("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const fs::path pdf = dir_ / "law.pdf";
    ASSERT_EQ(RunCli("resistance-law --pdf \"" + pdf.string() + "\" >/dev/null"), 0);
    const fs::path config = dir_ / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const std::string noFonts = "FONTCONFIG_FILE=\"" + config.string() + "\"";
    // The heading "桥上无缝线路计算报告", 18 pt on a baseline 66 pt below the top.
    const int bare = Ink(pdf, dir_, noFonts, 150, 40, 295, 36);
    const int usual = Ink(pdf, dir_, "", 150, 40, 295, 36);
    EXPECT_GT(bare, 500) << "the heading's strokes are drawn";
    EXPECT_EQ(bare, usual) << "from the embedded font in both cases";
    EXPECT_EQ(Ink(pdf, dir_, noFonts, 0, 0, 595, 36), 0) << "the margin above stays blank";

    // Also without poppler's CJK character data: an empty folder mounted over
    // it in a mount namespace of the renderer's own (needs root and unshare).
    const std::string hideData =
        " unshare -m sh -c 'mount -t tmpfs none /usr/share/poppler && "
        "[ -z \"$(ls /usr/share/poppler)\" ] && exec \"$@\"' sh";
    if (Shell("[ -d /usr/share/poppler ] && unshare -m sh -c 'mount -t tmpfs none "
              "/usr/share/poppler' 2>/dev/null") != 0) {
        std::cout << "poppler-data could not be hidden (needs root and unshare): "
                     "that part is not checked\n";
        return;
    }
    EXPECT_EQ(Ink(pdf, dir_, noFonts + hideData, 150, 40, 295, 36), usual)
        << "the heading without poppler-data";
}

// Where the report font cannot be had (here a CWR_PDF_FONT naming no file),
// the document names the viewer's fonts instead; its text is the same.
TEST_F(PdfCli, WithoutTheReportFontTheViewersFontsStandIn) {
    const fs::path pdf = dir_ / "law.pdf";
    ASSERT_EQ(Shell("CWR_PDF_FONT=\"" + (dir_ / "none.ttc").string() + "\" \"" + CWR_CLI_PATH +
                    "\" resistance-law --pdf \"" + pdf.string() + "\" >/dev/null"),
              0);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Courier", "no "}, {"STSong-Light-UniGB-UTF16-H", "no "}};
    auto fonts = Fonts(pdf);
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(fonts, expected);
    EXPECT_TRUE(HasLine(Text(pdf), "桥上无缝线路计算报告"));
}

// The interaction command's PDF is written by the same document writer: its
// fonts are embedded too.
TEST_F(PdfCli, InteractionReportEmbedsItsFont) {
    const fs::path pdf = dir_ / "interaction.pdf";
    const fs::path project =
        fs::path(CWR_REFERENCE_DIR) / ".." / ".." / "examples" / "single-span-24m.json";
    ASSERT_LE(RunCli("interaction \"" + project.string() + "\" --pdf \"" + pdf.string() +
                     "\" >/dev/null"),
              1);
    const auto fonts = Fonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const auto& [name, embedded] : fonts) EXPECT_EQ(embedded, "yes") << name;
    EXPECT_TRUE(HasLine(Text(pdf), "桥上无缝线路纵向相互作用分析"));
}

TEST_F(PdfCli, UnwritablePathIsRefused) {
    const fs::path target = dir_ / "missing" / "report.pdf";
    EXPECT_EQ(RunCli("resistance-law --pdf \"" + target.string() + "\" >/dev/null"), 2);
    EXPECT_NE(ReadFile(dir_ / "stderr.txt").find("--pdf"), std::string::npos);
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
