/*
 * Builds one page's content stream by appending PDF operators for text, strokes, fills and
 * clipping to content_. Text is shown through the embedded font when one was given, else through
 * the fallback fonts' ShowText.
 */
#include "pdf/page_canvas.h"

#include "pdf/embedded_font.h"
#include "pdf/pdf_objects.h"
#include "pdf/report_font.h"
#include "pdf/text_columns.h"

namespace cwr::pdf {
namespace {

// The op "rg" sets the fill colour, used for text and filled rectangles; "RG" sets the stroke
// colour.
std::string Color(Rgb c, const char* op) {
    return Num(c.r) + " " + Num(c.g) + " " + Num(c.b) + " " + op + "\n";
}

std::string Pt(Point p) {
    return Num(p.x) + " " + Num(p.y);
}

}  // namespace

void PageCanvas::Text(double x, double y, double size, const std::string& utf8, Align align,
                      Rgb color) {
    Text(x, y, size, PrintableText(utf8), align, color);
}

void PageCanvas::Text(double x, double y, double size, const std::u16string& text, Align align,
                      Rgb color) {
    // The width serves only for alignment. For example, text 40 wide, centred at x = 100, starts
    // at 80.
    const double width = TextWidth(text, size);
    if (align == Align::Center) x -= width / 2;
    if (align == Align::Right) x -= width;
    content_ += "BT\n" + Color(color, "rg") + "1 0 0 1 " + Num(x) + " " + Num(y) + " Tm\n" +
                Show(text, size) + "ET\n";
}

void PageCanvas::UpwardText(double x, double y, double size, const std::string& utf8) {
    const std::u16string text = PrintableText(utf8);
    const double half = TextWidth(text, size) / 2;
    // The matrix 0 1 -1 0 turns the text a quarter turn anticlockwise. Starting half the width
    // below y centres it, and it is always black.
    content_ += "BT\n0 0 0 rg\n0 1 -1 0 " + Num(x) + " " + Num(y - half) + " Tm\n" +
                Show(text, size) + "ET\n";
}

std::string PageCanvas::Show(const std::u16string& text, double size) {
    return font_ ? font_->Show(text, size) : ShowText(text, size);
}

// Line width and colour stay set for the rest of the page; each stroke sets its own again.
void PageCanvas::StrokeSetup(double width, Rgb color) {
    content_ += Num(width) + " w\n" + Color(color, "RG");
}

void PageCanvas::Line(Point from, Point to, double width, Rgb color) {
    Polyline({from, to}, width, color);
}

void PageCanvas::Polyline(const std::vector<Point>& points, double width, Rgb color, bool dashed) {
    // With fewer than two points, nothing is drawn and no state changes.
    if (points.size() < 2) return;
    StrokeSetup(width, color);
    if (dashed) content_ += "[4 3] 0 d\n";
    content_ += Pt(points.front()) + " m\n";
    for (size_t i = 1; i < points.size(); ++i) content_ += Pt(points[i]) + " l\n";
    content_ += "S\n";
    // The dash is reset to solid so that later strokes are not dashed.
    if (dashed) content_ += "[] 0 d\n";
}

void PageCanvas::Rectangle(double x, double y, double w, double h, double width, Rgb color) {
    StrokeSetup(width, color);
    content_ += Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re S\n";
}

void PageCanvas::FilledRectangle(double x, double y, double w, double h, Rgb color) {
    content_ +=
        Color(color, "rg") + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re f\n";
}

void PageCanvas::BeginClip(double x, double y, double w, double h) {
    // q saves the graphics state and "W n" clips without painting. EndClip's Q restores the state,
    // so the two calls must pair and nest.
    content_ += "q\n" + Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re W n\n";
}

void PageCanvas::EndClip() {
    content_ += "Q\n";
}

}  // namespace cwr::pdf
