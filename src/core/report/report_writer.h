#pragma once
// Report lines: fixed-width fields padded with blanks, handed one line at a time
// to the report sink of the front end.
#include <string>
#include <vector>

namespace cwr {

// Where report lines go: both report panes in the desktop program, a list of
// lines in the command line. A line carries no terminator; the sink adds CR LF
// where it stores text.
class ReportSink {
  public:
    virtual ~ReportSink() = default;
    virtual void Clear() = 0;
    virtual void AppendLine(const std::string& line) = 0;
};

// A sink that keeps the lines in memory (command line, tests).
class LineReportSink : public ReportSink {
  public:
    void Clear() override { lines_.clear(); }
    void AppendLine(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // The report as the save command writes it: every line ends in CR LF.
    std::string Text() const;

  private:
    std::vector<std::string> lines_;
};

// Number of characters (code points) of a UTF-8 text.
size_t CharCount(const std::string& text);

// The text followed by blanks up to width characters; longer text is not cut.
std::string PadRight(const std::string& text, int width);

// Lines shared by the studies.
extern const std::string kUnitsLine;  // lengths in cm, forces in N
extern const std::string kBlankLine;  // six blanks: a blank line is never empty
extern const std::string kRuleLine;   // 62 hyphens, before each case block and summary
extern const std::string kStarLine;   // 21 blanks and 15 stars, under a case's parameters

}  // namespace cwr
