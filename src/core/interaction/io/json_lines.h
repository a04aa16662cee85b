#pragma once
// Line numbers of the keys and array elements of a JSON text, by JSON pointer,
// so that a refusal can name the line of the value it refuses. The text is
// read once, in time and memory linear in its size; what no project file
// holds (nesting beyond kMaxJsonDepth levels, a key given twice, a NUL byte, a
// number beyond a double) stops the reading and is kept as the text's problem.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cwr::interaction {

// The deepest nesting of objects and lists a text may have (a project file is
// a few levels deep).
inline constexpr int kMaxJsonDepth = 64;

class JsonLines {
  public:
    // Why the text was refused while it was read: the key (a JSON pointer),
    // its line and what was expected there.
    struct Problem {
        std::string key;
        int line = 0;
        std::string expected;
    };

    // Reads the text once; a text that does not parse keeps what it held
    // before the parser stopped.
    explicit JsonLines(const std::string& text);
    // Line (from 1) of the value at pointer, or of its nearest enclosing value.
    int LineOf(const std::string& pointer) const;
    // Line of a byte offset into the text.
    int LineAt(size_t offset) const;
    // Line where the text stops being JSON (1 when it is sound).
    int ErrorLine() const { return errorLine_; }
    // What the text holds that no project file may, if anything (a text that
    // is merely not JSON has none: the JSON parser names that).
    const Problem* TextProblem() const { return problem_.line > 0 ? &problem_ : nullptr; }

  private:
    // A key or array element: its parent's index, its line, its pointer token.
    struct Node {
        int parent;
        int line;
        std::string token;
    };
    friend class LineRecorder;
    int Add(int parent, std::string token, size_t offset, bool& existed);

    std::vector<size_t> newlines_;  // offsets of the text's line feeds, ascending
    std::vector<Node> nodes_;       // nodes_[0]: the whole text
    std::map<std::pair<int, std::string>, int> children_;
    int errorLine_ = 1;
    Problem problem_;
};

}  // namespace cwr::interaction
