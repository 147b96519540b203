/*
 * Keeps replays as files in one folder: one file per run, pruned to the newest kRecentKept, and a
 * best run per scene. store queues a job, and the worker thread in run hands it to write, which
 * also updates the best run and prunes; without threads store calls write itself. mutex_ guards
 * the queue, the flags and lastStored_, but is not held during file work. Problems met while
 * writing are posted to relay_ and emitted by later calls. list and lastStored wait for the queue
 * to empty; best does not, so it may miss a run just stored.
 */
#include "replay/ReplayShelf.h"

#include "platform/core/Clock.h"
#include "platform/core/Threads.h"
#include "platform/store/AppFolders.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace vt {

namespace {
// Prefix and extension together pick the files: best-A.vtr.damaged no longer ends in .vtr, so list
// passes it over.
constexpr const char* kExtension = ".vtr";
constexpr const char* kBestPrefix = "best-";
constexpr const char* kRunPrefix = "run-";

// Scene names go into file names: anything but letters, digits, '-' and '_' becomes '_'.
std::string fileSafe(const std::string& scene) {
    // Works byte by byte: "Level 1" becomes "Level_1", and a letter of two UTF-8 bytes becomes two
    // underscores.
    std::string out;
    for (char c : scene) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out.empty() ? "_" : out;
}

// "20250104-115540" from the local time.
std::string compactTime(const LocalDateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
    // The size check comes first, because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

ReplayShelf::ReplayShelf(std::string folder) : folder_(std::move(folder)) {
    if (kThreadsAvailable) worker_ = std::thread([this] { run(); });
}

ReplayShelf::~ReplayShelf() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // run still empties the queue once stopping_ is set, so the join waits for every run already
    // stored, and the emit after it passes on what those writes posted.
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    relay_.emit();
}

std::string ReplayShelf::defaultFolder() { return AppFolders::current().dataPath() + "/replays"; }

std::string ReplayShelf::bestPath(const std::string& scene) const {
    return folder_ + "/" + kBestPrefix + fileSafe(scene) + kExtension;
}

void ReplayShelf::store(const std::string& scene, const ReplayOutcome& outcome, std::vector<std::uint8_t> bytes) {
    relay_.emit();
    if (!kThreadsAvailable) {
        // No writer thread (a browser build without threads): the run is written now.
        write(Job{scene, outcome, compactTime(Clock::current()->now()), std::move(bytes)});
        relay_.emit();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The time is taken here and not in the worker, so a run that waits in the queue is still
        // named after the moment it was stored.
        queue_.push_back(Job{scene, outcome, compactTime(Clock::current()->now()), std::move(bytes)});
    }
    wake_.notify_all();
}

void ReplayShelf::waitForWrites() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ counts too, since run takes a job off the queue before writing it: an empty queue
    // alone may mean a file half done.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    lock.unlock();
    relay_.emit();
}

std::string ReplayShelf::lastStored() {
    // Has to come before the lock, since waitForWrites takes the same mutex and std::mutex is not
    // recursive.
    waitForWrites();
    std::lock_guard<std::mutex> lock(mutex_);
    return lastStored_;
}

void ReplayShelf::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // With the mutex free during the write, store can queue more runs, and write can lock it
        // to set lastStored_.
        lock.unlock();
        write(job);
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void ReplayShelf::write(const Job& job) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string path;
    // The number separates runs of one scene stored in the same second:
    // run-20250104-115540-000-Level_1.vtr, then the same with 001.
    for (int n = 0; n < 1000; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", n);
        path = folder_ + "/" + kRunPrefix + job.recordedAt + "-" + number + "-" + fileSafe(job.scene) + kExtension;
        if (!AtomicFile::exists(path)) break;
    }
    std::string error;
    if (!AtomicFile::writeWhole(path, job.bytes, &error)) {
        relay_.post(LogLevel::Warning, "Could not keep the replay of this run in " + path + ": " + error);
        // Leaving here skips prune, so no old run is removed for one that was not kept.
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastStored_ = path;
    }
    if (job.outcome.finished()) keepIfBest(job, path);
    prune();
}

