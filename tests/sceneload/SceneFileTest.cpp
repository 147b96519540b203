// A good scene file: objects, transforms, components with every kind of field, references (forward,
// by id, name and path), scene-local and content templates, placements, and spawning from them.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "sceneload/LoadTypes.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::test {
namespace {

const std::string kFixtures = VANTREK_FIXTURES "/scenes";

std::string joined(const std::vector<LoadError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
}

GameObject* childNamed(GameObject& parent, const std::string& name) { return parent.findChild(name); }

// Loads Good.json afresh for each test, with its own engine and build index 4, so a test may move
// the scene away or change the engine without touching the others.
class GoodScene : public ::testing::Test {
protected:
    void SetUp() override {
        scene = SceneLoader(engine, kFixtures).loadScene(kFixtures + "/Good.json", 4, errors);
        ASSERT_TRUE(scene) << joined(errors);
        // A scene can be judged loaded by its pointer alone, so the error list is checked too: a
        // good file must leave nothing in it. A fatal failure here also keeps the test body from
        // running on a null scene.
        ASSERT_TRUE(errors.empty());
    }
    // Returns the first object with this name from the whole scene, at any depth and active or
    // not. It throws rather than returning null, so tests can use the reference directly; it needs
    // `scene` to be still held by the fixture.
    GameObject& object(const std::string& name) {
        for (GameObject* o : scene->allObjects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }

    // Declared before the scene, so it is destroyed after it: members go in reverse order, and the
    // scene was loaded with this engine.
    Engine engine;
    std::vector<LoadError> errors;
    std::unique_ptr<Scene> scene;
};

TEST_F(GoodScene, BuildsObjectsWithTheirHierarchyTagsActiveFlagsAndWorldPoses) {
    EXPECT_EQ(scene->name(), "Good");
    EXPECT_EQ(scene->buildIndex(), 4);
    GameObject& player = object("Player");
    EXPECT_EQ(player.tag(), "Player");
    expectNear(player.transform().position(), {1, 2, 3});

    GameObject* gun = childNamed(player, "Gun");
    ASSERT_TRUE(gun);
    EXPECT_FALSE(gun->activeSelf());
    // The gun sits 2 ahead of the player, who faces +x after a yaw of 90 degrees.
    expectNear(gun->transform().position(), {3, 2, 3});
    expectNear(gun->transform().localScale(), {2, 2, 2});

    GameObject& fill = object("Fill");
    ASSERT_TRUE(fill.parent());
    EXPECT_EQ(fill.parent()->name(), "Health");
    EXPECT_EQ(fill.parent()->parent()->name(), "Canvas");
    expectNear(fill.transform().position(), {10, 0, 0});

    // The comparison is of whole vectors, so it checks the order of the roots as well as their
    // names, and that children such as Gun and Fill are not listed among them.
    std::vector<std::string> roots;
    for (GameObject* r : scene->roots()) roots.push_back(r->name());
    EXPECT_EQ(roots,
              (std::vector<std::string>{"Player", "Camera", "Canvas", "Marker A", "Marker B", "Flag", "Spawner"}));
}

// The probe's snapshot fields start at -1, false and 0, so the values below can only come from
// onAdded, and they show that the loader had filled the fields by then.
TEST_F(GoodScene, ReadsFieldValuesOfEveryKindBeforeTheComponentHearsItWasAdded) {
    auto* probe = object("Player").get<LoadProbe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -4);
    EXPECT_FLOAT_EQ(probe->speed, 6.5f);
    EXPECT_EQ(probe->label, "van");
    EXPECT_EQ(probe->offset, Vec3(0, 1, 0));
    // Dividing by the length 2 gives exactly [0, 0, 0, 1], so an exact comparison is enough here.
    EXPECT_EQ(probe->turn, Quat::identity());  // normalised from [0, 0, 0, 2]
    EXPECT_EQ(probe->steps, (std::vector<float>{0.5f, 1, 2}));

    EXPECT_EQ(probe->addedCount, 1);
    EXPECT_FLOAT_EQ(probe->speedWhenAdded, 6.5f);
    // Flag stands after Player among the roots, so a target already bound in onAdded means that
    // references are resolved before components hear they were added, not object by object.
    EXPECT_TRUE(probe->targetWhenAdded);

    // Fields the file leaves out keep their defaults.
    auto* spawner = object("Spawner").get<LoadProbe>();
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->label, "unset");
    EXPECT_FLOAT_EQ(spawner->speed, 1);
}

