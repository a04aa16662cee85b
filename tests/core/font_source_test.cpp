// Reading a face of the report font's collection in parts: only the header,
// the face's table directory, the small tables and the parts of the outlines
// that a subset needs are read, not the whole collection, and the subset is
// the one cut from the whole outlines in memory. Also: reads past the end of
// the data are refused.
#include "fonts/font_source.h"

#include <gtest/gtest.h>

#include <set>

#include "fonts/cff_subset.h"
#include "fonts/font_bytes.h"
#include "fonts/open_type_face.h"
#include "pdf/embedded_font.h"

namespace cwr::fonts {
namespace {

// Passes reads on to a font file and keeps the ranges asked for.
class RecordingSource : public FontSource {
  public:
    explicit RecordingSource(std::unique_ptr<FontSource> file) : file_(std::move(file)) {}
    size_t Size() const override { return file_->Size(); }
    std::string Read(size_t at, size_t length) override {
        reads.push_back({at, length});
        return file_->Read(at, length);
    }
    // Bytes read that lie in [from, from + length).
    size_t ReadWithin(size_t from, size_t length) const {
        size_t total = 0;
        for (const auto& [at, count] : reads) {
            const size_t begin = std::max(at, from), end = std::min(at + count, from + length);
            if (end > begin) total += end - begin;
        }
        return total;
    }
    std::vector<std::pair<size_t, size_t>> reads;

  private:
    std::unique_ptr<FontSource> file_;
};

TEST(FontSource, AFaceAndItsSubsetReadOnlyTheirParts) {
    const auto found = pdf::FindReportFace();
    if (!found || found->path.empty())
        GTEST_SKIP() << "Noto Sans Mono CJK SC (fonts-noto-cjk) is not installed";
    auto recording = std::make_shared<RecordingSource>(OpenFontFile(found->path));
    const std::optional<OpenTypeFace> face = ReadOpenTypeFace(recording, found->postScriptName);
    ASSERT_TRUE(face);
    // Printable ASCII and a few hundred CJK characters: more than a report shows.
    std::set<uint16_t> glyphs;
    for (char16_t c = u' '; c <= u'~'; ++c) glyphs.insert(face->Glyph(c));
    for (char16_t c = u'\u4E00'; c < u'\u4F00'; ++c) glyphs.insert(face->Glyph(c));
    ASSERT_GT(glyphs.size(), 300u);
    FontPart cff = face->Cff();
    const std::optional<std::string> subset = SubsetCidCff(cff, glyphs);
    ASSERT_TRUE(subset);

    const size_t fileSize = recording->Size();
    const size_t read = recording->ReadWithin(0, fileSize);
    const size_t outlines = recording->ReadWithin(face->cffOffset, face->cffLength);
    EXPECT_LT(read, fileSize / 20) << "of the collection's " << fileSize << " bytes";
    EXPECT_LT(outlines, face->cffLength / 50) << "of the outlines' " << face->cffLength << " bytes";

    // The same subset as from the whole outlines read into memory at once.
    const std::string whole = cff.Read(0, cff.Size());
    EXPECT_EQ(SubsetCidCff(std::string_view(whole), glyphs), subset);
}

TEST(FontSource, ReadsPastTheEndAreRefused) {
    const std::string data = "0123456789";
    FontMemory memory(data);
    FontPart part(memory, 2, 6);
    EXPECT_EQ(part.Read(1, 3), "345");
    EXPECT_EQ(part.Read(6, 0), "");
    const struct { size_t at, length; } pastTheEnd[] = {{0, 7}, {6, 1}, {7, 0}, {1, SIZE_MAX}};
    for (const auto& r : pastTheEnd) {
        SCOPED_TRACE(std::to_string(r.at) + "+" + std::to_string(r.length));
        EXPECT_THROW(part.Read(r.at, r.length), FontFormatError);
    }
    EXPECT_THROW(FontPart(memory, 5, 6), FontFormatError);
    EXPECT_THROW(FontPart(memory, 11, 0), FontFormatError);
    EXPECT_FALSE(OpenFontFile("no/such/font.ttc"));
}

}  // namespace
}  // namespace cwr::fonts
