#include "interaction/io/json_lines.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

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

// Records the offset of every key and array element as the parser meets it.
class OffsetRecorder : public nlohmann::json_sax<nlohmann::json> {
  public:
    OffsetRecorder(const size_t& taken, std::map<std::string, size_t>& offsets)
        : taken_(taken), offsets_(offsets) {}
    size_t errorAt = 0;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        Value();
        frames_.push_back({Path(), false, 0, {}});
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        frames_.push_back({Path(), true, 0, {}});
        return true;
    }
    bool end_object() override { return Pop(); }
    bool end_array() override { return Pop(); }
    bool key(string_t& k) override {
        frames_.back().key = Escape(k);
        offsets_[frames_.back().path + "/" + frames_.back().key] = taken_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        errorAt = taken_ > 0 ? taken_ - 1 : 0;  // the character the parser stopped at
        return false;
    }

  private:
    struct Frame {
        std::string path;
        bool array;
        int index;
        std::string key;
    };
    static std::string Escape(const std::string& k) {
        std::string out;
        for (char c : k) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return out;
    }
    std::string Path() const {
        if (frames_.empty()) return "";
        const Frame& f = frames_.back();
        return f.path + "/" + (f.array ? std::to_string(f.index) : f.key);
    }
    bool Value() {
        if (frames_.empty()) {
            offsets_[""] = taken_;
        } else if (frames_.back().array) {
            offsets_[Path()] = taken_;
        }
        return true;
    }
    bool Pop() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    // Array index advances after each scalar element too.
    const size_t& taken_;
    std::map<std::string, size_t>& offsets_;
    std::vector<Frame> frames_;

  public:
    void AfterScalar() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
};

// A recorder that moves on to the next array element after every scalar.
class Recorder : public OffsetRecorder {
  public:
    using OffsetRecorder::OffsetRecorder;
    bool null() override { return Scalar(OffsetRecorder::null()); }
    bool boolean(bool b) override { return Scalar(OffsetRecorder::boolean(b)); }
    bool number_integer(number_integer_t v) override {
        return Scalar(OffsetRecorder::number_integer(v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        return Scalar(OffsetRecorder::number_unsigned(v));
    }
    bool number_float(number_float_t v, const string_t& s) override {
        return Scalar(OffsetRecorder::number_float(v, s));
    }
    bool string(string_t& s) override { return Scalar(OffsetRecorder::string(s)); }

  private:
    bool Scalar(bool ok) {
        AfterScalar();
        return ok;
    }
};

}  // namespace

JsonLines::JsonLines(const std::string& text) : text_(text) {
    size_t taken = 0;
    std::map<std::string, size_t> offsets;
    Recorder recorder(taken, offsets);
    CountingIterator first{text.data(), &taken}, last{text.data() + text.size(), &taken};
    const bool ok = nlohmann::json::sax_parse(first, last, &recorder);
    if (!ok) errorLine_ = LineAt(recorder.errorAt);
    for (const auto& [pointer, offset] : offsets) lines_[pointer] = LineAt(offset);
}

int JsonLines::LineAt(size_t offset) const {
    offset = std::min(offset, text_.size());
    return 1 + int(std::count(text_.begin(), text_.begin() + long(offset), '\n'));
}

int JsonLines::LineOf(std::string pointer) const {
    for (;;) {
        const auto it = lines_.find(pointer);
        if (it != lines_.end()) return it->second;
        if (pointer.empty()) return 1;
        pointer.erase(pointer.rfind('/'));
    }
}

}  // namespace cwr::interaction
