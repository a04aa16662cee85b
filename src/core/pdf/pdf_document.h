#pragma once
// Writing an A4 document of drawn pages with the report font embedded: the
// one place that decides the fonts, numbers the pages and lays out the file.
#include <functional>
#include <string>
#include <vector>

#include "pdf/embedded_font.h"
#include "pdf/page_canvas.h"

namespace cwr::pdf {

// Draws the document's pages on canvases of the given font (null: the
// viewer's fonts stand in).
using PageDrawing = std::function<std::vector<PageCanvas>(EmbeddedFont* font)>;

// The PDF file's bytes: the pages drawn with a subset of the report font
// embedded, each numbered at its foot; where the report font cannot be read
// or cut, the same pages naming the viewer's Courier and STSong-Light.
std::string RenderDocument(const PageDrawing& draw, const std::string& title);

}  // namespace cwr::pdf
