/*
 * Turns the start-up options into process-wide settings and then into the services of one engine.
 * addSetupOptions ties the command line to a SetupOptions, setUpProcess applies it to folders, log
 * and culture, and provideServices registers the services. The order counts: provideServices takes
 * the outbox folder from AppFolders::current(), so the folders must be overridden first, and
 * loadContent tunes the Input that provideServices registered. finishServices belongs at the end,
 * while the log can still take messages.
 */
#include "app/game/GameSetup.h"

#include "meta/BuildSettings.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/capture/HeadlessScreenCapture.h"
#include "platform/core/Culture.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/input/Input.h"
#include "platform/input/InputTuningFile.h"
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/LocalServices.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/services/ServiceStoreWorker.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PreferenceStore.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayShelf.h"
#include "storage/SaveSystem.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace vt {

void setUpProcess(const SetupOptions& o) {
    // Set before anything below can log, so that the quiet level already governs this function's
    // own warnings.
    if (o.quiet) Log::setConsoleLevel(LogLevel::Warning);
    // Saves go to the writer thread: a flag taken never waits for the disk. A build without
    // threads writes them at once.
    SaveSystem::setBackgroundWrites(kThreadsAvailable);
    // Must come before the log path is worked out, because the default log lies in the data folder
    // chosen here.
    AppFolders::overrideCurrent(o.dataDir, o.cacheDir);
    // With the data folder /tmp/a and the default name vantrek.log this gives /tmp/a/vantrek.log;
    // a name given with --log is used as it stands.
    const std::string log = o.logFile.empty() ? AppFolders::current().dataPath() + "/" + o.defaultLogName : o.logFile;
    std::string reason;
    // A log that cannot be opened is no reason to stop: the run goes on after the warning.
    if (!Log::openFile(log, &reason)) Log::warning("Cannot write the log file " + log + " (" + reason + ")");
    if (!o.culture.empty()) {
        if (auto c = Culture::find(o.culture)) Culture::setCurrent(*c);
        else Log::warning("Unknown culture '" + o.culture + "': using the invariant culture");
    }
}

// Hands back the option it was given, so that further settings can be chained to it.
CLI::Option* folderOption(CLI::Option* option) {
    return option->check(CLI::Validator(
        [](std::string& path) -> std::string {
            // CLI11 takes a non-empty string from a check as the error message and an empty one as
            // a pass.
            return path.empty() ? "an empty folder name (leave the option out for the default folder)" : "";
        },
        "FOLDER"));
}

// The app keeps references to the fields of `o`, so `o` must outlive the parsing. defaultLogName
// is read here for the help text and has to be set before the call.
void addSetupOptions(CLI::App& app, SetupOptions& o) {
    folderOption(app.add_option("--data-dir", o.dataDir, "Persistent data folder (also VANTREK_DATA_DIR)"));
    folderOption(app.add_option("--cache-dir", o.cacheDir, "Temporary cache folder (also VANTREK_CACHE_DIR)"));
    app.add_option("--log", o.logFile, "Log file (default: " + o.defaultLogName + " in the data folder)")
        ->check(CLI::Validator(
            [](std::string& path) -> std::string {
                namespace fs = std::filesystem;
                if (path.empty()) return "an empty file name (leave the option out for the default log file)";
                std::error_code ec;
                // The overload with an error code does not throw. A path that does not exist yet
                // passes the next test, since the log may well be a new file.
                const fs::file_status status = fs::status(path, ec);
                if (fs::exists(status) && !fs::is_regular_file(status))
                    return path + " is not a regular file (a FIFO, a device or a folder cannot be the log)";
                // "run.log" has no parent path and means the working directory, so it passes;
                // "logs/run.log" passes when logs is already a folder.
                const fs::path folder = fs::path(path).parent_path();
                if (folder.empty() || fs::is_directory(folder, ec)) return {};
                return "the folder " + folder.string() + " of the log file does not exist";
            },
            "FILE"));
    app.add_option("--culture", o.culture, "Culture for numbers and dates, e.g. en-US, de-DE (also VANTREK_CULTURE)");
    app.add_flag("--quiet", o.quiet, "Only warnings and errors on stderr");
    app.add_option("--analytics-url", o.analyticsUrl,
                   "Collector to post the analytics outbox to, http:// or https:// (default: none, reports stay "
                   "in the outbox)")
        ->envname("VANTREK_ANALYTICS_URL")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parsed here for the verdict alone: the option keeps its text, and
                // provideServices parses it again to get the URL itself.
                std::string error;
                return CollectorUrl::parse(text, error) ? std::string() : error;
            },
            "URL"));
}

namespace {
// Shared by the error message and the help text, so both show the limits alike: 0.5 and 2 read
// "0.5 to 2".
std::string rangeText(double low, double high) {
    return CLI::detail::to_string(low) + " to " + CLI::detail::to_string(high);
}
}  // namespace

