// What the save system does with damaged, missing and special progress files: nothing a player
// earned is destroyed, and nothing hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/PlayerDataStream.h"
#include "storage/SaveSystem.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

using test::Bytes;

// A file that cannot be opened gives an empty vector, which no comparison with an encoded record
// can match.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes straight to the file, past the save system, so planting a file neither makes a backup nor
// moves anything aside.
void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns full paths of the entries whose name starts with `prefix`; rfind with position 0 can
// match only there. Directory order is unspecified, so callers may rely on the count or on a
// single entry, not on the order.
std::vector<std::string> filesNamed(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(entry.path().string());
    }
    return out;
}

class ProgressRecoveryTest : public ::testing::Test {
protected:
    std::string path() const { return SaveSystem::progressPath(); }
    // A fixture object is made for each test, so each starts with its own scope and no progress
    // from the test before.
    ScopedAppFolders scope_;
};

// A file cut by one byte (level 9, 900 flags) survives the next run's first save, beside the new file.
TEST_F(ProgressRecoveryTest, DamagedFileIsMovedAsideBeforeTheNextSave) {
    // The byte cut off is the end marker of the message. Both values are still in the file, yet it
    // no longer counts as a whole record.
    Bytes cut = PlayerDataStream::encode(PlayerData(9, 900.0f));
    cut.pop_back();
    writeBytes(path(), cut);

    LogCapture cap;
    EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(1, 0.0f)));

    const auto moved = filesNamed(scope_.dataPath(), "player.data.damaged-");
    // The next lines index the first entry, so the test must stop if the count is wrong.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), cut);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "was moved to " + moved[0]));
    EXPECT_EQ(readBytes(path()), PlayerDataStream::encode(PlayerData(1, 0.0f)));
    EXPECT_FALSE(fs::exists(SaveSystem::backupPath()));  // a damaged file is never a backup

    // A second damaged file on the same second gets a name of its own.
    writeBytes(path(), Bytes{0x42});
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(2, 0.0f)));
    EXPECT_EQ(filesNamed(scope_.dataPath(), "player.data.damaged-").size(), 2u);
}

TEST_F(ProgressRecoveryTest, EachSaveKeepsThePreviousRecordAsTheBackup) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, 30.0f)));
    // The first save has no earlier record to keep, so no backup appears.
    EXPECT_FALSE(fs::exists(SaveSystem::backupPath()));
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(4, 40.0f)));
    EXPECT_EQ(readBytes(SaveSystem::backupPath()), PlayerDataStream::encode(PlayerData(3, 30.0f)));
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(5, 50.0f)));
    // The backup is exactly one save behind: after 3, 4 and 5 it holds 4, and record 3 is gone.
    EXPECT_EQ(readBytes(SaveSystem::backupPath()), PlayerDataStream::encode(PlayerData(4, 40.0f)));
    EXPECT_EQ(readBytes(path()), PlayerDataStream::encode(PlayerData(5, 50.0f)));
}

// A save that failed after keeping the backup leaves the backup and the file as one (linked);
// the saves after it still keep the right backup and leave no staging name behind.
TEST_F(ProgressRecoveryTest, AFailedSaveLeavesNoStagingFileBehind) {
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(3, 30.0f)));
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(4, 40.0f)));
    AtomicFile::setStepHook([](AtomicFile::Step step) {
        return step == AtomicFile::Step::WroteAll ? AtomicFile::HookAction::Fail : AtomicFile::HookAction::Continue;
    });
    {
        LogCapture quiet;
        EXPECT_FALSE(SaveSystem::SavePlayer(PlayerData(5, 50.0f)));
    }
    AtomicFile::setStepHook(nullptr);
    for (int level = 6; level <= 7; ++level) ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(level, 10.0f * level)));
    EXPECT_EQ(readBytes(SaveSystem::backupPath()), PlayerDataStream::encode(PlayerData(6, 60.0f)));
    EXPECT_EQ(readBytes(path()), PlayerDataStream::encode(PlayerData(7, 70.0f)));
    EXPECT_EQ(filesNamed(scope_.dataPath(), "player.data.backup.tmp"), std::vector<std::string>{});
}

