// The game's own reports through the service both executables provide: a level start and both
// result screens' menu buttons, in the outbox in order and delivered to a collector, which
// leaves the outbox empty.
#include "services/LocalCollector.h"
#include "services/OutboxTestSupport.h"

#include "app/game/GameSetup.h"
#include "flow/GASceneProgression.h"
#include "flow/RetryMenu.h"
#include "flow/VictoryMenu.h"
#include "platform/scene/Engine.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/store/ScopedAppFolders.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(RunReports, ALevelStartAndBothMenuButtonsAreReportedInOrderAndDelivered) {
    ScopedAppFolders folders;
    test::LocalCollector collector;
    const std::string outbox = OutboxAnalytics::outboxPath(folders.dataPath());
    // The 3 saved here comes back as "3" in both game_started reports below, so it has to be
    // stored before a level starts.
    SaveSystem::SavePlayer(PlayerData(3, 0));
    {
        // The engine lives in its own block so that it and the services it holds are gone before
        // the collector's lines and the outbox are checked. There is no waiting after the block.
        Engine engine;
        SetupOptions options;
        options.analyticsUrl = collector.url();
        provideServices(engine, options);
        // The place in the list is the build index: loadSceneNow(1) opens Level1, and the menu
        // buttons must end at the scene named Menu.
        engine.setBuildList({{"Menu", "", [](Engine& e, int i, std::string&) { return e.newScene("Menu", i); }},
                             {"Level1", "", [](Engine& e, int i, std::string&) {
                                  auto s = e.newScene("Level1", i);
                                  s->createObject("Reports").add<GASceneProgression>();
                                  s->createObject("Victory").add<VictoryMenu>().score = 12;
                                  s->createObject("Retry").add<RetryMenu>().score = 2.5f;
                                  return s;
                              }}});
        auto frames = [&](int n) {
            for (int f = 0; f < n; ++f) engine.frame(0.02f);
        };
        ASSERT_TRUE(engine.loadSceneNow(1));
        engine.activeScene()->findOfType<VictoryMenu>()->Menu();
        // 60 frames of 0.02 s are 1.2 s of game time. The retry menu below gets a single frame to
        // reach the menu.
        frames(60);  // the menu after the transition
        ASSERT_EQ(engine.activeSceneName(), "Menu");

        ASSERT_TRUE(engine.loadSceneNow(1));
        engine.activeScene()->findOfType<RetryMenu>()->Menu();
        frames(1);
        ASSERT_EQ(engine.activeSceneName(), "Menu");
    }
    std::vector<std::string> got;
    for (const std::string& line : collector.lines()) {
        const auto report = parseReportLine(line);
        ASSERT_TRUE(report) << line;
        // Event and values are joined into one string, such as game_finished [true,12.0,{}], so a
        // single comparison checks content, order and number of reports. The score 12 is expected
        // as 12.0 because it is reported as a floating-point number.
        got.push_back((*report)["event"].get<std::string>() + " " + (*report)["values"].dump());
    }
    EXPECT_EQ(got, (std::vector<std::string>{R"(game_started ["3"])", R"(game_finished [true,12.0,{}])",
                                             R"(game_started ["3"])", R"(game_finished [false,2.5,{}])"}));
    EXPECT_TRUE(test::outboxReports(outbox).empty());
}

}  // namespace
}  // namespace vt
