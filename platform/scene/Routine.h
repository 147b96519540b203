#pragma once
// Timed routines: work owned by a behaviour that waits and then goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vt {

// An operation that completes later (a share sheet closing, a sign-in). Completed on the main thread.
class AsyncOperation {
public:
    bool done() const { return done_; }
    bool succeeded() const { return succeeded_; }
    void complete(bool succeeded = true) {
        done_ = true;
        succeeded_ = succeeded;
    }

private:
    bool done_ = false;
    bool succeeded_ = false;
};

struct Wait {
    enum class Kind { Done, Seconds, EndOfFrame, Async, NextFrame };
    Kind kind = Kind::Done;
    float seconds = 0;
    std::shared_ptr<AsyncOperation> operation;

    static Wait done() { return {}; }
    static Wait forSeconds(float s) { return {Kind::Seconds, s, nullptr}; }
    static Wait endOfFrame() { return {Kind::EndOfFrame, 0, nullptr}; }
    static Wait nextFrame() { return {Kind::NextFrame, 0, nullptr}; }
    static Wait until(std::shared_ptr<AsyncOperation> op) { return {Kind::Async, 0, std::move(op)}; }
};

// Called once at start and again after every wait; returns the next wait, or Wait::done().
using RoutineBody = std::function<Wait()>;
using RoutineId = std::uint64_t;

// A sequence of waits and actions, for the common "wait, then do" routine:
//   startRoutine(Steps().wait(1.0f).then([this] { load(); }));
class Steps {
public:
    Steps& wait(float seconds);
    Steps& waitEndOfFrame();
    Steps& waitFor(std::function<std::shared_ptr<AsyncOperation>()> start);
    Steps& then(std::function<void()> action);
    operator RoutineBody() const;

private:
    struct Step {
        Wait::Kind kind;
        float seconds = 0;
        std::function<std::shared_ptr<AsyncOperation>()> start;
        std::function<void()> action;
    };
    std::vector<Step> steps_;
};

}  // namespace vt
