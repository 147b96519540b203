#pragma once
// An engine with the local platform services on an in-memory store, fresh app folders for the
// progress file and a standing clock, and a fresh "run": the activated game-services client of
// an earlier test is forgotten. Frames are 0.02 s.
#include "app/game/GameSetup.h"
#include "meta/PlayGames.h"
#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceScreens.h"
#include "platform/store/LocalServicesStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"

#include <memory>
#include <string>

namespace vt {

struct ServicesWorld {
    static constexpr LocalDateTime kNow{2026, 5, 2, 18, 30, 0};

    ServicesWorld() : clock(kNow) {
        PlayGames::platform.reset();
        GameServices::resetActive();
        engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
        services = provideLocalServices(engine, gameServicesAccount(),
                                        std::make_shared<LocalServicesStore>(LocalServicesStore::InMemory{}));
        newScene("Menu");
    }
    ~ServicesWorld() {
        PlayGames::platform.reset();
        GameServices::resetActive();
    }

    // Replaces the running scene with an empty one, as a scene load would.
    Scene& newScene(const std::string& name) {
        scene = &engine.adoptScene(engine.newScene(name));
        return *scene;
    }
    template <class T>
    T& add(const std::string& objectName) {
        return scene->createObject(objectName).add<T>();
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(0.02f);
    }
    std::int64_t makeLocalProfile(const std::string& name) { return *services.store->addProfile(name, true, kNow); }
    ServiceScreen* topScreen() const { return services.screens->top(); }

    ScopedAppFolders folders;
    ScopedClock clock;
    Engine engine;
    LocalServices services;
    Scene* scene = nullptr;
};

}  // namespace vt