// The probe on Player refers to objects in each way the file format offers, and each reference
// must end at the very object in this scene, hence the comparisons of addresses.
TEST_F(GoodScene, ResolvesReferencesByIdPathAndNameIncludingForwardOnes) {
    auto* probe = object("Player").get<LoadProbe>();
    GameObject& flag = object("Flag");
    EXPECT_EQ(probe->target.get(), &flag);                             // by id, declared later
    EXPECT_EQ(probe->marker.get(), object("Fill").get<LoadMarker>());  // component by path
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].get(), &object("Camera"));  // by unique name
    // A null entry keeps its slot in the list: the size stays 3 and Player is still at index 2.
    EXPECT_TRUE(probe->targets[1].gone());                  // null
    EXPECT_EQ(probe->targets[2].get(), &object("Player"));
}

// Marker A and Marker B check what a placement may override, and Flag checks a template with a
// child and with references between its own parts.
TEST_F(GoodScene, PlacementsCopyTheirTemplateWithTheirOwnOverridesAndReferencesWithinTheCopy) {
    GameObject& a = object("Marker A");
    EXPECT_EQ(a.tag(), "Pickup");
    ASSERT_TRUE(a.get<LoadMarker>());
    EXPECT_EQ(a.get<LoadMarker>()->value, 7);
    expectNear(a.transform().position(), {0, 0, 5});
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(object("Marker B").activeSelf());

    // The content template: its own child, then the placement's extra child.
    GameObject& flag = object("Flag");
    EXPECT_EQ(flag.tag(), "Finish");
    expectNear(flag.transform().position(), {0, 0, 100});
    // The template brings Pole and the placement adds Banner, in that order; the prototype itself
    // has just one child, which the spawning test relies on.
    ASSERT_EQ(flag.children().size(), 2u);
    GameObject* pole = flag.children()[0];
    EXPECT_EQ(pole->name(), "Pole");
    EXPECT_EQ(flag.children()[1]->name(), "Banner");
    // World position: the placement's {0, 0, 100} plus the pole's own offset of {0, 3, 0} from its
    // parent.
    expectNear(pole->transform().position(), {0, 3, 100});
    auto* flagProbe = flag.get<LoadProbe>();
    ASSERT_TRUE(flagProbe);
    EXPECT_EQ(flagProbe->label, "flag");
    // The template's reference to its own child must be redirected to the child of this copy. Left
    // alone it would point into the prototype, which is why the target's scene is compared below
    // as well.
    EXPECT_EQ(flagProbe->target.get(), pole);
    EXPECT_EQ(flagProbe->marker.get(), pole->get<LoadMarker>());
    EXPECT_EQ(&flagProbe->target->scene(), scene.get());
}

// Flag can be found in the engine by name, while Marker cannot, yet the Spawner's field still
// reaches Marker through its TemplateRef.
TEST_F(GoodScene, ContentTemplatesJoinTheEngineOnceAndSceneTemplatesStayWithTheScene) {
    auto flag = engine.findTemplate("Flag");
    ASSERT_TRUE(flag);
    EXPECT_EQ(object("Player").get<LoadProbe>()->spawn.get(), flag.get());
    EXPECT_FALSE(engine.findTemplate("Marker"));
    const ObjectTemplate* marker = object("Spawner").get<LoadProbe>()->spawn.get();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->name(), "Marker");

    // A second scene reuses the engine's prototype instead of building it again.
    std::vector<LoadError> again;
    auto second = SceneLoader(engine, kFixtures).loadScene(kFixtures + "/Good.json", 5, again);
    ASSERT_TRUE(second) << joined(again);
    // Equal pointers mean the second load did not replace the prototype, so references held by the
    // first scene and the second agree.
    EXPECT_EQ(engine.findTemplate("Flag"), flag);
}

// Spawning goes through a live scene, so the loaded one is first handed to the engine. From then
// on the fixture's `scene` is null and object() must not be called; the test uses `live` instead.
TEST_F(GoodScene, SpawnedCopiesOfALoadedTemplatePointAtTheirOwnParts) {
    Scene& live = engine.adoptScene(std::move(scene));
    const TemplateRef& flag = live.find("Player")->get<LoadProbe>()->spawn;
    GameObject* one = live.spawn(flag, {5, 0, 0});
    GameObject* two = live.spawn(flag, {6, 0, 0});
    ASSERT_TRUE(one && two);
    for (GameObject* copy : {one, two}) {
        auto* probe = copy->get<LoadProbe>();
        ASSERT_TRUE(probe);
        // One child, not two: Banner belongs to the placement in the file and is no part of the
        // template.
        ASSERT_EQ(copy->children().size(), 1u);
        GameObject* pole = copy->children()[0];
        EXPECT_EQ(probe->target.get(), pole);
        EXPECT_EQ(probe->marker.get(), pole->get<LoadMarker>());
        // Each copy hears onAdded once for itself; a count of 2 would mean it was told twice.
        EXPECT_EQ(probe->addedCount, 1);
    }
    expectNear(two->children()[0]->transform().position(), {6, 3, 0});
    // The prototype itself is untouched.
    EXPECT_EQ(flag->root().children().size(), 1u);
    // The copy's target has to differ from the prototype's pole, or every spawned flag would share
    // one target.
    EXPECT_NE(one->get<LoadProbe>()->target.get(), flag->root().children()[0]);
}

