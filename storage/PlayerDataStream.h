#pragma once
// The progress file's bytes: the binary record stream (MS-NRBF) of one PlayerData object.
//
// The writer always produces the same fixed layout: header, one library record, one class
// record with two primitive members (Level: Int32, yellowFlag: Single), their values and the
// message end - 77 bytes plus the library name.
//
// The reader accepts that layout whatever the library name, and tolerates what the format allows
// for the same object: further library records, members in either order, extra primitive
// members (skipped), and other numeric primitive types for the two members. Anything else is
// damage, reported with the byte offset. Bytes after the message end are not part of the stream;
// the record is still returned and the count of stray bytes is reported so the caller can warn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/PlayerData.h"

namespace vt {

class PlayerDataStream {
public:
    static constexpr const char* ModuleName = "Vantrek.Game";
    static constexpr const char* LibraryNameSuffix = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static std::string libraryName() { return std::string(ModuleName) + LibraryNameSuffix; }

    static std::vector<uint8_t> encode(const PlayerData& data);
    // The same layout with another library name (its length prefix grows past 127 bytes).
    static std::vector<uint8_t> encode(const PlayerData& data, const std::string& libraryName);

    enum class Outcome {
        Record,      // a PlayerData record
        OtherClass,  // a well-formed stream whose root object is of another class
        Damaged,     // not a stream of this kind; reason says where and why
    };
    struct Decoded {
        Outcome outcome = Outcome::Damaged;
        PlayerData data;
        std::string reason;
        std::string className;          // the root class's name, once known
        std::size_t trailingBytes = 0;  // bytes after the message end
    };
    static Decoded decode(const std::vector<uint8_t>& bytes);
};

}  // namespace vt
