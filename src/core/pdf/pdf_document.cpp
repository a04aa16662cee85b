/*
 * Lays out a whole PDF file: the caller draws the pages, then every page gets a footer and the
 * pages go out as objects with shared font resources. It tries the embedded report font first and
 * falls back to the viewer's fonts when the face is missing or its subset fails.
 */
#include "pdf/pdf_document.h"

#include <optional>

#include "pdf/page_geometry.h"
#include "pdf/pdf_objects.h"
#include "pdf/report_font.h"
#include "pdf/text_columns.h"
#include "pdf/text_layout.h"

namespace cwr::pdf {
namespace {

void NumberPages(std::vector<PageCanvas>& pages) {
    // Numbering runs after all pages are drawn, so every footer can show the total.
    const std::string total = std::to_string(pages.size());
    for (size_t p = 0; p < pages.size(); ++p)
        pages[p].Text(kPageWidth / 2, kFooterBaseline, 9,
                      "第 " + std::to_string(p + 1) + " 页 / 共 " + total + " 页", Align::Center);
}

// The page resources naming the fonts; nothing when the embedded font cannot be made.
std::optional<std::string> AddFonts(PdfObjects& objects, const EmbeddedFont* font) {
    // The embedded font needs a single resource name, while the fallback names a Latin font and a
    // CJK font.
    if (font) {
        const int embedded = font->AddObjects(objects);
        if (embedded == 0) return std::nullopt;
        return std::string("<< /Font << /") + kEmbeddedFont + " " + std::to_string(embedded) +
               " 0 R >> >>";
    }
    const ReportFonts fonts = AddReportFonts(objects);
    return std::string("<< /Font << /") + kLatinFont + " " + std::to_string(fonts.latin) +
           " 0 R /" + kCjkFont + " " + std::to_string(fonts.cjk) + " 0 R >> >>";
}

std::optional<std::string> WriteDocument(const std::vector<PageCanvas>& pages,
                                         const std::string& title, const EmbeddedFont* font) {
    PdfObjects objects;
    // The catalog and page tree are reserved first, so they get numbers 1 and 2. Each page can
    // then name its parent before the tree's body is known.
    const int catalog = objects.Reserve();
    const int pageTree = objects.Reserve();
    // Fonts are added before any page, since only their failure can stop the write.
    const std::optional<std::string> fonts = AddFonts(objects, font);
    if (!fonts) return std::nullopt;
    const std::string& resources = *fonts;
    std::string kids;
    for (const PageCanvas& page : pages) {
        const int content = objects.AddStream("", page.Content());
        // Every page shares one resources string and the fixed A4 media box.
        const int id = objects.Add("<< /Type /Page /Parent " + std::to_string(pageTree) +
                                   " 0 R /MediaBox [0 0 595 842] /Resources " + resources +
                                   " /Contents " + std::to_string(content) + " 0 R >>");
        kids += (kids.empty() ? "" : " ") + std::to_string(id) + " 0 R";
    }
    objects.Set(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                              std::to_string(pages.size()) + " >>");
    objects.Set(catalog, "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");
    const int info =
        objects.Add("<< /Title " + InfoText(PrintableText(title)) + " /Producer (cwr-bridge) >>");
    return objects.Finish(catalog, info);
}

}  // namespace

std::string RenderDocument(const PageDrawing& draw, const std::string& title) {
    const auto write = [&](EmbeddedFont* font) {
        std::vector<PageCanvas> pages = draw(font);
        NumberPages(pages);
        return WriteDocument(pages, title, font);
    };
    // The pages are drawn anew for the fallback, because drawing with the embedded font fills its
    // glyph record and puts its operators into the content.
    if (const std::optional<fonts::OpenTypeFace> face = FindReportFace()) {
        EmbeddedFont font(*face);
        if (std::optional<std::string> pdf = write(&font)) return *pdf;
    }
    // With no embedded font, AddFonts always returns resources, so the result here is always
    // present.
    return *write(nullptr);
}

}  // namespace cwr::pdf
