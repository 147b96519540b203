/*
 * Checks both directions of the codec between PlayerData and the bytes of a progress file. The
 * encoder is first pinned byte by byte; after that its output serves as input for the decoder,
 * with library names of many lengths. Streams built by hand then cover forms that the encoder does
 * not write, and one spoiled byte shows how damage is reported. The library name has no fixed
 * length, so offsets behind it are counted from 23 plus its size.
 */
#include "storage/PlayerDataStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StreamBytes.h"

namespace vt {
namespace {

using test::Bytes;
using Outcome = PlayerDataStream::Outcome;

TEST(PlayerDataStream, WritesTheExactLayout) {
    const std::string library = "Vantrek.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    ASSERT_EQ(PlayerDataStream::libraryName(), library);
    const std::size_t n = library.size();
    // The class record starts here: 17 header bytes, 5 bytes that open the library record and 1
    // length byte make 23, and then the name follows. With this name of 67 characters, `b` is 90.
    const std::size_t b = 23 + n;
    const Bytes bytes = PlayerDataStream::encode(PlayerData(3, 125.0f));

    // 23 bytes before the name and 54 behind it make 77, so the whole file has 144 bytes here.
    ASSERT_EQ(bytes.size(), 77 + n);
    const Bytes head = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 22), head);
    // One byte can hold the length only because the name is shorter than 128 characters.
    EXPECT_EQ(bytes[22], n);
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 23 + n), library);

    // Numbers are little-endian: 125.0f is 0x42FA0000 and is stored as 00 00 FA 42. The values
    // stand in the order in which the members were named.
    const Bytes classRecord = {0x05, 0x01, 0x00, 0x00, 0x00,                                   // class record, object 1
                               10,   'P',  'l',  'a',  'y',  'e',  'r',  'D',  'a', 't', 'a',  // class name
                               0x02, 0x00, 0x00, 0x00,                                         // two members
                               5,    'L',  'e',  'v',  'e',  'l',                              //
                               10,   'y',  'e',  'l',  'l',  'o',  'w',  'F',  'l', 'a', 'g',  //
                               0x00, 0x00, 0x08, 0x0B,                          // primitive Int32, Single
                               0x02, 0x00, 0x00, 0x00,                          // library 2
                               0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFA, 0x42,  // 3, 125.0f
                               0x0B};                                           // message end
    EXPECT_EQ(Bytes(bytes.begin() + b, bytes.end()), classRecord);
}

TEST(PlayerDataStream, AcceptsAnyLibraryName) {
    // The length prefix carries 7 bits per byte, and the sizes fall on both sides of its steps:
    // 127 fits in one byte, 145 takes two (0x91 0x01) and 20000 takes three.
    const std::string names[] = {"", "G", std::string(127, 'm'), std::string(128, 'l') + ", Version=9.9.9.9",
                                 std::string(20000, 'x')};
    for (const std::string& name : names) {
        // The trace gives the size, since the longest name would fill the log.
        SCOPED_TRACE(name.size());
        const auto decoded = PlayerDataStream::decode(PlayerDataStream::encode(PlayerData(-7, 0.5f), name));
        ASSERT_EQ(decoded.outcome, Outcome::Record) << decoded.reason;
        EXPECT_EQ(decoded.data.Level, -7);
        EXPECT_EQ(decoded.data.yellowFlag, 0.5f);
    }
}

// What the format allows for the same object: members by name in any order, other numeric types,
// more library records, members of no interest.
TEST(PlayerDataStream, AcceptsOtherEncodingsOfTheSameObject) {
    using test::int32Member;
    using test::singleMember;
    struct Case {
        const char* name;
        Bytes bytes;
        int32_t level;
        float flags;
    };
    // Members written out by hand give the name, the kind 0 for a primitive, the type code and the
    // value bytes. A fraction is cut toward zero for the level, so 12.9 becomes 12. F6 FF is the
    // Int16 -10. The extra "shield" stands between the two members, so its one byte must be
    // stepped over to reach the flags.
    const Case cases[] = {
        {"members swapped",
         test::buildStream("PlayerData", {singleMember("yellowFlag", 2.5f), int32Member("Level", 4)}), 4, 2.5f},
        {"types swapped",
         test::buildStream("PlayerData", {singleMember("Level", 12.9f), int32Member("yellowFlag", -30)}), 12, -30.0f},
        {"Int64 and Double",
         test::buildStream("PlayerData", {{"Level", 0, {0x09}, {5, 0, 0, 0, 0, 0, 0, 0}},
                                          {"yellowFlag", 0, {0x06}, {0, 0, 0, 0, 0, 0, 0x24, 0x40}}}),
         5, 10.0f},
        {"SByte and Int16 below zero",
         test::buildStream("PlayerData", {{"Level", 0, {0x0A}, {0xFE}}, {"yellowFlag", 0, {0x07}, {0xF6, 0xFF}}}), -2,
         -10.0f},
        {"extra library and member",
         test::buildStream("PlayerData",
                           {int32Member("Level", 8), {"shield", 0, {0x01}, {1}}, singleMember("yellowFlag", 1.0f)}, 3),
         8, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = PlayerDataStream::decode(c.bytes);
        ASSERT_EQ(decoded.outcome, Outcome::Record) << decoded.reason;
        EXPECT_EQ(decoded.data.Level, c.level);
        EXPECT_EQ(decoded.data.yellowFlag, c.flags);
        // Nothing may be left over: the decoder has to end exactly at the end of the message.
        EXPECT_EQ(decoded.trailingBytes, 0u);
    }
}

TEST(PlayerDataStream, DamageReasonNamesTheOffset) {
    Bytes bytes = PlayerDataStream::encode(PlayerData(1, 1.0f));
    const std::size_t b = 23 + PlayerDataStream::libraryName().size();
    // In the class record, 37 bytes of ids, names and counts and 2 bytes of member kinds come
    // first, so offset 39 is the type code of Level.
    bytes[b + 39] = 0x04;  // no primitive type has the number 4
    const auto decoded = PlayerDataStream::decode(bytes);
    EXPECT_EQ(decoded.outcome, Outcome::Damaged);
    EXPECT_NE(decoded.reason.find("primitive type 4"), std::string::npos) << decoded.reason;
    // The offset in the reason counts from the start of the file, here 90 + 39 = 129, not from the
    // start of the record.
    EXPECT_NE(decoded.reason.find("byte " + std::to_string(b + 39)), std::string::npos) << decoded.reason;
}

}  // namespace
}  // namespace vt
