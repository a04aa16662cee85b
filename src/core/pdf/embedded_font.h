#pragma once
// The report font embedded in the document: a subset of Noto Sans Mono CJK SC,
// the monospaced CJK font of the screen, holding the glyphs the pages show,
// with their widths and a ToUnicode map so that the text can be copied and
// searched. Latin characters are half as wide as CJK ones in this font, so the
// report's columns line up as on the screen.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "fonts/open_type_face.h"
#include "pdf/pdf_objects.h"

namespace cwr::pdf {

// Resource name of the embedded font in each page's font dictionary.
constexpr const char* kEmbeddedFont = "F3";

class EmbeddedFont {
  public:
    explicit EmbeddedFont(const fonts::OpenTypeFace& face) : face_(face) {}

    // The operators that show the text at the current point in the font size
    // and note its glyphs for the subset. Every column advances by half the
    // size: a glyph the font sets wider or narrower than its columns is moved.
    std::string Show(const std::u16string& text, double size);

    // Adds the subset of the glyphs shown so far, its descriptor, the CID font
    // and the ToUnicode map; returns the font's object number, or 0 when the
    // subset cannot be made (nothing is added then).
    int AddObjects(PdfObjects& objects) const;

  private:
    const fonts::OpenTypeFace& face_;
    std::map<uint16_t, char16_t> shown_;  // glyph -> the character it stands for
};

// Noto Sans Mono CJK SC from the file `chosen` names when it is given (and
// then from nowhere else, so that a wrong name shows instead of passing
// unnoticed), else from the font files installed with the program in
// `programFolder`: in share/cwr-bridge/fonts above it (an installed tree, the
// programs in bin/), then beside it (a build tree); else from the configured
// font file or the usual places of the Noto CJK collection on the system (not
// on Windows). Nothing when none of them holds it.
std::optional<fonts::OpenTypeFace> FindReportFace(const std::filesystem::path& programFolder,
                                                  const char* chosen);
// The same for this program, `chosen` the environment variable CWR_PDF_FONT.
std::optional<fonts::OpenTypeFace> FindReportFace();

}  // namespace cwr::pdf
