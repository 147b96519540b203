// Spawning copies of templates: pose, structure, and references inside the template.
#include "scene/SceneProbe.h"
#include "support/ExpectNear.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt::test {
namespace {

// A crate with a lid and a hidden marker; the crate's probe refers to the lid and its probe.
struct Crate {
    // Keeps the template alive; the plain pointers below lead into it and are good only as long as
    // it exists.
    std::shared_ptr<ObjectTemplate> tpl;
    GameObject* lid = nullptr;
    SceneProbe* crateProbe = nullptr;
    SceneProbe* lidProbe = nullptr;

    explicit Crate(Engine& engine) : tpl(engine.createTemplate("Crate")) {
        GameObject& root = tpl->root();
        root.setTag("Loot");
        // Position and rotation are set to values a copy must not show, and the scale to one it
        // must keep, so the spawn test can tell them apart.
        root.transform().setLocalPosition({5, 5, 5});
        root.transform().setLocalRotation(Quat::euler(0, 90, 0));
        root.transform().setLocalScale({2, 2, 2});
        lid = &tpl->holder().createObject("Lid", &root);
        lid->transform().setLocalPosition({0, 1, 0});
        lid->transform().setLocalRotation(Quat::euler(0, 0, 30));
        // Inactive by its own flag, which a copy has to carry over.
        tpl->holder().createObject("Marker", &root).setActive(false);
        crateProbe = &probe(root, "crate");
        lidProbe = &probe(*lid, "lid");
        // The references run both ways between crate and lid. Whichever is copied first refers to
        // something not copied yet, so they can be pointed at the copies only once both exist.
        crateProbe->target = Ref<GameObject>(*lid);
        crateProbe->partner = Ref<SceneProbe>(*lidProbe);
        lidProbe->partner = Ref<SceneProbe>(*crateProbe);
    }
};

TEST(Template, SpawnPlacesTheCopyAtThePositionWithIdentityRotationAndKeepsItsInsides) {
    SceneRig rig;
    Crate crate(rig.engine);
    Scene& s = rig.start();

    GameObject& copy = s.spawn(*crate.tpl, {3, 0, 10});
    EXPECT_EQ(copy.name(), "Crate");
    EXPECT_EQ(copy.tag(), "Loot");
    EXPECT_EQ(copy.parent(), nullptr);
    expectNear(copy.transform().position(), {3, 0, 10});
    // The prototype is turned by 90 degrees; a spawn without a rotation replaces that with
    // identity.
    EXPECT_EQ(copy.transform().rotation(), Quat::identity());
    expectNear(copy.transform().lossyScale(), {2, 2, 2});
    ASSERT_EQ(copy.children().size(), 2u);
    GameObject& lid = *copy.findChild("Lid");
    // The lid's local (0, 1, 0) is doubled by the crate's scale and added to (3, 0, 10), which
    // gives (3, 2, 10).
    expectNear(lid.transform().position(), {3, 2, 10});
    EXPECT_LT(Quat::angle(lid.transform().localRotation(), Quat::euler(0, 0, 30)), 0.01f);
    EXPECT_FALSE(copy.findChild("Marker")->activeSelf());
    // The prototype has the same name, but only the copy can be found in the scene.
    EXPECT_EQ(s.find("Crate"), &copy);

    const GameObject& other = s.spawn(*crate.tpl, {0, 0, 0}, Quat::euler(0, 45, 0));
    EXPECT_NE(&other, &copy);
    EXPECT_LT(Quat::angle(other.transform().rotation(), Quat::euler(0, 45, 0)), 0.01f);
    // The prototype itself is untouched and stays out of the scene.
    expectNear(crate.tpl->root().transform().position(), {5, 5, 5});
    // The two copies only; the prototype carries the tag as well and would make it three.
    EXPECT_EQ(s.findAllWithTag("Loot").size(), 2u);
}

TEST(Template, ReferencesInsideTheTemplatePointAtTheCopiesAndOthersAreKept) {
    SceneRig rig;
    Crate crate(rig.engine);
    GameObject& world = rig.scene().createObject("World");
    crate.lidProbe->target = Ref<GameObject>(world);  // points out of the template
    Scene& s = rig.start();

    GameObject& first = s.spawn(*crate.tpl, {});
    GameObject& second = s.spawn(*crate.tpl, {0, 0, 5});
    // Two copies are checked, so a reference that led from one copy into the other would show up.
    for (GameObject* copy : {&first, &second}) {
        SceneProbe* crateProbe = copy->get<SceneProbe>();
        GameObject* lid = copy->findChild("Lid");
        SceneProbe* lidProbe = lid->get<SceneProbe>();
        EXPECT_EQ(crateProbe->target.get(), lid);
        EXPECT_EQ(crateProbe->partner.get(), lidProbe);
        EXPECT_EQ(lidProbe->partner.get(), crateProbe);
        // World is not part of the template, so both copies refer to the very same object.
        EXPECT_EQ(lidProbe->target.get(), &world);
    }
    EXPECT_EQ(crate.crateProbe->target.get(), crate.lid);  // the prototype keeps its own
    EXPECT_EQ(crate.crateProbe->partner.get(), crate.lidProbe);

    // Ending one copy must leave the references inside its sibling intact, and the template must
    // still be fit to spawn from.
    first.destroy();
    rig.frames(1);
    EXPECT_EQ(second.get<SceneProbe>()->target.get(), second.findChild("Lid"));
    EXPECT_FALSE(second.get<SceneProbe>()->partner.gone());
    GameObject& third = s.spawn(*crate.tpl, {});
    EXPECT_EQ(third.get<SceneProbe>()->target.get(), third.findChild("Lid"));
}

// Not registered: the registry cannot copy it.
class Unlisted : public Component {};

// The template root holds one component the registry knows and one it does not.
TEST(Template, EmptyTemplateRefSpawnsNothingAndUnregisteredComponentsAreLeftOut) {
    SceneRig rig;
    auto tpl = rig.engine.createTemplate("Plain");
    tpl->root().add<Unlisted>();
    probe(tpl->root(), "plain");
    Scene& s = rig.start();

    // Spawning through a TemplateRef gives a pointer, so an empty one can answer with null and add
    // nothing to the scene.
    EXPECT_EQ(s.spawn(TemplateRef(), {1, 2, 3}), nullptr);
    EXPECT_EQ(s.objectCount(), 0u);

    LogCapture cap;
    GameObject* copy = s.spawn(TemplateRef(tpl), {1, 2, 3});
    ASSERT_NE(copy, nullptr);
    // The unknown component is skipped with a warning, while the rest of the object is still
    // copied.
    EXPECT_EQ(copy->get<Unlisted>(), nullptr);
    EXPECT_NE(copy->get<SceneProbe>(), nullptr);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "Cannot copy a component of object 'Plain'"));
}

}  // namespace
}  // namespace vt::test
