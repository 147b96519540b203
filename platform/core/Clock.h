#pragma once
// The local wall clock. Game code asks Clock::current(); tests install a FixedClock through
// ScopedClock so that time is theirs to move.
#include "platform/core/LocalDateTime.h"

#include <cstdint>
#include <memory>

namespace vt {

// A reading of the clock with the part of a second that LocalDateTime leaves out.
struct ClockReading {
    LocalDateTime time;
    double fraction = 0;  // 0 up to (not including) 1 second past `time`
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
    // now() and how far into its second the clock is, read at one moment.
    virtual ClockReading reading() const { return {now(), 0}; }

    // The process-wide clock: a SystemClock unless another one was installed.
    static std::shared_ptr<Clock> current();
    // Installs a clock; nullptr puts the system clock back.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

// The machine's local date and time.
class SystemClock : public Clock {
public:
    LocalDateTime now() const override { return reading().time; }
    ClockReading reading() const override;
};

// A clock that stands still until it is set or advanced.
class FixedClock : public Clock {
public:
    explicit FixedClock(const LocalDateTime& time = {}) : time_(time) {}
    LocalDateTime now() const override { return time_; }
    ClockReading reading() const override { return {time_, fraction_}; }
    void set(const LocalDateTime& time, double fraction = 0) {
        time_ = time;
        fraction_ = fraction;
    }
    void advance(std::int64_t seconds) { time_ = time_.addSeconds(seconds); }

private:
    LocalDateTime time_;
    double fraction_ = 0;
};

// Installs a clock for its lifetime and puts the previous one back afterwards.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock);
    // Installs a FixedClock standing at `time`; reach it through fixed().
    explicit ScopedClock(const LocalDateTime& time);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    // The installed FixedClock, or nullptr when another kind of clock was installed.
    FixedClock* fixed() const { return fixed_.get(); }

private:
    std::shared_ptr<Clock> previous_;
    std::shared_ptr<FixedClock> fixed_;
};

}  // namespace vt
