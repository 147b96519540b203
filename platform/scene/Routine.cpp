/*
 * Collects waits and actions in a list and turns it into a body that runs actions until it meets a
 * wait, returns that wait, and goes on after it when called again.
 */
#include "platform/scene/Routine.h"

namespace vt {

Steps& Steps::wait(float seconds) {
    steps_.push_back({Wait::Kind::Seconds, seconds, nullptr, nullptr});
    return *this;
}

Steps& Steps::waitEndOfFrame() {
    steps_.push_back({Wait::Kind::EndOfFrame, 0, nullptr, nullptr});
    return *this;
}

Steps& Steps::waitFor(std::function<std::shared_ptr<AsyncOperation>()> start) {
    steps_.push_back({Wait::Kind::Async, 0, std::move(start), nullptr});
    return *this;
}

Steps& Steps::then(std::function<void()> action) {
    // Done marks an action here; the body runs it and continues within the same call.
    steps_.push_back({Wait::Kind::Done, 0, nullptr, std::move(action)});
    return *this;
}

Steps::operator RoutineBody() const {
    // Each conversion copies the steps and starts at 0, while copies of the resulting body share
    // one position.
    auto steps = std::make_shared<std::vector<Step>>(steps_);
    auto index = std::make_shared<std::size_t>(0);
    return [steps, index]() -> Wait {
        while (*index < steps->size()) {
            const Step& s = (*steps)[(*index)++];
            switch (s.kind) {
                case Wait::Kind::Done: s.action(); break;
                case Wait::Kind::Seconds: return Wait::forSeconds(s.seconds);
                case Wait::Kind::EndOfFrame: return Wait::endOfFrame();
                case Wait::Kind::NextFrame: return Wait::nextFrame();
                case Wait::Kind::Async: return Wait::until(s.start());
            }
        }
        return Wait::done();
    };
}

}  // namespace vt
