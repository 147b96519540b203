/*
 * Writes and reads the progress record in the .NET binary serialization format. encode lays down
 * one fixed sequence of records; decode walks the same sequence with a Cursor: header, libraries,
 * class record, values, message end. Each reading step starts where the one before stopped and
 * returns false on failure, leaving the reason in the Cursor. decode then sorts the stream into a
 * PlayerData record, another class, or damaged data with that reason.
 */
#include "storage/PlayerDataStream.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>

namespace vt {

namespace {

// Record types of the stream.
constexpr uint8_t kSerializationHeader = 0x00;
// The four class records differ in two ways that readClassRecord works out: the AndTypes pair
// lists its members' types, and the pair without System ends with a library id.
constexpr uint8_t kSystemClassWithMembers = 0x02;
constexpr uint8_t kClassWithMembers = 0x03;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kClassWithMembersAndTypes = 0x05;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kBinaryLibrary = 0x0C;

// Binary types of a member.
constexpr uint8_t kBinaryPrimitive = 0;
// This kind is followed by a class name, and kBinaryClass by a class name and a library id;
// readMemberTypes has to read these past to stay in step.
constexpr uint8_t kBinarySystemClass = 3;
constexpr uint8_t kBinaryClass = 4;
// The highest kind known; readMemberTypes refuses anything above it.
constexpr uint8_t kBinaryPrimitiveArray = 7;

// Primitive types.
enum Primitive : uint8_t {
    // The values are those stored in the stream and must not be renumbered. They skip 4, which
    // knownPrimitive refuses.
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The ids encode writes. decode takes other ids as well, as long as the references within the
// stream agree.
constexpr int32_t kLibraryId = 2;
constexpr int32_t kRootId = 1;
// Far beyond any real record; larger counts can only come from damage.
constexpr int32_t kMaxMembers = 1024;
// A stream may declare 64 libraries; the 65th makes readLibraries fail.
constexpr int kMaxLibraries = 64;

// Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00. The unsigned copy
// gives negative values their two's complement bytes, so -1 becomes FF FF FF FF.
void putInt32(std::vector<uint8_t>& out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// A length of 200 is written as C8 01: the low seven bits are 0x48, marked with 0x80 because 1 is
// left over. The loop tests at its end so that an empty text still writes its one length byte, 00.
// The length counts bytes, not characters.
void putString(std::vector<uint8_t>& out, const std::string& text) {
    uint32_t length = static_cast<uint32_t>(text.size());
    do {  // 7 bits per byte, low bits first, high bit set while more follow
        uint8_t low = length & 0x7F;
        length >>= 7;
        out.push_back(length ? static_cast<uint8_t>(low | 0x80) : low);
    } while (length);
    out.insert(out.end(), text.begin(), text.end());
}

std::string hexByte(uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// A number as a member declared it.
struct Number {
    bool isFloating = false;
    bool isSingle = false;
    float single = 0;  // kept apart so a Single keeps its exact bits
    double floating = 0;
    int64_t integer = 0;
    // When set, integer is left at 0 and means nothing, so toLevel and toFlags test this flag
    // before they use integer.
    bool unsignedHuge = false;  // a UInt64 beyond the int64 range
};

// Reads the stream front to back; the first failure keeps its reason and offset.
class Cursor {
public:
    // Keeps a reference to the bytes, so the vector must outlive the Cursor.
    explicit Cursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    const std::string& error() const { return error_; }

    // Only the first reason is kept, so a later failure cannot hide the cause. Returning false
    // lets a caller report and give up in one statement.
    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = reason;
        return false;
    }
    bool fail(std::size_t at, const std::string& reason) { return fail(reason + " at byte " + std::to_string(at)); }

    // Only checks, and moves nothing. Comparing with what remains, instead of adding count to the
    // position, cannot overflow.
    bool take(std::size_t count, const char* what) {
        if (remaining() < count)
            return fail("cut short: " + std::string(what) + " at byte " + std::to_string(pos_) + " needs " +
                        std::to_string(count) + " bytes, " + std::to_string(remaining()) + " left");
        return true;
    }
    bool byte(uint8_t& out, const char* what) {
        if (!take(1, what)) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool raw(uint8_t* out, std::size_t count, const char* what) {
        if (!take(count, what)) return false;
        std::memcpy(out, bytes_.data() + pos_, count);
        pos_ += count;
        return true;
    }
    bool skip(std::size_t count, const char* what) {
        if (!take(count, what)) return false;
        pos_ += count;
        return true;
    }
    // Puts a little-endian value together from at most 8 bytes, the size of the buffer: 2C 01 with
    // size 2 gives 0x2C + (1 << 8) = 300. On failure out keeps its old value.
    bool uint(uint64_t& out, std::size_t size, const char* what) {
        uint8_t b[8] = {};
        if (!raw(b, size, what)) return false;
        out = 0;
        for (std::size_t i = 0; i < size; ++i) out |= uint64_t(b[i]) << (8 * i);
        return true;
    }
    bool int32(int32_t& out, const char* what) {
        uint64_t v = 0;
        if (!uint(v, 4, what)) return false;
        // Narrowed to 32 unsigned bits first, so that the top bit becomes the sign: FF FF FF FF
        // gives -1.
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }
    // A length-prefixed string: a 7-bit variable-length byte count, then the bytes.
    bool string(std::string& out, const char* what) {
        // Length errors are reported at the start of the string, not at the byte where reading
        // stopped.
        const std::size_t start = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!byte(b, what)) return false;
            // The fifth byte may add only three more bits. Refusing the rest, its continuation bit
            // included, ends the loop after five bytes at most and keeps the length below 2^31.
            if (shift == 28 && (b & 0xF8)) return fail(start, std::string("absurd length of ") + what);
            // The reverse of putString: C8 01 gives 0x48 + (1 << 7) = 200.
            length |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Checked before the copy, so a damaged length neither allocates memory nor reads past the
        // end.
        if (length > remaining())
            return fail(start, std::string("length ") + std::to_string(length) + " of " + what +
                                   " runs past the end of the file");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

bool knownPrimitive(uint8_t type) { return (type >= Boolean && type <= UInt64 && type != 4); }

// Reads one member value of a primitive type; number says whether it is numeric.
bool readPrimitive(Cursor& in, uint8_t type, Number& number, bool& numeric) {
    // Holds for the types in the first switch, each of which returns from its own case. A type
    // that gets past that switch is not a number and is only read past.
    numeric = true;
    uint64_t v = 0;
    switch (type) {
        case Byte:
            if (!in.uint(v, 1, "a Byte value")) return false;
            number.integer = int64_t(v);
            return true;
        case SByte:
            if (!in.uint(v, 1, "an SByte value")) return false;
            // Byte FE is 254, and 254 - 256 gives -2.
            number.integer = int64_t(v) - (v >= 0x80 ? 0x100 : 0);  // two's complement
            return true;
        case Int16:
            if (!in.uint(v, 2, "an Int16 value")) return false;
            number.integer = int16_t(v);
            return true;
        case UInt16:
            if (!in.uint(v, 2, "a UInt16 value")) return false;
            number.integer = int64_t(v);
            return true;
        case Int32:
            if (!in.uint(v, 4, "an Int32 value")) return false;
            number.integer = int32_t(uint32_t(v));
            return true;
        case UInt32:
            if (!in.uint(v, 4, "a UInt32 value")) return false;
            number.integer = int64_t(v);
            return true;
        case Int64:
            if (!in.uint(v, 8, "an Int64 value")) return false;
            number.integer = int64_t(v);
            return true;
        case UInt64:
            if (!in.uint(v, 8, "a UInt64 value")) return false;
            // Such a value does not fit integer, so only the fact that it was too large is kept.
            number.unsignedHuge = v > uint64_t(std::numeric_limits<int64_t>::max());
            number.integer = number.unsignedHuge ? 0 : int64_t(v);
            return true;
        case Single: {
            uint64_t bits = 0;
            if (!in.uint(bits, 4, "a Single value")) return false;
            uint32_t b32 = uint32_t(bits);
            number.isFloating = number.isSingle = true;
            // Copies the bit pattern; a cast would convert the bits as if they were a whole
            // number.
            std::memcpy(&number.single, &b32, 4);
            // Every float fits a double exactly, so toLevel can work from floating for both kinds.
            number.floating = number.single;
            return true;
        }
        case Double: {
            uint64_t bits = 0;
            if (!in.uint(bits, 8, "a Double value")) return false;
            number.isFloating = true;
            std::memcpy(&number.floating, &bits, 8);
            return true;
        }
        default: break;
    }
    numeric = false;
    switch (type) {
        case Boolean: return in.skip(1, "a Boolean value");
        case TimeSpan: return in.skip(8, "a TimeSpan value");
        case DateTime: return in.skip(8, "a DateTime value");
        case Decimal: {
            std::string text;
            // A Decimal is stored as length-prefixed text, so its size is known only by reading
            // it.
            return in.string(text, "a Decimal value");
        }
        case Char: {  // one UTF-8 encoded character
            const std::size_t at = in.position();
            uint8_t lead = 0;
            if (!in.byte(lead, "a Char value")) return false;
            // The lead byte tells how many bytes follow: 41 none, C3 one, E2 two, F0 three. A byte
            // such as 80 cannot start a character and gives 4, the mark for malformed. The
            // following bytes are skipped without a look at their values.
            std::size_t more = lead < 0x80           ? 0
                               : (lead >> 5) == 0x6  ? 1
                               : (lead >> 4) == 0xE  ? 2
                               : (lead >> 3) == 0x1E ? 3
                                                     : 4;
            if (more == 4) return in.fail(at, "malformed Char value");
            return in.skip(more, "a Char value");
        }
        // Member types have already passed knownPrimitive in readMemberTypes, so this catches a
        // type added there but not here.
        default: return in.fail("unknown primitive type " + std::to_string(type));
    }
}

// Fractions are cut towards zero, 2.9 to 2 and -2.9 to -2. False, with out untouched, for NaN,
// infinity and anything outside the int32 range.
bool toLevel(const Number& n, int32_t& out) {
    if (n.unsignedHuge) return false;
    if (n.isFloating) {
        if (!std::isfinite(n.floating)) return false;
        double whole = std::trunc(n.floating);
        // Tested before the cast, because casting a double that does not fit is undefined.
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(whole);
        return true;
    }
    if (n.integer < std::numeric_limits<int32_t>::min() || n.integer > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(n.integer);
    return true;
}

float toFlags(const Number& n) {
    // Returned without a trip through double, so a flag count written by encode comes back bit for
    // bit.
    if (n.isSingle) return n.single;
    if (n.isFloating) return static_cast<float>(n.floating);
    if (n.unsignedHuge) return static_cast<float>(std::numeric_limits<uint64_t>::max());
    return static_cast<float>(n.integer);
}

struct MemberInfo {
    std::string name;
    uint8_t binaryType = kBinaryPrimitive;
    // Set only for primitives and primitive arrays; 0 is not a known primitive type.
    uint8_t primitiveType = 0;
};

// The root object's class record as far as it has been read.
struct ClassRecord {
    // Failures that concern the record as a whole are reported at this offset.
    std::size_t at = 0;  // where the record starts
    bool withTypes = false;
    bool withLibrary = false;
    std::vector<MemberInfo> members;
    bool allPrimitive = false;  // every member an inline primitive (with types only)
};

// The serialization header: record type, root id, header id and version 1.0.
bool readHeader(Cursor& in, int32_t& rootId) {
    uint8_t record = 0;
    // decode has already refused an empty file, so this byte is there.
    in.byte(record, "the first record");
    if (record != kSerializationHeader)
        return in.fail(0, "expected the stream header (record type 0x00), found " + hexByte(record));
    int32_t headerId = 0, major = 0, minor = 0;
    // The header id is read to move past it and is not checked.
    if (!in.int32(rootId, "the root id") || !in.int32(headerId, "the header id") ||
        !in.int32(major, "the major version") || !in.int32(minor, "the minor version"))
        return false;
    // Offset 9 is where the major version starts: one byte of record type, then two ids of four
    // bytes.
    if (major != 1 || minor != 0)
        return in.fail(9, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

// Library records, each with an id of its own, up to the first record of another kind, which is
// left in `record` (read from `recordAt`).
bool readLibraries(Cursor& in, std::set<int32_t>& libraries, uint8_t& record, std::size_t& recordAt) {
    for (;;) {
        // Noted before the byte is read, so that on return it points at the record's type byte
        // although the cursor already stands behind it.
        recordAt = in.position();
        if (!in.byte(record, "the next record")) return false;
        if (record != kBinaryLibrary) return true;
        int32_t libraryId = 0;
        std::string name;
        if (!in.int32(libraryId, "the library id") || !in.string(name, "the library name")) return false;
        // insert reports false for an id that is already in the set.
        if (!libraries.insert(libraryId).second || libraries.size() > kMaxLibraries)
            return in.fail(recordAt, "repeated library id " + std::to_string(libraryId));
    }
}

// Each member's binary type, then what that type carries: a primitive type, a class name, a
// class name and its library.
bool readMemberTypes(Cursor& in, ClassRecord& c) {
    // Starts true, so a class without members counts as all primitive.
    c.allPrimitive = true;
    // Two passes are needed, because the stream lists the binary types of all members first and
    // only then the details, in the same order.
    for (MemberInfo& m : c.members) {
        const std::size_t at = in.position();
        if (!in.byte(m.binaryType, "a member's binary type")) return false;
        if (m.binaryType > kBinaryPrimitiveArray)
            return in.fail(at, "unknown binary type " + std::to_string(m.binaryType) + " of member " + m.name);
        c.allPrimitive = c.allPrimitive && m.binaryType == kBinaryPrimitive;
    }
    for (MemberInfo& m : c.members) {
        const std::size_t at = in.position();
        std::string typeName;
        int32_t libraryId = 0;
        switch (m.binaryType) {
            case kBinaryPrimitive:
            case kBinaryPrimitiveArray:
                if (!in.byte(m.primitiveType, "a member's primitive type")) return false;
                if (!knownPrimitive(m.primitiveType))
                    return in.fail(
                        at, "unknown primitive type " + std::to_string(m.primitiveType) + " of member " + m.name);
                break;
            case kBinarySystemClass:
                if (!in.string(typeName, "a member's class name")) return false;
                break;
            case kBinaryClass:
                // The name and id are read only to reach the next member; this library id is not
                // looked up.
                if (!in.string(typeName, "a member's class name") || !in.int32(libraryId, "a member's library id"))
                    return false;
                break;
            default: break;  // String, Object and the arrays carry no further information
        }
    }
    return true;
}

// The root object's class record (its type already read into `record`): the object id, which must
// be the root's, the class name, the members' names, with types their types, and the library the
// class belongs to, which must have been declared.
bool readClassRecord(Cursor& in, uint8_t record, int32_t rootId, const std::set<int32_t>& libraries,
                     std::string& className, ClassRecord& c) {
    c.withTypes = record == kClassWithMembersAndTypes || record == kSystemClassWithMembersAndTypes;
    c.withLibrary = record == kClassWithMembersAndTypes || record == kClassWithMembers;
    // A message end gets a reason of its own, as it means a stream without any object rather than
    // a strange record.
    if (!c.withTypes && record != kClassWithMembers && record != kSystemClassWithMembers)
        return in.fail(c.at, record == kMessageEnd ? std::string("the stream ends before its root object")
                                                   : "expected a class record, found record type " + hexByte(record));
    int32_t objectId = 0, memberCount = 0;
    if (!in.int32(objectId, "the object id") || !in.string(className, "the class name") ||
        !in.int32(memberCount, "the member count"))
        return false;
    // Only the first object is read, so it has to be the one the header calls the root.
    if (objectId != rootId)
        return in.fail(c.at, "the first object (id " + std::to_string(objectId) + ") is not the root object (id " +
                                 std::to_string(rootId) + ")");
    // Each member name takes at least its length byte, so a count above the bytes left cannot be
    // true. Testing it before the resize keeps a damaged count from allocating. The count was just
    // read, hence the offset four bytes back.
    if (memberCount < 0 || memberCount > kMaxMembers || std::size_t(memberCount) > in.remaining())
        return in.fail(in.position() - 4, "absurd member count " + std::to_string(memberCount));
    c.members.resize(static_cast<std::size_t>(memberCount));
    for (MemberInfo& m : c.members)
        if (!in.string(m.name, "a member name")) return false;
    if (c.withTypes && !readMemberTypes(in, c)) return false;
    // A system class record ends here, without a library id.
    if (!c.withLibrary) return true;
    const std::size_t at = in.position();
    int32_t libraryId = 0;
    if (!in.int32(libraryId, "the class's library id")) return false;
    if (!libraries.count(libraryId))
        return in.fail(
            at, "the class refers to library " + std::to_string(libraryId) + ", which the stream does not declare");
    return true;
}

// The members' values in their order, Level and yellowFlag kept (of a PlayerData: every member a
// primitive, both there once and numeric), the others read past.
bool readValues(Cursor& in, const ClassRecord& c, bool isPlayerData, PlayerData& data) {
    // Both members must turn up, in either order; these also catch a second one of the same name.
    bool haveLevel = false, haveFlags = false;
    for (const MemberInfo& m : c.members) {
        const bool isLevel = isPlayerData && m.name == "Level";
        const bool isFlags = isPlayerData && m.name == "yellowFlag";
        // Covers the other members too: a value that is not an inline primitive could not be read
        // past, and the ones behind it would be lost.
        if (isPlayerData && m.binaryType != kBinaryPrimitive)
            return in.fail(c.at, "member " + m.name + " is not of a primitive type");
        const std::size_t at = in.position();
        Number number;
        bool numeric = false;
        // Every value is read, wanted or not, because values lie back to back with nothing to mark
        // where the next begins.
        if (!readPrimitive(in, m.primitiveType, number, numeric)) return false;
        if (!isLevel && !isFlags) continue;
        if ((isLevel && haveLevel) || (isFlags && haveFlags)) return in.fail(at, "member " + m.name + " appears twice");
        if (!numeric)
            return in.fail(at, "member " + m.name + " has primitive type " + std::to_string(m.primitiveType) +
                                   ", which holds no number");
        if (isLevel) {
            if (!toLevel(number, data.Level)) return in.fail(at, "the value of Level does not fit an Int32");
            haveLevel = true;
        } else {
            data.yellowFlag = toFlags(number);
            haveFlags = true;
        }
    }
    // When both are missing the reason names Level.
    if (isPlayerData && (!haveLevel || !haveFlags))
        return in.fail(c.at, std::string("the record has no member ") + (haveLevel ? "yellowFlag" : "Level"));
    return true;
}

bool readMessageEnd(Cursor& in) {
    const std::size_t endAt = in.position();
    uint8_t record = 0;
    if (!in.byte(record, "the message end")) return false;
    if (record != kMessageEnd) return in.fail(endAt, "expected the message end (0x0B), found " + hexByte(record));
    return true;
}

}  // namespace

// Uses the default library name; the other overload lets the caller choose one.
std::vector<uint8_t> PlayerDataStream::encode(const PlayerData& data) { return encode(data, libraryName()); }

std::vector<uint8_t> PlayerDataStream::encode(const PlayerData& data, const std::string& library) {
    std::vector<uint8_t> out;
    // The fixed parts come to 76 bytes and the name's length prefix takes one more up to 127 bytes
    // of name, so in practice the buffer does not grow.
    out.reserve(80 + library.size());
    out.push_back(kSerializationHeader);
    putInt32(out, kRootId);
    putInt32(out, -1);  // no headers
    putInt32(out, 1);   // major version
    putInt32(out, 0);   // minor version
    out.push_back(kBinaryLibrary);
    putInt32(out, kLibraryId);
    putString(out, library);
    out.push_back(kClassWithMembersAndTypes);
    putInt32(out, kRootId);
    putString(out, "PlayerData");
    // The member count. Names, binary types, primitive types and values below each follow the
    // order Level, yellowFlag; changing one list means changing all four.
    putInt32(out, 2);
    putString(out, "Level");
    putString(out, "yellowFlag");
    out.push_back(kBinaryPrimitive);
    out.push_back(kBinaryPrimitive);
    out.push_back(Int32);
    out.push_back(Single);
    // Closes the class record and must match the id of the library record above, or decode refuses
    // the stream.
    putInt32(out, kLibraryId);
    putInt32(out, data.Level);
    uint32_t flagBits = 0;
    // The float travels as its raw bits, so no digits are lost.
    std::memcpy(&flagBits, &data.yellowFlag, 4);
    putInt32(out, static_cast<int32_t>(flagBits));
    out.push_back(kMessageEnd);
    return out;
}

// Look at outcome before data: a stream that breaks off after Level is Damaged but may already
// have filled that member, and className may be set as well.
PlayerDataStream::Decoded PlayerDataStream::decode(const std::vector<uint8_t>& bytes) {
    Decoded result;
    Cursor in(bytes);
    // Picks up the Cursor's reason, so it has to be called after the failure was recorded.
    auto damaged = [&]() {
        result.outcome = Outcome::Damaged;
        result.reason = in.error();
        return result;
    };
    if (bytes.empty()) {
        in.fail("the file is empty");
        return damaged();
    }
    int32_t rootId = 0;
    std::set<int32_t> libraries;
    uint8_t record = 0;
    ClassRecord c;
    // The order is that of the stream, and || stops at the first step that fails. readLibraries
    // also sets c.at, which readClassRecord uses in its reasons.
    if (!readHeader(in, rootId) || !readLibraries(in, libraries, record, c.at) ||
        !readClassRecord(in, record, rootId, libraries, result.className, c))
        return damaged();
    const bool isPlayerData = result.className == "PlayerData";
    // Another class: its values can be followed only when all of them are inline primitives.
    if (!isPlayerData && !c.allPrimitive) {
        // Also the way out for another class whose record lists no types, since allPrimitive then
        // stays false. Nothing after the class record is read, and trailingBytes is not counted.
        result.outcome = Outcome::OtherClass;
        return result;
    }
    if (!c.withTypes) {
        // Only a PlayerData gets this far without types, and its values cannot be sized without
        // them.
        in.fail(c.at, "the class record declares no member types");
        return damaged();
    }
    // Another class made of primitives is followed to its end too, so if it is cut short it counts
    // as Damaged and not as OtherClass.
    if (!readValues(in, c, isPlayerData, result.data) || !readMessageEnd(in)) return damaged();
    // Bytes after the message end are counted for the caller and do not make the stream damaged.
    result.trailingBytes = in.remaining();
    result.outcome = isPlayerData ? Outcome::Record : Outcome::OtherClass;
    return result;
}

}  // namespace vt
