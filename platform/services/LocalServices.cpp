#include "platform/services/LocalServices.h"

#include "platform/core/Threads.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalReview.h"
#include "platform/services/LocalShareSheet.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceScreens.h"
#include "platform/services/ServiceStoreWorker.h"
#include "platform/store/LocalServicesStore.h"

namespace vt {

LocalServices provideLocalServices(Engine& engine, GameServicesCatalogue catalogue,
                                   std::shared_ptr<LocalServicesStore> store) {
    LocalServices s;
    s.queue = std::make_shared<MainThreadQueue>();
    s.screens = std::make_shared<ServiceScreens>();
    // The file is opened, read and written by a thread of its own; a store handed in (the tests'
    // in-memory ones) is used at once by the caller.
    if (store) {
        s.store = std::move(store);
        s.worker = std::make_shared<ServiceStoreWorker>(s.queue, s.store, ServiceStoreWorker::Mode::Inline);
    } else {
        s.store =
            std::make_shared<LocalServicesStore>(LocalServicesStore::defaultPath(), LocalServicesStore::Deferred{});
        // A build without threads (a browser's) opens and uses it on the main thread.
        s.worker = std::make_shared<ServiceStoreWorker>(
            s.queue, s.store, kThreadsAvailable ? ServiceStoreWorker::Mode::Thread : ServiceStoreWorker::Mode::Inline);
    }
    s.clipboard = std::make_shared<MemoryClipboard>();
    s.games = std::make_shared<LocalGameServices>(s.queue, s.screens, s.worker, std::move(catalogue));
    s.share = std::make_shared<LocalShareSheet>(s.queue, s.screens, s.clipboard);
    s.review = std::make_shared<LocalReviewService>(s.queue, s.screens, s.worker);
    engine.provide(s.queue);
    engine.provide(s.screens);
    engine.provide(s.store);
    engine.provide(s.worker);
    engine.provide<GameServices>(s.games);
    engine.provide<ShareSheet>(s.share);
    engine.provide<ReviewService>(s.review);
    engine.provide<Clipboard>(s.clipboard);
    return s;
}

}  // namespace vt
