#pragma once
// Work that platform services hand back to the game later: completions of sign-in, score posts,
// share sheets and review prompts. Everything posted runs on the main thread, at the start of a
// later frame, never inside the call that posted it. Worker threads hand work over with
// postFromWorker; everything else is the main thread's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vt {

class MainThreadQueue {
public:
    // Runs `work` at the start of the frame that begins `frames` frames from now (1: the next).
    void post(std::function<void()> work, int frames = 1);
    // Any thread: runs `work` at the start of the next frame that begins after this call.
    void postFromWorker(std::function<void()> work);
    // Runs what is due this frame; the engine's frame loop calls it once per frame. Work posted
    // while it runs waits for a later frame.
    void pump();
    std::size_t pending() const;
    std::uint64_t frame() const { return frame_; }

private:
    struct Item {
        std::uint64_t due;
        std::function<void()> work;
    };
    std::vector<Item> items_;
    std::uint64_t frame_ = 0;
    mutable std::mutex inboxMutex_;
    std::vector<std::function<void()>> inbox_;  // from workers, run at the next pump
};

}  // namespace vt
