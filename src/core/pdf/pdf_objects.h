#pragma once
// The low-level PDF file: numbered objects written in order, with the
// cross-reference table that gives each object's byte offset.
#include <string>
#include <vector>

namespace cwr::pdf {

class PdfObjects {
  public:
    // A new object number whose body is given later with Set.
    int Reserve();
    void Set(int id, std::string body);
    int Add(std::string body);
    // A stream object: dictionary entries (without /Length) and the raw data.
    int AddStream(const std::string& entries, const std::string& data);

    // The whole file, PDF 1.4: header, objects 1..n, xref table, trailer.
    // Objects reserved but never set are written as null.
    std::string Finish(int catalogId, int infoId) const;

  private:
    std::vector<std::string> bodies_;  // object n at index n-1
};

// A number as PDF writes it: at most `decimals` decimals, no exponent, no
// locale; values beyond +-1e6 are clamped and non-finite values become 0.
std::string Num(double value, int decimals = 2);

// A text string of the document information: hex UTF-16BE with a byte-order mark.
std::string InfoText(const std::u16string& text);

}  // namespace cwr::pdf
