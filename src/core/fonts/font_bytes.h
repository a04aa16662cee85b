#pragma once
// Big-endian reads from font data with every offset checked: a font file is
// outside input, and a damaged one must fail cleanly, never read past its end.
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace cwr::fonts {

struct FontFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FontBytes {
  public:
    explicit FontBytes(std::string_view data) : data_(data) {}

    size_t Size() const { return data_.size(); }
    uint32_t U8(size_t at) const { return Byte(at); }
    uint32_t U16(size_t at) const { return Byte(at) << 8 | Byte(at + 1); }
    int32_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return U16(at) << 16 | U16(at + 2); }
    // An unsigned number of `size` bytes (1 to 4), as the offsets of a CFF INDEX.
    uint32_t Offset(size_t at, uint32_t size) const {
        uint32_t value = 0;
        for (uint32_t k = 0; k < size; ++k) value = value << 8 | Byte(at + k);
        return value;
    }
    std::string_view Slice(size_t at, size_t length) const {
        if (at > data_.size() || length > data_.size() - at)
            throw FontFormatError("font data ends early");
        return data_.substr(at, length);
    }

  private:
    uint32_t Byte(size_t at) const {
        if (at >= data_.size()) throw FontFormatError("font data ends early");
        return static_cast<unsigned char>(data_[at]);
    }
    std::string_view data_;
};

}  // namespace cwr::fonts
