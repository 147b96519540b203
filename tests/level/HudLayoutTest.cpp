// The first level's interface on screens of every shape: each widget shown stays on the screen
// and clear of a phone's safe-area insets, and none of the run's controls and readouts overlaps
// another.
#include "platform/scene/BuildListFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedAppFolders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Widget.h"
#include "storage/SaveSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vt {
namespace {

TEST(HudLayout, EveryWidgetShownStaysOnScreenAndInsideTheSafeArea) {
    ScopedAppFolders folders;
    Engine engine;
    engine.provide(std::make_shared<PreferenceStore>(PreferenceStore::InMemory{}));
    std::vector<LoadError> errors;
    ASSERT_TRUE(loadBuildList(engine, std::string(VANTREK_CONTENT) + "/build.json", errors));
    SaveSystem::SavePlayer(PlayerData(1, 0));
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Level1")));
    engine.frame(0.02f);
    struct Case {
        Vec2 screen;
        ScreenInsets safe;
    } cases[] = {
        {{1280, 720}, {}},
        {{800, 500}, {}},
        {{1200, 400}, {}},
        {{500, 700}, {}},
        {{1920, 1080}, {}},
        {{2400, 1080}, {90, 0, 90, 40}},  // a phone on its side: the notch at the left, a bar below
        {{1080, 2400}, {0, 90, 0, 40}},   // upright
    };
    // The run's own canvas: its pieces (the health bar, the gift, the level, the buttons...) sit
    // side by side, each clear of the others.
    const GameObject* hud = engine.activeScene()->find("Canvas");
    ASSERT_NE(hud, nullptr);
    std::vector<const Widget*> pieces;
    for (const GameObject* o : hud->children()) {
        const Widget* w = o->get<Widget>();
        if (w && o->activeInScene() && !(w->anchorMin == Vec2{0, 0} && w->anchorMax == Vec2{1, 1})) pieces.push_back(w);
    }
    EXPECT_GT(pieces.size(), 6u);
    int checked = 0;
    for (const Case& c : cases) {
        SafeArea::set(c.safe);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Rect a = pieces[i]->screenRect(c.screen), b = pieces[j]->screenRect(c.screen);
                const bool overlap = a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
                                     a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
                EXPECT_FALSE(overlap) << pieces[i]->object().name() << " and " << pieces[j]->object().name() << " on "
                                      << c.screen.x << "x" << c.screen.y;
            }
        for (const Widget* w : engine.activeScene()->findAllOfType<Widget>()) {
            if (!w->canvas() || w->object().get<Canvas>()) continue;
            const Rect r = w->screenRect(c.screen);
            const std::string where =
                w->object().name() + " on " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
            EXPECT_GE(r.x, c.safe.left - 0.5f) << where;
            EXPECT_GE(r.y, c.safe.top - 0.5f) << where;
            EXPECT_LE(r.x + r.width, c.screen.x - c.safe.right + 0.5f) << where;
            EXPECT_LE(r.y + r.height, c.screen.y - c.safe.bottom + 0.5f) << where;
            ++checked;
        }
    }
    SafeArea::set({});
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace vt
