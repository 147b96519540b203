/*
 * Builds the desktop's services and registers each with the engine. The queue, screens, store and
 * clipboard are made first because the game services, the share sheet and the review prompt take
 * them in their constructors and share them. The returned struct holds the same pointers the
 * engine was given.
 */
#include "platform/services/LocalServices.h"

#include "platform/scene/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

LocalServices provideLocalServices(Engine& engine, GameServicesCatalogue catalogue,
                                   std::shared_ptr<LocalServicesStore> store) {
    LocalServices s;
    s.queue = std::make_shared<MainThreadQueue>();
    s.screens = std::make_shared<ServiceScreens>();
    s.store = store ? std::move(store) : std::make_shared<LocalServicesStore>(LocalServicesStore::defaultPath());
    s.clipboard = std::make_shared<MemoryClipboard>();
    s.games = std::make_shared<LocalGameServices>(s.queue, s.screens, s.store, std::move(catalogue));
    s.share = std::make_shared<LocalShareSheet>(s.queue, s.screens, s.clipboard);
    s.review = std::make_shared<LocalReviewService>(s.queue, s.screens, s.store);
    engine.provide(s.queue);
    engine.provide(s.screens);
    engine.provide(s.store);
    // The template argument hands these over as their interface types, not as the local classes.
    engine.provide<GameServices>(s.games);
    engine.provide<ShareSheet>(s.share);
    engine.provide<ReviewService>(s.review);
    engine.provide<Clipboard>(s.clipboard);
    return s;
}

}  // namespace vt
