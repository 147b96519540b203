/*
 * Checks how the player's progress is written to and read from a single file in the data folder.
 * The fixture gives each test fresh folders, so a test starts with no progress file and puts one
 * there itself, either through SavePlayer or as raw bytes that bypass the writer. Loading then
 * yields a record, or nothing plus whatever the log capture recorded, and that capture has to
 * exist before the call it observes. Saves are broken off through the step hook of AtomicFile or
 * by a real limit on file size, and the file is read again afterwards.
 */
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/PlayerDataStream.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

using test::Bytes;

// Copies the bytes instead of casting the pointer, which would break the aliasing rules. Comparing
// the bits tells -0.0f from 0.0f and lets a NaN equal itself, neither of which == on floats does.
uint32_t bitsOf(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    return bits;
}

float fromBits(uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Stands in for the van: anything with a Level and a yellowFlag can be saved.
struct FakeVan {
    float speed = 12.0f;
    int Level = 6;
    float yellowFlag = 41.5f;
};

// GoogleTest builds a new fixture for each test, so scope_ redirects the folders before the test
// body runs and no progress carries over from one test to the next.
class SaveSystemTest : public ::testing::Test {
protected:
    // The hook is static and outlives the fixture. An ASSERT that ends a test early would
    // otherwise leave it in force for the saves of later tests.
    void TearDown() override { AtomicFile::setStepHook(nullptr); }

    std::string path() const { return SaveSystem::progressPath(); }
    // Rewrites the file in place, with none of the temporary file and rename steps of a real save.
    // The stream is flushed and closed on return, so a load that follows sees all the bytes.
    void writeFile(const Bytes& bytes) const {
        std::ofstream out(path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Reads through the stream buffer so that no byte is skipped as whitespace. A file that cannot
    // be opened gives an empty result.
    Bytes fileBytes() const {
        std::ifstream in(path(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    ScopedAppFolders scope_;
};

TEST_F(SaveSystemTest, ProgressFileSitsInTheDataFolder) {
    EXPECT_EQ(SaveSystem::progressPath(), scope_.dataPath() + "/player.data");
}

TEST_F(SaveSystemTest, MissingFileLogsItsFullPath) {
    LogCapture cap;
    EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
    EXPECT_EQ(cap.count(LogLevel::Error, "Save file not found in " + scope_.dataPath() + "/player.data"), 1);
    EXPECT_EQ(cap.entries().size(), 1u);
}

TEST_F(SaveSystemTest, SaveWritesTheRecordStreamAndReplacesALongerFile) {
    // A library name of 300 characters makes the old file longer than the new one, so a save that
    // overwrote without shortening would leave old bytes at the end and fail the size check.
    writeFile(PlayerDataStream::encode(PlayerData(1, 2.0f), std::string(300, 'x')));
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, 125.0f)));
    const Bytes bytes = fileBytes();
    const std::size_t n = PlayerDataStream::libraryName().size();
    // The fixed 77 bytes are 17 of header, 6 before the library name (record byte, four bytes of
    // id, one length byte) and 54 from the class record to the message end. One length byte is
    // enough only while the name is shorter than 128 characters.
    ASSERT_EQ(bytes.size(), 77 + n);
    EXPECT_EQ(bytes, PlayerDataStream::encode(PlayerData(3, 125.0f)));
    // The two values start 45 bytes into the class record, both little-endian: Level 3 as 03 00 00
    // 00, then 125.0f, whose bits are 0x42FA0000, as 00 00 FA 42.
    EXPECT_EQ(Bytes(bytes.begin() + 23 + n + 45, bytes.begin() + 23 + n + 53),
              (Bytes{0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFA, 0x42}));
    EXPECT_EQ(bytes.back(), 0x0B);
    // The progress file and the backup of the one before: the temporary file became the first.
    EXPECT_EQ(std::distance(fs::directory_iterator(scope_.dataPath()), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::exists(SaveSystem::backupPath()));
}

TEST_F(SaveSystemTest, RoundTripIsBitForBit) {
    // The values sit at the edges of both types. 16777217 is 2^24 + 1, which a float cannot hold,
    // so the literal is already 16777216 before it is saved; the test asks for the same bits back,
    // not for the decimal number.
    const PlayerData records[] = {
        {0, 0.0f},
        {1, 0.1f},
        {-5, -2.75f},
        {std::numeric_limits<int32_t>::max(), 16777217.0f},
        {std::numeric_limits<int32_t>::min(), -0.0f},
        {17, std::numeric_limits<float>::denorm_min()},
        {2, std::numeric_limits<float>::infinity()},
        {9, fromBits(0x7FC01234u)},  // a NaN with a payload
    };
    for (const PlayerData& record : records) {
        SCOPED_TRACE(std::to_string(record.Level) + " / " + std::to_string(record.yellowFlag));
        ASSERT_TRUE(SaveSystem::SavePlayer(record));
        const auto loaded = SaveSystem::LoadPlayer();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Level, record.Level);
        EXPECT_EQ(bitsOf(loaded->yellowFlag), bitsOf(record.yellowFlag));
    }
}

TEST_F(SaveSystemTest, SavesAnythingWithLevelAndFlags) {
    // The extra speed member must not get in the way, since the save needs just Level and
    // yellowFlag.
    FakeVan van;
    ASSERT_TRUE(SaveSystem::SavePlayer(van));
    const auto loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Level, 6);
    EXPECT_EQ(loaded->yellowFlag, 41.5f);
}

// Every kind of damage is logged as an error naming the file, and gives no record.
TEST_F(SaveSystemTest, DamagedFilesGiveNoRecordAndAnError) {
    const Bytes good = PlayerDataStream::encode(PlayerData(3, 125.0f));
    // Offset of the class record. From here the class name length is at +5, the member count at
    // +16, the two binary types at +37 and +38, the two primitive types at +39 and +40, the
    // library id at +41, the values at +45 and the message end at +53.
    const std::size_t b = 23 + PlayerDataStream::libraryName().size();
    // Overwrites bytes in a copy of the good stream and keeps its length, so each case has one
    // defect. The patch has to fit inside the stream, as std::copy does not grow the vector.
    auto patched = [&](std::size_t at, Bytes with) {
        Bytes bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    using test::buildStream;
    using test::int32Member;
    using test::singleMember;
    struct Case {
        std::string name;
        Bytes bytes;
    };
    // Lengths are stored seven bits at a time, low bits first, so C8 01 means 72 + 128 = 200, more
    // than the rest of the file. In the case beyond Int32 the eight little-endian bytes have their
    // 1 in the fifth place, which makes 2^32.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a header", patched(0, {0x01})},
        {"version 2.0", patched(9, {0x02})},
        {"unknown record instead of the library", patched(17, {0x0D})},
        {"string record instead of the class", patched(b, {0x06})},
        {"message end instead of the class", patched(b, {0x0B})},
        {"wrong message end", patched(b + 53, {0x0C})},
        {"absurd library name length", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"library name longer than the file", patched(22, {0xC8, 0x01})},
        {"class name longer than the file", patched(b + 5, {0x7F})},
        {"negative member count", patched(b + 16, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge member count", patched(b + 16, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"unknown primitive type 0", patched(b + 39, {0x00})},
        {"unknown primitive type 17", patched(b + 40, {0x11})},
        {"unknown primitive type 200", patched(b + 39, {0xC8})},
        {"Level of a string type", buildStream("PlayerData", {{"Level", 1, {}, {}}, singleMember("yellowFlag", 1.0f)})},
        {"unknown binary type", patched(b + 38, {0x09})},
        {"undeclared library", patched(b + 41, {0x07})},
        {"root is not the first object", patched(1, {0x05})},
        {"no Level member", buildStream("PlayerData", {singleMember("yellowFlag", 1.0f)})},
        {"member names differ in case",
         buildStream("PlayerData", {int32Member("level", 1), singleMember("yellowFlag", 1)})},
        {"Level twice", buildStream("PlayerData", {int32Member("Level", 1), int32Member("Level", 2),
                                                   singleMember("yellowFlag", 1.0f)})},
        {"Level that holds no number",
         buildStream("PlayerData", {{"Level", 0, {0x01}, {1}}, singleMember("yellowFlag", 1)})},
        {"Level beyond Int32",
         buildStream("PlayerData", {{"Level", 0, {0x09}, {0, 0, 0, 0, 1, 0, 0, 0}}, singleMember("yellowFlag", 1.0f)})},
        {"Level NaN", buildStream("PlayerData", {singleMember("Level", std::numeric_limits<float>::quiet_NaN()),
                                                 singleMember("yellowFlag", 1)})},
    };
    // Covers each proper prefix. Length 0 is the "empty" case above, and the longest cut, one byte
    // short, loses just the message end.
    for (std::size_t length = 1; length < good.size(); ++length)
        cases.push_back({"cut to " + std::to_string(length) + " bytes",
                         Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        LogCapture cap;
        EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
        const auto errors = cap.messages(LogLevel::Error);
        // An ASSERT, because the checks below index errors[0]. Exactly one message is wanted, so a
        // reader that reported the same damage at several levels would fail.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
        EXPECT_EQ(fileBytes(), c.bytes);  // a load never changes the file
    }
}

TEST_F(SaveSystemTest, OtherRootClassGivesNoRecordSilently) {
    // These streams are well formed as far as the class name, which alone decides that they are
    // not progress. The second differs from PlayerData in case only, and the third carries no
    // member values, so it must be turned away without a need for them.
    const Bytes others[] = {
        test::buildStream("Settings", {test::int32Member("Level", 3), test::singleMember("yellowFlag", 1.0f)}),
        test::buildStream("playerdata", {test::int32Member("Level", 3), test::singleMember("yellowFlag", 1.0f)}),
        test::buildStream("Inventory",
                          {{"owner", 1, {}, {}}, {"items", 4, {5, 'I', 't', 'e', 'm', 's', 2, 0, 0, 0}, {}}}),
    };
    for (const Bytes& bytes : others) {
        writeFile(bytes);
        LogCapture cap;
        EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
        EXPECT_TRUE(cap.entries().empty());
    }
}

TEST_F(SaveSystemTest, StrayBytesAfterTheRecordAreIgnoredWithAWarning) {
    Bytes bytes = PlayerDataStream::encode(PlayerData(4, 9.0f));
    bytes.insert(bytes.end(), {0xDE, 0xAD});
    writeFile(bytes);
    LogCapture cap;
    const auto loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Level, 4);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "2 stray bytes"));
    EXPECT_TRUE(cap.messages(LogLevel::Error).empty());
}

// A load gives the record it read before only while the file is untouched: a rewrite in place to
// the same size, a damaged rewrite and a removal are all seen by the next load (and a removal by
// the next question whether there is progress at all).
TEST_F(SaveSystemTest, LoadSeesEveryChangeToTheFile) {
    EXPECT_FALSE(SaveSystem::hasProgress());
    writeFile(PlayerDataStream::encode(PlayerData(3, 7.0f)));
    // The second pass loads an untouched file, where a remembered record may be returned; it has
    // to match the first.
    for (int i = 0; i < 2; ++i) {
        const auto loaded = SaveSystem::LoadPlayer();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Level, 3);
    }
    // Level always takes four bytes, so this file is as long as the last one and a check of the
    // size alone would return the stale Level 3.
    writeFile(PlayerDataStream::encode(PlayerData(4, 7.0f)));
    const auto rewritten = SaveSystem::LoadPlayer();
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_EQ(rewritten->Level, 4);

    Bytes damaged = PlayerDataStream::encode(PlayerData(5, 7.0f));
    damaged[0] = 0x01;  // no longer a header
    writeFile(damaged);
    {
        LogCapture cap;
        EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
        EXPECT_TRUE(cap.contains(LogLevel::Error, "is damaged"));
    }
    writeFile(PlayerDataStream::encode(PlayerData(6, 7.0f)));
    ASSERT_TRUE(SaveSystem::LoadPlayer().has_value());
    EXPECT_TRUE(SaveSystem::hasProgress());
    fs::remove(path());
    EXPECT_FALSE(SaveSystem::hasProgress());
    LogCapture cap;
    EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
    EXPECT_EQ(cap.count(LogLevel::Error, "Save file not found in " + path()), 1);
}

// Whatever step a save is stopped at, the file loads as the previous record or the new one.
TEST_F(SaveSystemTest, InterruptedSaveLoadsAsOldOrNewRecord) {
    using Step = AtomicFile::Step;
    using Action = AtomicFile::HookAction;
    const Step steps[] = {Step::CreatedTemp, Step::WrotePart, Step::WroteAll,    Step::SyncedFile,
                          Step::ClosedTemp,  Step::Renamed,   Step::SyncedFolder};
    for (Action action : {Action::Crash, Action::Fail}) {
        for (Step stopAt : steps) {
            SCOPED_TRACE(std::string(action == Action::Crash ? "crash after " : "failure after ") +
                         AtomicFile::stepName(stopAt));
            // Puts the old record back before the hook is set, so that each step starts from Level
            // 1 whatever the previous round left.
            ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, 10.0f)));
            AtomicFile::setStepHook([&](Step step) { return step == stopAt ? action : Action::Continue; });
            LogCapture cap;
            const bool saved = SaveSystem::SavePlayer(PlayerData(2, 20.0f));
            // Cleared before the load and before the next round's first save, which must run
            // undisturbed.
            AtomicFile::setStepHook(nullptr);
            // The result itself is not asserted, because it depends on the action as well as the
            // step: after the rename, AtomicFile reports a crash as false but a failure as true.
            if (!saved) {
                EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not save the progress to " + path()));
            }

            const auto loaded = SaveSystem::LoadPlayer();
            ASSERT_TRUE(loaded.has_value());
            // The hook is asked after a step is done, so at Renamed the new file is already in
            // place.
            const bool isNew = stopAt == Step::Renamed || stopAt == Step::SyncedFolder;
            EXPECT_EQ(loaded->Level, isNew ? 2 : 1);
            EXPECT_EQ(loaded->yellowFlag, isNew ? 20.0f : 10.0f);
        }
    }
}

