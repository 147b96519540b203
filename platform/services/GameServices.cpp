/*
 * Keeps the active client in one function-local static that shares ownership, so it lives at least
 * until replaced or reset.
 */
#include "platform/services/GameServices.h"

namespace vt {

namespace {
std::shared_ptr<GameServices>& activeClient() {
    static std::shared_ptr<GameServices> client;
    return client;
}
}  // namespace

std::shared_ptr<GameServices> GameServices::activate() {
    // Needs a client already owned by a shared_ptr; otherwise shared_from_this() throws.
    activeClient() = shared_from_this();
    onActivated();
    return activeClient();
}

GameServices* GameServices::active() { return activeClient().get(); }

void GameServices::resetActive() { activeClient().reset(); }

}  // namespace vt
