/*
 * Readies a process and its engine for a run. Command-line options fill a SetupOptions, which in
 * turn sets the console log level, the folders, the log file and the culture. The engine is then
 * given its preference store, input, a headless screen and local game services that know one
 * leaderboard and one achievement.
 */
#include "app/sim/GameSetup.h"

#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "meta/BuildSettings.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PreferenceStore.h"

#include <CLI/CLI.hpp>

namespace vt {

// The folders are set before the log path is worked out, because an empty logFile falls back to
// defaultLogName inside the data folder. A log that cannot be opened or an unknown culture only
// warns.
void setUpProcess(const SetupOptions& o) {
    if (o.quiet) Log::setConsoleLevel(LogLevel::Warning);
    AppFolders::overrideCurrent(o.dataDir, o.cacheDir);
    const std::string log = o.logFile.empty() ? AppFolders::current().dataPath() + "/" + o.defaultLogName : o.logFile;
    if (!Log::openFile(log)) Log::warning("Cannot write the log file " + log);
    if (!o.culture.empty()) {
        if (auto c = Culture::find(o.culture)) Culture::setCurrent(*c);
        else Log::warning("Unknown culture '" + o.culture + "': using the invariant culture");
    }
}

// CLI11 keeps references to these fields and fills them during parsing, so the options must
// outlive it. The help text reads defaultLogName here, so that must be set beforehand.
void addSetupOptions(CLI::App& app, SetupOptions& o) {
    app.add_option("--data-dir", o.dataDir, "Persistent data folder (also VANTREK_DATA_DIR)");
    app.add_option("--cache-dir", o.cacheDir, "Temporary cache folder (also VANTREK_CACHE_DIR)");
    app.add_option("--log", o.logFile, "Log file (default: " + o.defaultLogName + " in the data folder)");
    app.add_option("--culture", o.culture, "Culture for numbers and dates, e.g. en-US, de-DE (also VANTREK_CULTURE)");
    app.add_flag("--quiet", o.quiet, "Only warnings and errors on stderr");
}

void provideServices(Engine& engine) {
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::defaultPath()));
    engine.provide(std::make_shared<Input>(engine));
    // Headless, the screen is an image of a configured size; the window replaces it with its own.
    engine.provide<ScreenCapture>(std::make_shared<HeadlessScreenCapture>());
    provideLocalServices(engine, gameServicesAccount());
}

GameServicesCatalogue gameServicesAccount() {
    GameServicesCatalogue account;
    account.leaderboards.push_back({build::kLeaderboardId, "Levels completed"});
    account.achievements.push_back({build::kAchievementId, "On the road", "Sign in and take the van out"});
    return account;
}

}  // namespace vt
