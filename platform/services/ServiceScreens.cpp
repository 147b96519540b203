/*
 * Keeps open screens in a stack, newest last, beside a list of timed notifications. A screen only
 * marks itself closed; its entry goes at the next dropClosed(), run by dismissTop() and advance(),
 * so top() has to skip closed ones until then.
 */
#include "platform/services/ServiceScreens.h"

#include <algorithm>

namespace vt {

void ServiceScreens::open(std::shared_ptr<ServiceScreen> screen) {
    if (screen) screens_.push_back(std::move(screen));
}

ServiceScreen* ServiceScreens::top() const {
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
        if (!(*it)->closed()) return it->get();
    return nullptr;
}

bool ServiceScreens::dismissTop() {
    ServiceScreen* screen = top();
    if (!screen) return false;
    // The list still holds the screen during this call, so the pointer stays valid even if
    // dismiss() opens another screen. Closed entries are dropped only afterwards.
    screen->dismiss();
    dropClosed();
    return true;
}

void ServiceScreens::notify(const std::string& text) { notifications_.push_back({text, kNotificationSeconds}); }

void ServiceScreens::advance(float dt) {
    dropClosed();
    for (auto& n : notifications_) n.secondsLeft -= dt;
    notifications_.erase(std::remove_if(notifications_.begin(), notifications_.end(),
                                        [](const ServiceNotification& n) { return n.secondsLeft <= 0; }),
                         notifications_.end());
}

void ServiceScreens::dropClosed() {
    screens_.erase(std::remove_if(screens_.begin(), screens_.end(), [](const auto& s) { return s->closed(); }),
                   screens_.end());
}

}  // namespace vt
