#pragma once
// The content of one page: text in the report font and vector lines, in
// points from the lower left corner of the page.
#include <string>
#include <vector>

namespace cwr::pdf {

struct Rgb {
    double r, g, b;  // 0..1
};

struct Point {
    double x, y;
};

enum class Align { Left, Center, Right };

class EmbeddedFont;

class PageCanvas {
  public:
    // Text is set in the embedded font when one is given, else in the
    // viewer's fonts (report_font.h).
    explicit PageCanvas(EmbeddedFont* font = nullptr) : font_(font) {}

    // Text from UTF-8; (x, y) is the baseline point the alignment refers to.
    void Text(double x, double y, double size, const std::string& utf8, Align align = Align::Left,
              Rgb color = {0, 0, 0});
    void Text(double x, double y, double size, const std::u16string& text,
              Align align = Align::Left, Rgb color = {0, 0, 0});
    // Text turned a quarter turn anticlockwise, reading upwards, centred on (x, y).
    void UpwardText(double x, double y, double size, const std::string& utf8);
    void Line(Point from, Point to, double width, Rgb color);
    // A dashed line is drawn in dashes of 4 points with gaps of 3.
    void Polyline(const std::vector<Point>& points, double width, Rgb color, bool dashed = false);
    void Rectangle(double x, double y, double w, double h, double width, Rgb color);
    void FilledRectangle(double x, double y, double w, double h, Rgb color);
    // Everything drawn until EndClip stays inside the rectangle.
    void BeginClip(double x, double y, double w, double h);
    void EndClip();

    const std::string& Content() const { return content_; }

  private:
    void StrokeSetup(double width, Rgb color);
    std::string Show(const std::u16string& text, double size);
    EmbeddedFont* font_;
    std::string content_;
};

}  // namespace cwr::pdf
