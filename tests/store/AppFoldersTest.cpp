/*
 * Checks how the data and cache folders are chosen, when they are created and how a test can
 * redirect them. The choice is driven by environment variables, which a guard sets for a case and
 * restores when it goes out of scope. Asking for a path is also what creates the folder, so the
 * tests work under the root of a ScopedAppFolders. That object also replaces the process-wide
 * current folders for its lifetime, and nested ones have to give back what they found.
 */
#include "platform/store/AppFolders.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace vt {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    // An empty optional means the variable did not exist before, so it is removed rather than set
    // to an empty text.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        // Only the first call for a name records the old value. If A was "x" and is set to "1" and
        // then "2", the guard still restores "x".
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied into a string at once, because the pointer from getenv may not survive the
            // setenv below.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// One row of the table: four variables as input and the two folders expected from them.
struct FolderCase {
    const char* name;
    // Paths relative to a temporary root; null leaves the variable unset.
    const char* vantrekData;
    const char* xdgData;
    const char* vantrekCache;
    const char* xdgCache;
    const char* wantData;
    const char* wantCache;
};

TEST(AppFolders, FromEnvironmentFollowsOverridesThenXdgThenHome) {
    const FolderCase cases[] = {
        {"defaults under home", nullptr, nullptr, nullptr, nullptr, "/home/.local/share/vantrek",
         "/home/.cache/vantrek"},
        {"xdg variables", nullptr, "/xdg/data", nullptr, "/xdg/cache", "/xdg/data/vantrek", "/xdg/cache/vantrek"},
        {"own variables win over xdg", "/own/data", "/xdg/data", "/own/cache", "/xdg/cache", "/own/data", "/own/cache"},
        {"trailing slashes dropped", "/own/data/", nullptr, "/own/cache//", nullptr, "/own/data", "/own/cache"},
    };
    ScopedAppFolders scope;  // every folder below is made under its root and removed with it
    const std::string& root = scope.rootPath();
    auto under = [&](const char* relative) { return relative ? root + relative : std::string(); };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so no variable leaks into the next one. All five are set or
        // cleared each time, which keeps the caller's own environment out of the result.
        EnvironmentGuard env;
        env.set("HOME", (root + "/home").c_str());
        // The temporary string from under() lives until the end of the full expression, long
        // enough for set() to use its characters.
        env.set("VANTREK_DATA_DIR", c.vantrekData ? under(c.vantrekData).c_str() : nullptr);
        env.set("XDG_DATA_HOME", c.xdgData ? under(c.xdgData).c_str() : nullptr);
        env.set("VANTREK_CACHE_DIR", c.vantrekCache ? under(c.vantrekCache).c_str() : nullptr);
        env.set("XDG_CACHE_HOME", c.xdgCache ? under(c.xdgCache).c_str() : nullptr);
        AppFolders folders = AppFolders::fromEnvironment();
        EXPECT_EQ(folders.dataPath(), under(c.wantData));
        EXPECT_EQ(folders.cachePath(), under(c.wantCache));
    }
    // A relative XDG folder is not a valid base, so the default under home is used.
    EnvironmentGuard env;
    env.set("HOME", (root + "/home").c_str());
    // Has to be unset, since it would win over the XDG variable under test.
    env.set("VANTREK_DATA_DIR", nullptr);
    env.set("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(AppFolders::fromEnvironment().dataPath(), root + "/home/.local/share/vantrek");
}

TEST(AppFolders, CreatesFoldersOnFirstUseAndLogsAFailureOnce) {
    ScopedAppFolders scope;
    const std::string& root = scope.rootPath();
    AppFolders folders(root + "/a/b/data", root + "/a/b/cache");
    EXPECT_FALSE(fs::exists(root + "/a/b/data"));
    // The call that returns the path also makes the folder, along with the missing parents a and
    // a/b.
    EXPECT_EQ(folders.dataPath(), root + "/a/b/data");
    EXPECT_TRUE(fs::is_directory(root + "/a/b/data"));
    EXPECT_FALSE(fs::exists(root + "/a/b/cache"));  // each folder only when asked for

    // No folder can be created below a regular file, even by root, whom a mere lack of permission
    // would not stop.
    std::ofstream(root + "/blocker") << "a file where a folder should go";
    AppFolders blocked(root + "/blocker/data", root + "/blocker/cache");
    LogCapture cap;
    EXPECT_EQ(blocked.dataPath(), root + "/blocker/data");
    // The path comes back although the folder could not be made, and the second request must not
    // log the error again.
    EXPECT_EQ(blocked.dataPath(), root + "/blocker/data");
    ASSERT_EQ(cap.messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(cap.contains(LogLevel::Error, root + "/blocker/data"));
}

TEST(AppFolders, OverrideCurrentReplacesOnlyTheGivenFolder) {
    ScopedAppFolders scope;
    // Read before the override, to compare with afterwards.
    const std::string cache = AppFolders::current().cachePath();
    AppFolders::overrideCurrent(scope.rootPath() + "/other/", "");
    EXPECT_EQ(AppFolders::current().dataPath(), scope.rootPath() + "/other");
    EXPECT_EQ(AppFolders::current().cachePath(), cache);
}

TEST(ScopedAppFolders, GivesFreshUniqueFoldersAndRemovesThem) {
    // Gives the test a known state to return to and keeps it off the real folders.
    ScopedAppFolders outer;
    const std::string before = AppFolders::current().dataPath();
    std::string root;
    {
        ScopedAppFolders a;
        ScopedAppFolders b;
        EXPECT_NE(a.rootPath(), b.rootPath());
        // Compares the folders themselves rather than their spelling, so a symbolic link or a
        // trailing slash in the temporary path does no harm.
        EXPECT_TRUE(fs::equivalent(fs::path(a.rootPath()).parent_path(), fs::temp_directory_path()));
        root = b.rootPath();
        const std::string data = AppFolders::current().dataPath();
        // A prefix test: rfind from position 0 can match nowhere but at the start.
        EXPECT_EQ(data.rfind(root, 0), 0u);
        EXPECT_TRUE(fs::is_directory(data));
        EXPECT_TRUE(fs::is_empty(data));
        // Leaves something inside, so the removal checked below has to cope with a folder that is
        // not empty.
        std::ofstream(data + "/file") << "x";
    }
    EXPECT_FALSE(fs::exists(root));
    // The inner scopes end in reverse order, b before a, and the folders of outer must be current
    // again.
    EXPECT_EQ(AppFolders::current().dataPath(), before);
}

}  // namespace
}  // namespace vt
