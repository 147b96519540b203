/*
 * Holds the process-wide clock behind a mutex and reads the system's local time. Scoped clocks
 * remember the clock they replace and put it back when destroyed, so nested ones must end in
 * reverse order.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <mutex>

namespace vt {

namespace {
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

ClockState& clockState() {
    static ClockState s;
    return s;
}
}  // namespace

std::shared_ptr<Clock> Clock::current() {
    ClockState& s = clockState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Returns a shared pointer copied under the lock, so the caller's clock stays alive even if
    // another is installed meanwhile.
    return s.clock;
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    ClockState& s = clockState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

ClockReading SystemClock::reading() const {
    timespec wall{};
    if (clock_gettime(CLOCK_REALTIME, &wall) != 0) return {};
    const std::time_t seconds = wall.tv_sec;
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    // tm counts years from 1900 and months from 0, hence the two offsets.
    LocalDateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    if (t.second > 59) t.second = 59;  // a leap second
    return {t, static_cast<double>(wall.tv_nsec) / 1e9};
}

ScopedClock::ScopedClock(std::shared_ptr<Clock> clock)
    : previous_(Clock::current()), fixed_(std::dynamic_pointer_cast<FixedClock>(clock)) {
    Clock::setCurrent(std::move(clock));
}

ScopedClock::ScopedClock(const LocalDateTime& time)
    : previous_(Clock::current()), fixed_(std::make_shared<FixedClock>(time)) {
    Clock::setCurrent(fixed_);
}

ScopedClock::~ScopedClock() { Clock::setCurrent(std::move(previous_)); }

}  // namespace vt
