/*
 * Random-access font sources: a file read by seeking on demand, bytes already in memory, and a
 * window into another source. Each Read first calls the shared Check against its own Size, so a
 * range past the end throws FontFormatError before any I/O. A FontPart forwards each read to its
 * whole source, shifted by its offset, so parts nested in parts add their offsets together.
 */
#include "fonts/font_source.h"

#include <system_error>

#include "fonts/font_bytes.h"

namespace cwr::fonts {
namespace {

class FontFile : public FontSource {
  public:
    FontFile(std::ifstream in, size_t size) : in_(std::move(in)), size_(size) {}
    size_t Size() const override { return size_; }
    std::string Read(size_t at, size_t length) override {
        Check(at, length);
        std::string data(length, '\0');
        // A failed read leaves the stream's error flags set, and every later seek would then fail.
        // Clearing them first keeps each read independent of the one before it.
        in_.clear();
        if (!in_.seekg(static_cast<std::streamoff>(at)) ||
            !in_.read(data.data(), static_cast<std::streamsize>(length)))
            throw FontFormatError("font file cannot be read");
        return data;
    }

  private:
    std::ifstream in_;
    size_t size_;
};

}  // namespace

void FontSource::Check(size_t at, size_t length) const {
    // Written as two comparisons rather than at + length > Size(), so a huge length cannot wrap
    // around. For example, at 10 with length SIZE_MAX passes the first test and fails the second.
    if (at > Size() || length > Size() - at) throw FontFormatError("font data ends early");
}

std::unique_ptr<FontSource> OpenFontFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0) return nullptr;
    // Unbuffered: the reads are small and scattered, so a buffer would fill
    // with bytes that are never looked at.
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(path, std::ios::binary);
    if (!in) return nullptr;
    return std::make_unique<FontFile>(std::move(in), static_cast<size_t>(size));
}

std::string FontMemory::Read(size_t at, size_t length) {
    Check(at, length);
    return std::string(data_.substr(at, length));
}

FontPart::FontPart(FontSource& whole, size_t offset, size_t length)
    : whole_(whole), offset_(offset), length_(length) {
    // Checked once here against the whole source, so any range that Read accepts against length_
    // also lies inside the whole.
    if (offset > whole.Size() || length > whole.Size() - offset)
        throw FontFormatError("font data ends early");
}

std::string FontPart::Read(size_t at, size_t length) {
    Check(at, length);
    return whole_.Read(offset_ + at, length);
}

}  // namespace cwr::fonts
