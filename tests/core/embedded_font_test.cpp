// The report font found beside the program before the system's copy, read and
// cut to a subset: a damaged or missing font file is refused cleanly (it is
// outside input), never read past its end; the subset holds only what the
// pages show.
#include "pdf/embedded_font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "fonts/cff_subset.h"
#include "fonts/open_type_face.h"
#include "pdf/text_columns.h"

namespace cwr {
namespace {

namespace fs = std::filesystem;

class ReportFace : public ::testing::Test {
  protected:
    void SetUp() override {
        face_ = pdf::FindReportFace();
        if (!face_) GTEST_SKIP() << "Noto Sans Mono CJK SC (fonts-noto-cjk) is not installed";
    }
    std::optional<fonts::OpenTypeFace> face_;
};

TEST_F(ReportFace, MapsCharactersToMonospacedGlyphs) {
    const uint16_t latin = face_->Glyph(u'L');
    const uint16_t cjk = face_->Glyph(u'跨');
    EXPECT_NE(latin, 0);
    EXPECT_NE(cjk, 0);
    EXPECT_NE(latin, cjk);
    EXPECT_EQ(face_->Advance(latin), 500);
    EXPECT_EQ(face_->Advance(face_->Glyph(u'0')), 500);
    EXPECT_EQ(face_->Advance(cjk), 1000);
    EXPECT_EQ(face_->Glyph(u'\uE000'), 0) << "a private-use character the font lacks";
}

// Every character advances by half the size per column, whatever width the
// font gives its glyph: "²" is narrower than a column, "⁴" takes two columns
// but the font sets it narrow, "跨" is exactly two.
TEST_F(ReportFace, ShownTextKeepsTheColumns) {
    pdf::EmbeddedFont font(*face_);
    const std::u16string text = u"cm²跨⁴A";
    const std::string shown = font.Show(text, 10);
    ASSERT_EQ(shown.rfind("/F3 10 Tf\n[", 0), 0u) << shown;
    std::vector<std::pair<unsigned, int>> glyphs;  // code, shift back in thousandths
    std::regex part("<([0-9A-F]+)>|(-?\\d+)");
    const std::string array = shown.substr(shown.find('['));
    for (auto it = std::sregex_iterator(array.begin(), array.end(), part);
         it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched) {
            const std::string hex = (*it)[1];
            for (size_t i = 0; i + 4 <= hex.size(); i += 4)
                glyphs.push_back({std::stoul(hex.substr(i, 4), nullptr, 16), 0});
        } else {
            ASSERT_FALSE(glyphs.empty());
            glyphs.back().second = std::stoi((*it)[2]);
        }
    }
    ASSERT_EQ(glyphs.size(), text.size());
    bool shifted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i].first, face_->Glyph(text[i]));
        EXPECT_EQ(face_->Advance(static_cast<uint16_t>(glyphs[i].first)) - glyphs[i].second,
                  500 * pdf::Columns(text[i]));
        shifted = shifted || glyphs[i].second != 0;
    }
    EXPECT_TRUE(shifted) << "the font's own widths differ for some of these";
}

TEST_F(ReportFace, SubsetHoldsOnlyTheGlyphsAsked) {
    const std::set<uint16_t> glyphs = {face_->Glyph(u'L'), face_->Glyph(u'跨'),
                                       face_->Glyph(u'数')};
    fonts::FontPart cff = face_->Cff();
    const auto subset = fonts::SubsetCidCff(cff, glyphs);
    ASSERT_TRUE(subset);
    EXPECT_EQ(subset->substr(0, 4), std::string("\x01\x00\x04\x04", 4));
    EXPECT_LT(subset->size(), 20000u) << "of a font of " << face_->cffLength << " bytes";
    const auto more = fonts::SubsetCidCff(cff, {face_->Glyph(u'L')});
    ASSERT_TRUE(more);
    EXPECT_LT(more->size(), subset->size());
}

TEST_F(ReportFace, DamagedCffIsRefused) {
    fonts::FontPart part = face_->Cff();
    const std::string cff = part.Read(0, part.Size());
    const std::set<uint16_t> glyphs = {face_->Glyph(u'跨')};
    for (size_t length : {size_t{0}, size_t{3}, size_t{40}, size_t{1000}, cff.size() / 2}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(fonts::SubsetCidCff(std::string_view(cff).substr(0, length), glyphs));
    }
    // Bytes overwritten all over the charstrings and dictionaries: refused or
    // cut, but always within the data.
    std::string damaged = cff;
    for (size_t i = 7; i < damaged.size(); i += 997) damaged[i] = static_cast<char>(0xFF);
    (void)fonts::SubsetCidCff(damaged, glyphs);
}

