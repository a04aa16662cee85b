#pragma once
// Random access to font data. A CJK collection is tens of megabytes, of which
// a PDF needs the header, one face's table directory, a few small tables and
// a small part of the outlines: the parts are read from the file when asked
// for instead of the whole file.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace cwr::fonts {

class FontSource {
  public:
    virtual ~FontSource() = default;
    virtual size_t Size() const = 0;
    // The `length` bytes from `at`; FontFormatError when they pass the end of
    // the data or cannot be read.
    virtual std::string Read(size_t at, size_t length) = 0;

  protected:
    // Throws unless [at, at + length) lies inside the data.
    void Check(size_t at, size_t length) const;
};

// A font file on disk; nothing when it is not a regular file that can be opened.
std::unique_ptr<FontSource> OpenFontFile(const std::filesystem::path& path);

// Font data already in memory (which the caller keeps alive).
class FontMemory : public FontSource {
  public:
    explicit FontMemory(std::string_view data) : data_(data) {}
    size_t Size() const override { return data_.size(); }
    std::string Read(size_t at, size_t length) override;

  private:
    std::string_view data_;
};

// A part of other font data (a table of a font file), addressed from its start.
class FontPart : public FontSource {
  public:
    FontPart(FontSource& whole, size_t offset, size_t length);
    size_t Size() const override { return length_; }
    std::string Read(size_t at, size_t length) override;

  private:
    FontSource& whole_;
    size_t offset_;
    size_t length_;
};

}  // namespace cwr::fonts
