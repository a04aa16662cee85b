#pragma once
// Line numbers of the keys and array elements of a JSON text, by JSON pointer,
// so that a refusal can name the line of the value it refuses.
#include <map>
#include <string>

namespace cwr::interaction {

class JsonLines {
  public:
    // Reads the text once; a text that does not parse gives an empty map.
    explicit JsonLines(const std::string& text);
    // Line (from 1) of the value at pointer, or of its nearest enclosing value.
    int LineOf(std::string pointer) const;
    // Line of a byte offset into the text.
    int LineAt(size_t offset) const;
    // Line where the text stops being JSON (1 when it is sound).
    int ErrorLine() const { return errorLine_; }

  private:
    std::map<std::string, int> lines_;
    std::string text_;
    int errorLine_ = 1;
};

}  // namespace cwr::interaction