TEST_F(ProgressRecoveryTest, LoaderFallsBackToASoundBackupWithAWarning) {
    // Two saves leave level 7 in the main file and level 6 in the backup, so the level that is
    // loaded tells which file it came from.
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(6, 60.0f)));
    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(7, 70.0f)));
    struct Case {
        const char* name;
        bool removeMain;
        Bytes main;
        const char* says;
    };
    Bytes cut = PlayerDataStream::encode(PlayerData(7, 70.0f));
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"main cut short", false, cut, "is damaged"},
        {"main missing", true, {}, "Save file not found in "},
    };
    // The backup is not rewritten between the cases. The second one passes only if the load in the
    // first left it untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeMain) fs::remove(path());
        else writeBytes(path(), c.main);
        LogCapture cap;
        const auto loaded = SaveSystem::LoadPlayer();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->Level, 6);
        EXPECT_EQ(loaded->yellowFlag, 60.0f);
        // As long as the backup can be used, the trouble with the main file is a warning and not
        // an error.
        EXPECT_TRUE(cap.messages(LogLevel::Error).empty());
        EXPECT_TRUE(cap.contains(LogLevel::Warning, c.says));
        EXPECT_TRUE(cap.contains(LogLevel::Warning, "using the backup " + SaveSystem::backupPath()));
    }

    // A damaged backup helps no one: the main file's trouble is the error.
    writeBytes(SaveSystem::backupPath(), Bytes{0x00, 0x01});
    // The main file is still missing from the last case, which is why the error speaks of a file
    // not found. The new capture leaves out the warnings logged before.
    LogCapture cap;
    EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Save file not found in " + path()));
}

// A FIFO or a folder at the path is refused at once, by the loader and by a save, and stays as it is.
TEST_F(ProgressRecoveryTest, SpecialFilesAreRefusedWithoutBlocking) {
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    LogCapture cap;
    EXPECT_FALSE(SaveSystem::LoadPlayer().has_value());
    EXPECT_TRUE(cap.contains(LogLevel::Error, path() + " is not a regular file"));
    EXPECT_FALSE(SaveSystem::SavePlayer(PlayerData(2, 2.0f)));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not save the progress to " + path()));
    // The refused save neither replaced the FIFO nor moved it aside as it does with a damaged
    // file.
    EXPECT_EQ(fs::status(path()).type(), fs::file_type::fifo);
}

TEST_F(ProgressRecoveryTest, SaveWritesThroughASymbolicLink) {
    const std::string real = scope_.dataPath() + "/elsewhere/progress.bin";
    // An output stream creates no folders, so the target's folder has to exist before the record
    // is written.
    fs::create_directories(fs::path(real).parent_path());
    writeBytes(real, PlayerDataStream::encode(PlayerData(1, 1.0f)));
    fs::create_symlink(real, path());

    ASSERT_TRUE(SaveSystem::SavePlayer(PlayerData(8, 80.0f)));
    // A rename onto the link's own path would put a regular file in its place and leave the target
    // with the old record. The link and the target are therefore both checked.
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(readBytes(real), PlayerDataStream::encode(PlayerData(8, 80.0f)));
    const auto loaded = SaveSystem::LoadPlayer();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Level, 8);
    // The backup holds the record that the link's target had before the save, under the usual
    // backup path.
    EXPECT_EQ(readBytes(SaveSystem::backupPath()), PlayerDataStream::encode(PlayerData(1, 1.0f)));

    // A link that leads nowhere is refused, and stays a link.
    fs::remove(path());
    // The folder in this target was never created, so the link can be read but not followed. The
    // remove above took away only the link, not the file behind it.
    fs::create_symlink(scope_.dataPath() + "/missing/progress.bin", path());
    LogCapture cap;
    EXPECT_FALSE(SaveSystem::SavePlayer(PlayerData(9, 90.0f)));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "is a symbolic link whose target cannot be reached"));
    // is_symlink looks at the link itself and does not follow it, so it can answer even though the
    // target is missing.
    EXPECT_TRUE(fs::is_symlink(path()));
}

}  // namespace
}  // namespace vt
