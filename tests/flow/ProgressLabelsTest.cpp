/*
 * Checks that saved progress reaches a level's labels and the analytics, and that level starts are
 * counted. A test stores preferences or progress first, then loads a scene made by labelLevel,
 * since the components read what is stored while the scene loads. The start count lives in the
 * preference store, while level and flags come from the progress save, so the two are set
 * separately.
 */
#include "flow/GASceneProgression.h"
#include "flow/LevelProgression.h"
#include "flow/LevelUpdate.h"
#include "platform/ui/Text.h"
#include "storage/PreferenceKeys.h"
#include "tests/flow/FlowWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace vt {
namespace {

// Level 1 carries LevelUpdate, level 2 LevelProgression, both with a level and a flag label
// that read "-" until filled, and GASceneProgression.
void labelLevel(Scene& s, int index) {
    Scene::BuildScope scope(s);
    GameObject& level = s.createObject("LevelLabel");
    GameObject& flags = s.createObject("FlagLabel");
    level.add<Text>().text = "-";
    flags.add<Text>().text = "-";
    GameObject& o = s.createObject("Progress");
    if (index == 1) {
        LevelUpdate& u = o.add<LevelUpdate>();
        u.CurrentLevel = Ref<GameObject>(&level);
        u.CurrentYellowFlags = Ref<GameObject>(&flags);
    } else {
        LevelProgression& p = o.add<LevelProgression>();
        p.CurrentLevel = Ref<GameObject>(&level);
        p.CurrentYellowFlags = Ref<GameObject>(&flags);
    }
    // Present in both kinds of scene, so every load adds one report to the recorded analytics.
    o.add<GASceneProgression>();
}

// Needs a loaded scene and an object of that name with a Text, as nothing here checks for null.
std::string label(FlowWorld& w, const char* name) { return w.engine.activeScene()->find(name)->get<Text>()->text; }

// The labels are filled only once the new count passes 1: a stored 0 becomes 1 and leaves "-", a
// stored 1 becomes 2 and shows 12 and 30.
TEST(LevelUpdate, CountsStartsAtCreationAndLeavesTheLabelsOnTheVeryFirstRun) {
    struct Case {
        int stored;  // -1: absent
        int count;
        const char* level;
        const char* flags;
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    const Case cases[] = {{-1, 1, "-", "-"},
                          {0, 1, "-", "-"},
                          {1, 2, "12", "30"},
                          {41, 42, "12", "30"},
                          {kMost - 1, kMost, "12", "30"},
                          {kMost, kMost, "12", "30"}};  // a count at the int limit stays there
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new world for each case keeps one case's count and progress out of the next.
        FlowWorld w(labelLevel);
        if (c.stored >= 0) w.prefs->setInt(PreferenceKeys::GameLevel, c.stored);
        w.saveProgress(12, 30);
        w.load(1);
        w.frames(1);
        EXPECT_EQ(w.prefs->getInt(PreferenceKeys::GameLevel), c.count);
        EXPECT_EQ(w.find<LevelUpdate>()->LevelsPlayed, c.count);
        EXPECT_EQ(label(w, "LevelLabel"), c.level);
        EXPECT_EQ(label(w, "FlagLabel"), c.flags);
    }
}

// The second save falls between the load and the first frame. The level label still says 12, so
// its text was taken during the load, while the flag label already shows the newer 12.5. The
// stored count of 3 matters: on a very first run both labels would stay "-".
TEST(LevelUpdate, TheFlagLabelFollowsEverySaveFromTheNextFrameWhileTheLevelLabelKeepsItsStart) {
    FlowWorld w(labelLevel);
    w.prefs->setInt(PreferenceKeys::GameLevel, 3);
    w.saveProgress(12, 30);
    w.load(1);
    w.saveProgress(13, 12.5f);
    w.frames(1);
    EXPECT_EQ(label(w, "FlagLabel"), "12.5");
    EXPECT_EQ(label(w, "LevelLabel"), "12");
    w.saveProgress(13, 1e7f);
    w.frames(1);
    EXPECT_EQ(label(w, "FlagLabel"), "1E+07");
}

// No frame is run here, so the labels must be filled by the load itself. A negative level is shown
// as stored.
TEST(LevelProgression, FillsBothLabelsAtStartOrLeavesThemWithoutARecord) {
    FlowWorld w(labelLevel);
    w.load(2);
    EXPECT_EQ(label(w, "LevelLabel"), "-");
    w.saveProgress(-3, 30);
    w.load(2);
    EXPECT_EQ(label(w, "LevelLabel"), "-3");
    EXPECT_EQ(label(w, "FlagLabel"), "30");
}

// The last load is of scene 1 yet reports 12: the level comes from the saved progress, not from
// the scene's index.
TEST(GASceneProgression, ReportsEachStartWithTheStoredLevelAsText) {
    FlowWorld w(labelLevel);
    w.load(2);  // no record yet: the level the fields hold
    w.saveProgress(12, 0);
    w.load(2);
    w.load(1);
    EXPECT_EQ(w.analytics->reports, (std::vector<std::string>{"started 0", "started 12", "started 12"}));
}

}  // namespace
}  // namespace vt
