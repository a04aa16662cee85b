#include "interaction/io/json_lines.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

namespace cwr::interaction {
namespace {

// Walks the text and counts the characters the parser has taken.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    const char* p;
    size_t* taken;
    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        ++p;
        ++*taken;
        return *this;
    }
    bool operator==(const CountingIterator& o) const { return p == o.p; }
    bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

}  // namespace

// Records the line of every key and array element as the parser meets it, one
// node per value with its parent's index (never the whole pointer, so the
// memory stays linear in the text), and stops at what no project file holds.
class LineRecorder : public nlohmann::json_sax<nlohmann::json> {
  public:
    LineRecorder(const size_t& taken, JsonLines& lines) : taken_(taken), lines_(lines) {}
    size_t errorAt = 0;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        Frame& f = frames_.back();
        bool existed = false;
        f.child = lines_.Add(f.node, Escape(k), taken_, existed);
        if (existed) return Stop("a key given once (it is given twice)");
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        errorAt = taken_ > 0 ? taken_ - 1 : 0;  // the character the parser stopped at
        // The lexer reads a number beyond a double's range as sound JSON and
        // the parser refuses it: name its key rather than the whole text.
        if (e.id == 406) Stop("a number a double can hold", Pointer(Pending()));
        return false;
    }

  private:
    struct Frame {
        int node;
        bool array;
        int index;
        int child;  // the node of the object's last key
    };
    static std::string Escape(const std::string& k) {
        std::string out;
        for (char c : k) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }
    // The node of the value about to be read (an array element gets its own).
    int Pending() {
        if (frames_.empty()) {
            lines_.nodes_[0].line = lines_.LineAt(taken_);
            return 0;
        }
        Frame& f = frames_.back();
        if (!f.array) return f.child;
        bool existed = false;
        return lines_.Add(f.node, std::to_string(f.index), taken_, existed);
    }
    std::string Pointer(int node) const {
        std::vector<const std::string*> tokens;
        for (int n = node; n > 0; n = lines_.nodes_[size_t(n)].parent)
            tokens.push_back(&lines_.nodes_[size_t(n)].token);
        std::string out;
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) out += "/" + **it;
        return out;
    }
    bool Scalar() {
        Pending();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool Open(bool array) {
        const int node = Pending();
        if (int(frames_.size()) >= kMaxJsonDepth)
            return Stop("no deeper nesting (a project file nests no deeper than " +
                            std::to_string(kMaxJsonDepth) + " levels)",
                        Pointer(node));
        frames_.push_back({node, array, 0, 0});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool Stop(const std::string& expected, std::string key = {}) {
        if (key.empty() && !frames_.empty()) key = Pointer(frames_.back().child);
        lines_.problem_ = {key, lines_.LineAt(taken_ > 0 ? taken_ - 1 : 0), expected};
        return false;
    }

    const size_t& taken_;
    JsonLines& lines_;
    std::vector<Frame> frames_;
};

int JsonLines::Add(int parent, std::string token, size_t offset, bool& existed) {
    const auto [it, added] = children_.emplace(std::make_pair(parent, token), int(nodes_.size()));
    existed = !added;
    if (added) nodes_.push_back({parent, LineAt(offset), std::move(token)});
    return it->second;
}

JsonLines::JsonLines(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') newlines_.push_back(i);
    nodes_.push_back({-1, 1, ""});
    // The parser takes a NUL byte for the end of the text and would accept
    // whatever follows it.
    if (const size_t nul = text.find('\0'); nul != std::string::npos) {
        problem_ = {"", LineAt(nul), "a text without NUL bytes"};
        errorLine_ = problem_.line;
        return;
    }
    size_t taken = 0;
    LineRecorder recorder(taken, *this);
    CountingIterator first{text.data(), &taken}, last{text.data() + text.size(), &taken};
    const bool ok = nlohmann::json::sax_parse(first, last, &recorder);
    if (!ok) errorLine_ = problem_.line > 0 ? problem_.line : LineAt(recorder.errorAt);
}

int JsonLines::LineAt(size_t offset) const {
    return 1 +
           int(std::lower_bound(newlines_.begin(), newlines_.end(), offset) - newlines_.begin());
}

int JsonLines::LineOf(const std::string& pointer) const {
    int node = 0;
    size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/') {
        const size_t end = std::min(pointer.find('/', at + 1), pointer.size());
        const auto it = children_.find({node, pointer.substr(at + 1, end - at - 1)});
        if (it == children_.end()) break;
        node = it->second;
        at = end;
    }
    return nodes_[size_t(node)].line;
}

}  // namespace cwr::interaction
