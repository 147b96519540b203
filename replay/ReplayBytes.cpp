/*
 * Turns numbers and texts into bytes and back, lowest byte first whatever the machine's own order.
 * Writer and reader methods of the same name are each other's inverse, so values must be read in
 * the order they were written. Every read goes through take, directly or by way of another read,
 * and the first failure sticks, so callers can read a whole record and check ok() once.
 */
#include "replay/ReplayBytes.h"

#include <array>
#include <cstring>

namespace vt {

void ByteWriter::u16(std::uint16_t v) {
    for (int i = 0; i < 2; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::f64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u64(bits);
}

void ByteWriter::varint(std::uint64_t v) {
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
    // 0x02.
    while (v >= 0x80) {
        u8(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    u8(static_cast<std::uint8_t>(v));
}

void ByteWriter::svarint(std::int64_t v) {
    // Zigzag: small magnitudes of either sign take few bytes.
    const auto u = static_cast<std::uint64_t>(v);
    // 0, -1, 1, -2 become 0, 1, 2, 3.
    varint((u << 1) ^ (v < 0 ? ~std::uint64_t{0} : 0));
}

void ByteWriter::text(const std::string& s) {
    varint(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

// ---- reading ----

void ByteReader::fail(const std::string& why) {
    if (error_.empty()) error_ = why + " at byte " + std::to_string(offset());
}

bool ByteReader::take(std::size_t n) {
    if (!ok()) return false;
    // Compared by subtraction, as pos_ never passes size_ while pos_ + n could overflow.
    if (n > size_ - pos_) {
        fail("the file ends early");
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
}

std::uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

std::uint64_t ByteReader::u64() {
    if (!take(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
}

float ByteReader::f32() {
    const std::uint32_t bits = u32();
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double ByteReader::f64() {
    const std::uint64_t bits = u64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::uint64_t ByteReader::varint() {
    std::uint64_t v = 0;
    // Ten bytes at most, the last at shift 63; a tenth byte that still asks for more is damage.
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = u8();
        if (!ok()) return 0;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    fail("a number runs on too long");
    return 0;
}

std::int64_t ByteReader::svarint() {
    const std::uint64_t u = varint();
    // Undoes the zigzag: the low bit becomes all ones or all zeros. For 3 that is 1 ^ all ones,
    // which is -2.
    return static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
}

std::int32_t ByteReader::int32() {
    const std::int64_t v = svarint();
    if (v < INT32_MIN || v > INT32_MAX) {
        fail("a number is out of range");
        return 0;
    }
    return static_cast<std::int32_t>(v);
}

std::string ByteReader::text() {
    const std::uint64_t n = varint();
    if (n > kMaxText) {
        fail("a text is too long");
        return {};
    }
    if (!take(static_cast<std::size_t>(n))) return {};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
}

std::size_t ByteReader::count(std::size_t minBytes) {
    const std::uint64_t n = varint();
    if (!ok()) return 0;
    // Dividing avoids the overflow that n * minBytes could have. With 100 bytes left and 29 a
    // thing, at most 3 pass. A minBytes of 0 skips the check, so the caller must then bound the
    // count itself.
    if (minBytes > 0 && n > left() / minBytes) {
        fail("a count is larger than the file can hold");
        return 0;
    }
    return static_cast<std::size_t>(n);
}

ByteReader ByteReader::sub(std::size_t n) {
    // The error stays on this reader; the empty one handed back starts without any.
    if (!take(n)) return ByteReader(nullptr, 0, offset());
    ByteReader r(data_ + pos_, n, offset());
    pos_ += n;
    return r;
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    // Built at the first call, one entry for each value of a byte, so the loop below takes a byte
    // at a time instead of a bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace vt