TEST_F(ReportFace, UnreadableFilesGiveNoFace) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("embedded_font_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    const fs::path truncated = dir / "truncated.ttc";
    std::ofstream(truncated, std::ios::binary) << face_->source->Read(0, 4096);
    const fs::path empty = dir / "empty.ttc";
    std::ofstream(empty, std::ios::binary).flush();
    const struct {
        const char* name;
        std::string path;
        std::string face;
    } cases[] = {
        {"missing file", (dir / "none.ttc").string(), face_->postScriptName},
        {"empty file", empty.string(), face_->postScriptName},
        {"file cut short", truncated.string(), face_->postScriptName},
        {"a directory", dir.string(), face_->postScriptName},
        {"face not in the collection", CWR_PDF_FONT_FILE, "NoSuchFace-Regular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fonts::ReadOpenTypeFace(c.path, c.face));
    }
    fs::remove_all(dir);
}

// A folder of files laid out as an installed tree or a build tree, each font a
// link to (or copy of) the collection the report face comes from.
class FontPlaces : public ReportFace {
  protected:
    void SetUp() override {
        ReportFace::SetUp();
        if (IsSkipped()) return;
        root_ =
            fs::temp_directory_path() /
            ("font_places_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Font(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::error_code error;
        fs::create_symlink(face_->path, file, error);
        if (error) fs::copy_file(face_->path, file);
        return file;
    }
    fs::path Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path root_;
};

TEST_F(FontPlaces, TheFontBesideTheProgramComesFirst) {
    const fs::path installed = root_ / "installed";
    const fs::path fonts = installed / "share" / "cwr-bridge" / "fonts";
    const fs::path beside = Font(fonts / "NotoSansCJK-Regular.ttc");
    Write(fonts / "NotoSansCJK-Regular.ttc.copyright.txt", "SIL Open Font License");
    const fs::path build = root_ / "build";
    const fs::path inBuild = Font(build / "share" / "cwr-bridge" / "fonts" / "a.otc");
    // A damaged file and a file of no font before the good one: passed over.
    const fs::path damaged = root_ / "damaged";
    const fs::path damagedFonts = damaged / "share" / "cwr-bridge" / "fonts";
    Write(damagedFonts / "a.ttc", face_->source->Read(0, 4096));
    Write(damagedFonts / "b.otf", "no font");
    const fs::path good = Font(damagedFonts / "c.TTC");
    const fs::path chosen = Font(root_ / "elsewhere" / "chosen.ttc");
    const fs::path nothing = root_ / "nothing";
    fs::create_directories(nothing / "bin");
    const std::string none = (root_ / "none.ttc").string();

    const struct {
        const char* name;
        fs::path programFolder;
        std::string chosen;  // CWR_PDF_FONT, empty when unset
        fs::path expected;   // empty: nothing from root_
    } cases[] = {
        {"installed tree: share/ above bin/", installed / "bin", "", beside},
        {"build tree: share/ beside the program", build, "", inBuild},
        {"damaged files skipped", damaged / "bin", "", good},
        {"the chosen file before the program's", installed / "bin", chosen.string(), chosen},
        {"a chosen file that is missing: no other", installed / "bin", none, ""},
        {"no font beside the program", nothing / "bin", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = pdf::FindReportFace(c.programFolder, c.chosen.c_str());
        if (c.expected.empty()) {
            // The system's copy at most, never a file under the test's folder.
            if (face) {
                EXPECT_NE(face->path.string().rfind(root_.string(), 0), 0u) << face->path;
            }
            if (!c.chosen.empty()) {
                EXPECT_FALSE(face);
            }
            continue;
        }
        ASSERT_TRUE(face);
        EXPECT_TRUE(fs::equivalent(face->path, c.expected)) << face->path;
        EXPECT_EQ(face->postScriptName, face_->postScriptName);
        EXPECT_EQ(face->Glyph(u'跨'), face_->Glyph(u'跨'));
    }
}

}  // namespace
}  // namespace cwr
