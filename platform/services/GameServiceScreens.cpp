/*
 * Ends the sign-in screen through an accepted name or a decline; once it is closed, both do
 * nothing.
 */
#include "platform/services/GameServiceScreens.h"

namespace vt {

bool SignInScreen::confirm(const std::string& typed) {
    if (closed()) return false;
    problem_.clear();
    if (!confirm_ || !confirm_(typed, problem_)) return false;
    close();
    return true;
}

void SignInScreen::decline() {
    if (closed()) return;
    close();
    if (decline_) decline_();
}

}  // namespace vt
