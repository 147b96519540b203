#pragma once
// The byte forms of replay files: little-endian fixed-size numbers, LEB128 variable-length
// integers (signed ones zigzagged first), floats as their IEEE 754 bits, and texts as a length
// and their UTF-8 bytes. The reader never reads past its end: a short or broken input sets its
// error (with the offset) and every later read gives zeros.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void f32(float v);
    void f64(double v);
    void varint(std::uint64_t v);
    void svarint(std::int64_t v);
    void text(const std::string& s);
    void raw(const std::vector<std::uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
public:
    // Texts longer than this are refused as damage rather than allocated.
    static constexpr std::size_t kMaxText = 4096;

    ByteReader(const std::uint8_t* data, std::size_t size, std::size_t baseOffset = 0)
        : data_(data), size_(size), base_(baseOffset) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    float f32();
    double f64();
    std::uint64_t varint();
    std::int64_t svarint();
    // A varint that must fit an int32.
    std::int32_t int32();
    std::string text();
    // A count of things each at least minBytes long: more than the bytes left can hold is damage.
    std::size_t count(std::size_t minBytes = 1);
    // The next n bytes as a reader of their own (for a section), skipping them here.
    ByteReader sub(std::size_t n);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Marks the input as broken at the current offset (the first reason is kept).
    void fail(const std::string& why);
    std::size_t offset() const { return base_ + pos_; }
    std::size_t left() const { return ok() ? size_ - pos_ : 0; }
    bool atEnd() const { return pos_ >= size_; }

private:
    bool take(std::size_t n);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t base_;
    std::size_t pos_ = 0;
    std::string error_;
};

// CRC-32 (the polynomial of zip and PNG) of a byte range.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size);

}  // namespace vt