void ReplayShelf::keepIfBest(const Job& job, const std::string& runPath) {
    const std::string best = bestPath(job.scene);
    if (AtomicFile::exists(best)) {
        Replay kept;
        std::string why;
        if (ReplayFile::read(best, kept, why, ReplayFile::Part::WithoutFrames) && kept.outcome.finished() &&
            kept.start.scene == job.scene) {
            // Lower time wins and a tie keeps the older file: with 61.5 kept, a new 61.5 changes
            // nothing and 61.4 replaces it.
            if (kept.outcome.time <= job.outcome.time) return;
        } else {
            // No reason from read means the file was readable but holds an unfinished run or
            // another scene.
            if (why.empty()) why = best + ": not the best run of " + job.scene;
            std::error_code ec;
            fs::rename(best, best + ".damaged", ec);
            relay_.post(LogLevel::Warning, "Replaced the best run that could not be read (" + why +
                                               "), moved aside as " + best + ".damaged");
        }
    }
    std::string error;
    if (!AtomicFile::writeWhole(best, job.bytes, &error))
        relay_.post(LogLevel::Warning,
                    "Could not keep the best run of " + job.scene + " (" + runPath + ") as " + best + ": " + error);
}

std::vector<std::string> ReplayShelf::recentRuns() const {
    std::vector<std::pair<fs::file_time_type, std::string>> runs;
    std::error_code ec;
    // A folder that does not exist yet sets ec instead of throwing, and the list comes back empty.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!startsWith(name, kRunPrefix) || !endsWith(name, kExtension)) continue;
        std::error_code timeError;
        const auto time = fs::last_write_time(it->path(), timeError);
        runs.emplace_back(timeError ? fs::file_time_type{} : time, it->path().string());
    }
    // Newest first; the names (date, time, number) settle a tie.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::string> out;
    out.reserve(runs.size());
    for (auto& r : runs) out.push_back(std::move(r.second));
    return out;
}

void ReplayShelf::prune() {
    const std::vector<std::string> runs = recentRuns();
    // The list is newest first, so everything from index kRecentKept on is too old. Best runs are
    // separate copies that recentRuns does not return, so they outlast their run files.
    for (std::size_t i = kRecentKept; i < runs.size(); ++i) {
        std::error_code ec;
        fs::remove(runs[i], ec);
        if (ec) relay_.post(LogLevel::Warning, "Could not remove the old replay " + runs[i] + ": " + ec.message());
    }
}

void ReplayShelf::reportOnce(const std::string& message) {
    // insert reports true only for a new message, so asking for the same bad file again logs
    // nothing more.
    if (reported_.insert(message).second) Log::warning("Replay skipped: " + message);
}

std::optional<Replay> ReplayShelf::best(const std::string& scene, ReplayFile::Part part) {
    relay_.emit();
    const std::string path = bestPath(scene);
    if (!AtomicFile::exists(path)) return std::nullopt;
    Replay replay;
    std::string why;
    if (!ReplayFile::read(path, replay, why, part)) {
        reportOnce(why);
        return std::nullopt;
    }
    // The file name is not proof enough: "Level 1" and "Level_1" share one, so the scene recorded
    // inside has to match.
    if (!replay.outcome.finished() || replay.start.scene != scene) {
        reportOnce(path + ": not a finished run of " + scene);
        return std::nullopt;
    }
    return replay;
}

std::vector<ReplayShelf::Listed> ReplayShelf::list() {
    waitForWrites();
    std::vector<std::string> bests;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (startsWith(name, kBestPrefix) && endsWith(name, kExtension)) bests.push_back(it->path().string());
    }
    std::sort(bests.begin(), bests.end());
    std::vector<Listed> out;
    auto add = [&out](const std::string& path, bool isBest) {
        Listed l;
        l.path = path;
        l.isBest = isBest;
        Replay replay;
        // A file that fails to read still gets its entry, with the reason in problem and no replay
        // set.
        if (ReplayFile::read(path, replay, l.problem, ReplayFile::Part::WithoutFrames)) l.replay = std::move(replay);
        out.push_back(std::move(l));
    };
    for (const auto& b : bests) add(b, true);
    for (const auto& r : recentRuns()) add(r, false);
    return out;
}

}  // namespace vt