// Both calls share one error list, so the last check covers the repeated load as well as the
// first. The repeat must give the same pointer that the engine holds.
TEST(TemplateLoading, LoadsAContentTemplateByNameOnceAndKeepsItInTheEngine) {
    Engine engine;
    std::vector<LoadError> errors;
    SceneLoader loader(engine, kFixtures);
    auto flag = loader.loadTemplate("Flag", errors);
    ASSERT_TRUE(flag) << joined(errors);
    EXPECT_EQ(flag->root().name(), "Flag");  // the object takes the template's name when it gives none
    EXPECT_EQ(engine.findTemplate("Flag"), flag);
    EXPECT_EQ(loader.loadTemplate("Flag", errors), flag);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// The first entry of "set" has no path and applies to the placed object itself; the second reaches
// the child Hand by path. Zed 2 is placed without "set" after Zed 1, so its value of 7 and its
// empty target show that the overrides went to the copy and not to the template.
TEST(PlacementFieldValues, SetFieldsOfTheCopyAndReferToObjectsOfTheScene) {
    Engine engine;
    std::vector<LoadError> errors;
    auto scene = SceneLoader(engine, kFixtures)
                     .loadSceneText(R"({
      "scene": "Set",
      "templates": {"Zed": {"name": "Zed", "components": [{"type": "LoadProbe", "speed": 2}],
                            "children": [{"name": "Hand", "components": [{"type": "LoadMarker", "value": 7}]}]}},
      "objects": [
        {"name": "Van"},
        {"use": "Zed", "name": "Zed 1", "set": [
           {"type": "LoadProbe", "target": {"ref": "Van"}, "label": "first"},
           {"path": "Hand", "type": "LoadMarker", "value": 9}]},
        {"use": "Zed", "name": "Zed 2"}
      ]})",
                                    "set.json", 0, errors);
    ASSERT_TRUE(scene) << joined(errors);
    auto* first = scene->find("Zed 1")->get<LoadProbe>();
    auto* second = scene->find("Zed 2")->get<LoadProbe>();
    EXPECT_EQ(first->target.get(), scene->find("Van"));
    EXPECT_EQ(first->label, "first");
    EXPECT_EQ(first->speed, 2);  // what the set leaves alone stays as the template has it
    EXPECT_EQ(scene->find("Zed 1")->findChild("Hand")->get<LoadMarker>()->value, 9);
    EXPECT_TRUE(second->target.gone());
    EXPECT_EQ(scene->find("Zed 2")->findChild("Hand")->get<LoadMarker>()->value, 7);
}

TEST(PlacementFieldValues, BadEntriesNameTheirPlace) {
    struct Case {
        const char* set;
        const char* place;
        const char* reason;
    };
    // Each text becomes the value of "set" on the first object, so places start with
    // /objects/0/set, followed by the entry's index and the key at fault. For example, Zed has a
    // child Hand but no Foot, so the fourth case is blamed on /objects/0/set/0/path.
    const Case cases[] = {
        {R"({"type": "LoadProbe"})", "/objects/0/set", "expected an array"},
        {R"([{"label": "x"}])", "/objects/0/set/0", "\"type\""},
        {R"([{"type": "LoadMarker"}])", "/objects/0/set/0/type", "has no LoadMarker"},
        {R"([{"path": "Foot", "type": "LoadMarker"}])", "/objects/0/set/0/path", "no object at 'Foot'"},
        {R"([{"type": "LoadProbe", "nope": 1}])", "/objects/0/set/0/nope", "unknown field"},
        {R"([{"type": "LoadProbe", "speed": "fast"}])", "/objects/0/set/0/speed", "wrong value"},
    };
    for (const Case& c : cases) {
        Engine engine;
        std::vector<LoadError> errors;
        const std::string text = std::string(R"({"scene": "Set", "templates": {"Zed": {"name": "Zed",
            "components": [{"type": "LoadProbe"}], "children": [{"name": "Hand"}]}},
            "objects": [{"use": "Zed", "set": )") +
                                 c.set + "}]}";
        // One bad entry is enough to refuse the whole scene, not just to skip the override.
        EXPECT_FALSE(SceneLoader(engine, kFixtures).loadSceneText(text, "set.json", 0, errors)) << c.set;
        bool found = false;
        // The place must match exactly but the reason only in part, so messages can be reworded
        // around the quoted words. Further errors beside the expected one are accepted.
        for (const auto& e : errors)
            found = found || (e.place == c.place && e.reason.find(c.reason) != std::string::npos);
        EXPECT_TRUE(found) << c.set << " gave:\n" << joined(errors);
    }
}

}  // namespace
}  // namespace vt::test
