#pragma once
// Start-up shared by the headless runner and the windowed game: folders, log file, culture and
// the engine's platform services.
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace vt {

class Engine;
struct GameServicesCatalogue;
struct LoadError;

struct SetupOptions {
    std::string dataDir;  // empty: VANTREK_DATA_DIR or the XDG default
    std::string cacheDir;
    std::string logFile;  // empty: <data folder>/<defaultLogName>
    std::string defaultLogName = "vantrek.log";
    std::string culture;  // empty: VANTREK_CULTURE or the environment's locale
    bool quiet = false;
    std::string analyticsUrl;  // empty: reports stay in the outbox (also VANTREK_ANALYTICS_URL)
};

void setUpProcess(const SetupOptions& options);
// The command-line options both executables take for these: --data-dir, --cache-dir, --log,
// --culture, --quiet (the log's default name taken from options.defaultLogName), --analytics-url.
void addSetupOptions(CLI::App& app, SetupOptions& options);
// A folder option: an empty name is refused (it would quietly stand for the default folder).
CLI::Option* folderOption(CLI::Option* option);
// Limits a number option to [low, high]; unlike CLI11's own range, NaN and infinities are refused too,
// and a value that is no number is called that.
CLI::Option* finiteRange(CLI::Option* option, double low, double high);
// The same for a whole number: "2.5" and "abc" are refused as no whole number.
CLI::Option* wholeRange(CLI::Option* option, long long low, long long high);
// The preference store, input, analytics and the other services every scene expects.
void provideServices(Engine& engine, const SetupOptions& options = {});
// Finishes what the services' file still has to do (ServiceStoreWorker::finish), so that its last
// messages reach the log, and count in the exit status, before the process ends: the activated
// game-services client, a static, would otherwise keep its worker until after the log is gone.
void finishServices(Engine& engine);
// Calls finishServices when it goes, on every way out of a run.
class ServicesAtExit {
public:
    explicit ServicesAtExit(Engine& engine) : engine_(engine) {}
    ~ServicesAtExit() { finishServices(engine_); }
    ServicesAtExit(const ServicesAtExit&) = delete;
    ServicesAtExit& operator=(const ServicesAtExit&) = delete;

private:
    Engine& engine_;
};
// The content folder's build list and the game's input tuning (settings/Input.json); false with
// the reasons when either cannot be used.
bool loadContent(Engine& engine, const std::string& contentFolder, std::vector<LoadError>& errors);
// The leaderboards and achievements of the game's game-services account.
GameServicesCatalogue gameServicesAccount();

}  // namespace vt
