#pragma once
// The desktop's platform services, wired together and handed to an engine: the main-thread queue
// and the screens they share, the game-services client, the share sheet and the review prompt,
// all keeping their state in one local store.
#include "platform/services/LocalGameServices.h"

#include <memory>

namespace vt {

class Clipboard;
class Engine;
class LocalReviewService;
class LocalServicesStore;
class LocalShareSheet;
class MainThreadQueue;
class ServiceScreens;
class ServiceStoreWorker;

struct LocalServices {
    std::shared_ptr<MainThreadQueue> queue;
    std::shared_ptr<ServiceScreens> screens;
    std::shared_ptr<LocalServicesStore> store;
    std::shared_ptr<ServiceStoreWorker> worker;  // every use of the store goes through it
    std::shared_ptr<LocalGameServices> games;
    std::shared_ptr<LocalShareSheet> share;
    std::shared_ptr<LocalReviewService> review;
    std::shared_ptr<Clipboard> clipboard;
};

// Provides every local service to the engine; the store defaults to the file in the data folder,
// opened and used on a worker thread. A store handed in is used on the caller's thread.
LocalServices provideLocalServices(Engine& engine, GameServicesCatalogue catalogue,
                                   std::shared_ptr<LocalServicesStore> store = nullptr);

}  // namespace vt
