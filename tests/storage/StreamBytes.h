#pragma once
// Builds progress-file byte streams for tests, including ones our writer never makes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vt::test {

using Bytes = std::vector<uint8_t>;

inline void putInt32(Bytes& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

inline void putString(Bytes& out, const std::string& text) {
    uint32_t n = static_cast<uint32_t>(text.size());
    do {
        uint8_t low = n & 0x7F;
        n >>= 7;
        out.push_back(n ? static_cast<uint8_t>(low | 0x80) : low);
    } while (n);
    out.insert(out.end(), text.begin(), text.end());
}

inline Bytes floatBytes(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    Bytes out;
    putInt32(out, static_cast<int32_t>(bits));
    return out;
}

inline Bytes int32Bytes(int32_t value) {
    Bytes out;
    putInt32(out, value);
    return out;
}

struct StreamMember {
    std::string name;
    uint8_t binaryType;  // 0 = primitive
    Bytes typeInfo;      // the primitive type byte, or a class name for class members
    Bytes value;         // inline value bytes (primitives only)
};

inline StreamMember int32Member(const std::string& name, int32_t v) { return {name, 0, {0x08}, int32Bytes(v)}; }
inline StreamMember singleMember(const std::string& name, float v) { return {name, 0, {0x0B}, floatBytes(v)}; }

// header, the given number of library records (ids 2, 3, ...), a class record with members and
// types in library 2, the inline values and the message end.
inline Bytes buildStream(const std::string& className, const std::vector<StreamMember>& members, int libraries = 1) {
    Bytes out = {0x00};
    putInt32(out, 1);
    putInt32(out, -1);
    putInt32(out, 1);
    putInt32(out, 0);
    for (int i = 0; i < libraries; ++i) {
        out.push_back(0x0C);
        putInt32(out, 2 + i);
        putString(out, "Lib" + std::to_string(i) + ", Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    }
    out.push_back(0x05);
    putInt32(out, 1);
    putString(out, className);
    putInt32(out, static_cast<int32_t>(members.size()));
    for (const auto& m : members) putString(out, m.name);
    for (const auto& m : members) out.push_back(m.binaryType);
    for (const auto& m : members) out.insert(out.end(), m.typeInfo.begin(), m.typeInfo.end());
    putInt32(out, 2);
    for (const auto& m : members) out.insert(out.end(), m.value.begin(), m.value.end());
    out.push_back(0x0B);
    return out;
}

}  // namespace vt::test