// A real write failure (the file size limit stands in for a full device, and binds root too).
TEST_F(SaveSystemTest, SaveThatCannotBeWrittenKeepsTheOldFile) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(5, 50.0f)));
    const Bytes before = fileBytes();

    // Must come before the limit is lowered. By default SIGXFSZ ends the process; when it is
    // ignored, the oversized write fails with an error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit tiny = oldLimit;
    // 16 bytes is less than the stream header alone. Only the soft limit changes, so the process
    // may raise it again without privileges.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    LogCapture cap;
    const bool saved = SaveSystem::SavePlayer(PlayerData(6, 60.0f));
    // Restored before the checks, so that writes to other files, such as a test report, are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not save the progress to " + path()));
    EXPECT_EQ(fileBytes(), before);
    // A partial file left by the failed save would add to the two entries expected.
    EXPECT_EQ(std::distance(fs::directory_iterator(scope_.dataPath()), fs::directory_iterator()), 2);

    // A folder that cannot hold the file at all.
    fs::remove(path());
    fs::create_directory(path());
    // The earlier failure logged the same text, which would otherwise satisfy the check below.
    cap.clear();
    EXPECT_FALSE(SaveSystem::SavePlayer(PlayerData(7, 70.0f)));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not save the progress to " + path()));
    EXPECT_TRUE(fs::is_directory(path()));
}

}  // namespace
}  // namespace vt