// Both limits are allowed values. The check captures them by copy, since it runs during parsing,
// long after this call has returned.
CLI::Option* finiteRange(CLI::Option* option, double low, double high) {
    return option->check(CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            // Plain decimal only: the C library would also take hexadecimal ("0x1p-3"), "inf" and "nan".
            const bool decimal = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
            const double value = decimal ? std::strtod(text.c_str(), &end) : 0;
            // `!decimal` has to be tested first: `end` is still null then and must not be read
            // through. The other tests catch what the character filter lets by: "+-" converts
            // nothing, "1e" leaves the "e" over, and "1e999" overflows to infinity.
            if (!decimal || end == text.c_str() || *end != '\0' || !std::isfinite(value))
                return "'" + text + "' is not a number";
            if (value < low || value > high) return text + " is outside " + rangeText(low, high);
            return {};
        },
        "NUMBER from " + rangeText(low, high)));
}

CLI::Option* wholeRange(CLI::Option* option, long long low, long long high) {
    return option->check(CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good number.
            errno = 0;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // "2.5" stops at the point and "abc" converts nothing, so both end here.
            if (end == text.c_str() || *end != '\0') return "'" + text + "' is not a whole number";
            // An overflowing number comes back as the nearest long long limit, which could lie
            // inside the range; ERANGE tells it apart.
            if (errno == ERANGE || value < low || value > high)
                return text + " is outside " + std::to_string(low) + " to " + std::to_string(high);
            return {};
        },
        "WHOLE NUMBER from " + std::to_string(low) + " to " + std::to_string(high)));
}

// Expects setUpProcess to have run, as the paths used here follow from the current folders.
void provideServices(Engine& engine, const SetupOptions& options) {
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::defaultPath()));
    engine.provide(std::make_shared<Input>(engine));
    // Headless, the screen is an image of a configured size; the window replaces it with its own.
    engine.provide<ScreenCapture>(std::make_shared<HeadlessScreenCapture>());
    // Headless, sounds play silently but are kept track of; the window replaces it with its own.
    engine.provide<AudioOutput>(std::make_shared<SilentAudioOutput>());
    provideLocalServices(engine, gameServicesAccount());

    OutboxSettings outbox;
    outbox.folder = AppFolders::current().dataPath();
    // Stays null when no URL is given or the URL does not parse; the analytics service is then
    // made without a collector.
    std::unique_ptr<CollectorTransport> collector;
    std::string error;
    if (!options.analyticsUrl.empty()) {
        if (auto url = CollectorUrl::parse(options.analyticsUrl, error))
            collector = std::make_unique<HttpCollector>(*url);
        else Log::error("Analytics: " + error + "; reports stay in the outbox");
    }
    auto analytics = std::make_shared<OutboxAnalytics>(outbox, std::move(collector));
    engine.provide<Analytics>(analytics);
    // What a scene reported is in the file before the next one begins.
    engine.addSceneChangeListener([weak = std::weak_ptr<OutboxAnalytics>(analytics)] {
        // The listener holds a weak pointer, so it does not keep the analytics service alive and
        // does nothing once that is gone.
        if (auto a = weak.lock()) a->flush();
    });
    // Every run of a level is recorded, and kept in the replays folder.
    auto shelf = std::make_shared<ReplayShelf>(ReplayShelf::defaultFolder());
    engine.provide(shelf);
    // The recorder gets the same shelf that the engine offers as a service, not a second one on
    // the same folder.
    ReplayRecorder::attach(engine, shelf);
}

// Does nothing on an engine without a worker, so it can be called however far start-up got.
void finishServices(Engine& engine) {
    if (ServiceStoreWorker* worker = engine.service<ServiceStoreWorker>()) worker->finish();
}

bool loadContent(Engine& engine, const std::string& contentFolder, std::vector<LoadError>& errors) {
    // Without a build list the input tuning is not even tried, so `errors` then holds the list's
    // problems alone.
    if (!loadBuildList(engine, contentFolder + "/build.json", errors)) return false;
    Input* input = engine.service<Input>();
    const std::string tuning = contentFolder + "/settings/Input.json";
    std::error_code ec;
    // A missing tuning file is accepted with a warning, whereas one that exists but cannot be
    // loaded fails the call below.
    if (input && !std::filesystem::exists(tuning, ec)) {
        Log::warning("No input tuning " + tuning + ": the keys and the stick keep their plain feel");
        return true;
    }
    // An engine without Input has nothing to tune, and the build list alone decides.
    return !input || loadInputTuning(*input, tuning, errors);
}

// Also used by ReplaySession, so a level played back finds the same leaderboard and achievement as
// in the game.
GameServicesCatalogue gameServicesAccount() {
    GameServicesCatalogue account;
    // What the game posts is the level reached (the progress record's level, 1 before any finish).
    account.leaderboards.push_back({build::kLeaderboardId, "Level reached"});
    account.achievements.push_back({build::kAchievementId, "On the road", "Sign in and take the van out"});
    return account;
}

}  // namespace vt
