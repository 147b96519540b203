#include "app/window/DriverCodePages.h"

#include <fstream>
#include <sstream>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vt {

namespace {
constexpr const char* kCompilerLibrary = "libLLVM";
// Frames a new scene draws before its shaders are taken as compiled: the first frame draws the
// scene, the next ones what its start sets moving (particles, the interface's first dialog).
constexpr int kFramesBeforeRelease = 3;
constexpr std::chrono::seconds kReleaseEvery{5};
}  // namespace

std::vector<DriverCodePages::Range> DriverCodePages::readOnlyRanges(const std::string& maps,
                                                                    const std::string& library) {
    std::vector<Range> out;
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        // start-end perms offset device inode path (the path may hold spaces)
        std::istringstream fields(line);
        std::string span, perms, offset, device, inode;
        if (!(fields >> span >> perms >> offset >> device >> inode)) continue;
        std::string path;
        std::getline(fields >> std::ws, path);
        const std::size_t slash = path.rfind('/');
        if (path.empty() || path[0] != '/' || path.compare(slash + 1, library.size(), library) != 0) continue;
        if (perms.size() < 2 || perms[0] != 'r' || perms[1] != '-') continue;
        const std::size_t dash = span.find('-');
        if (dash == std::string::npos) continue;
        try {
            const std::size_t start = std::stoull(span.substr(0, dash), nullptr, 16);
            const std::size_t end = std::stoull(span.substr(dash + 1), nullptr, 16);
            if (end > start) out.push_back({start, end - start});
        } catch (const std::exception&) {
            continue;
        }
    }
    return out;
}

std::size_t DriverCodePages::release(const std::string& library) {
#if defined(__linux__) && defined(MADV_PAGEOUT)
    std::ifstream file("/proc/self/maps");
    if (!file) return 0;
    std::ostringstream text;
    text << file.rdbuf();
    std::size_t advised = 0;
    for (const Range& r : readOnlyRanges(text.str(), library)) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the address comes from the kernel's own list
        if (madvise(reinterpret_cast<void*>(r.start), r.length, MADV_PAGEOUT) == 0) advised += r.length;
    }
    return advised;
#else
    (void)library;
    return 0;
#endif
}

void DriverCodePages::afterFrame(const void* scene) {
    if (scene != scene_) {
        scene_ = scene;
        framesUntilRelease_ = scene ? kFramesBeforeRelease : 0;
    }
    const bool sceneDrawn = framesUntilRelease_ > 0 && --framesUntilRelease_ == 0;
    if (sceneDrawn || std::chrono::steady_clock::now() - lastRelease_ >= kReleaseEvery) releaseInBackground();
}

void DriverCodePages::releaseInBackground() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Drivers without the compiler in the process (most hardware GL) have nothing to give back.
    if (nothingToRelease_) return;
    lastRelease_ = std::chrono::steady_clock::now();
    if (working_) {
        again_ = true;
        return;
    }
    if (worker_.joinable()) worker_.join();  // done: it cleared working_ on its way out
    working_ = true;
    worker_ = std::thread([this] { work(); });
}

void DriverCodePages::work() {
    for (;;) {
        const bool nothing = release(kCompilerLibrary) == 0;
#if defined(__GLIBC__)
        // The heap's free pages go back with them: a long run leaves several megabytes free
        // between the blocks in use, which only a trim hands back.
        if (!nothing) malloc_trim(0);
#endif
        const std::lock_guard<std::mutex> lock(mutex_);
        if (nothing) nothingToRelease_ = true;
        if (nothing || !again_) {
            working_ = false;
            return;
        }
        again_ = false;
    }
}

DriverCodePages::~DriverCodePages() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace vt
