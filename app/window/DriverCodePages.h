#pragma once
// Some GL drivers carry a whole shader compiler in the process: software GL (llvmpipe), and the
// hardware drivers that compile with LLVM, whose library is over 100 MB of code. It runs only
// while the driver compiles: at start and when a scene first draws something new. Once that is
// done, the pages of it that only this process holds are handed back to the kernel, as phone
// systems do for apps they send to the background; a later compile reads them back in from the
// file. Only mappings that cannot be written are given back, and the kernel drops only clean
// pages (anything else would go to swap), so nothing is lost. The kernel's walk over the mapping
// takes from 1 ms to over 10, so it runs on a thread of its own while frames go on; the same
// thread trims the heap after it, handing back the pages left free between blocks in use.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vt {

class DriverCodePages {
public:
    DriverCodePages() = default;
    ~DriverCodePages();
    DriverCodePages(const DriverCodePages&) = delete;
    DriverCodePages& operator=(const DriverCodePages&) = delete;

    struct Range {
        std::size_t start = 0, length = 0;
    };
    // The read-only mappings (code and constants) of the libraries whose file name starts with
    // `library`, from the text of /proc/self/maps.
    static std::vector<Range> readOnlyRanges(const std::string& maps, const std::string& library);
    // Gives the pages of those mappings back; returns how many bytes of mappings were advised
    // (0 where the system cannot, or when the library is not loaded).
    static std::size_t release(const std::string& library);

    // Gives the compiler's pages back (after the renderer has built its programs); asked while
    // the last release is still running, it runs once more after it.
    void releaseInBackground();
    // Called after every frame with the scene on screen: a few frames into each new scene, when
    // the driver has compiled what the scene draws, the compiler's pages are given back, and again
    // every few seconds (a page that another program also mapped stays until that program is gone,
    // and the driver now and then compiles for something new that a scene shows).
    void afterFrame(const void* scene);

private:
    void work();

    const void* scene_ = nullptr;
    int framesUntilRelease_ = 0;
    std::chrono::steady_clock::time_point lastRelease_{};
    std::mutex mutex_;  // guards the three below, which the worker reads
    bool working_ = false;
    bool again_ = false;
    bool nothingToRelease_ = false;
    std::thread worker_;
};

}  // namespace vt
