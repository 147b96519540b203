// Registering types by name.
#include "scene/SceneProbe.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Widget.h"

#include <array>

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Takes a name SceneProbe already holds. Its field "extra" tells its table apart from
// SceneProbe's, which has "label".
class NameTaken : public Behaviour {
public:
    int extra = 0;
};

// Relies on SceneProbe being in the process-wide registry before the test runs. A second type
// under its name is reported, the name keeps leading to the first type, and a look-up by C++ type
// finds either one.
TEST(TypeRegistry, SecondTypeUnderATakenNameIsReportedAndBothStayUsable) {
    LogCapture cap;
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<NameTaken>("SceneProbe", [](TypeBuilder<NameTaken>& t) { t.field("extra", &NameTaken::extra); });
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Type name 'SceneProbe' is registered twice"));

    ASSERT_NE(registry.find("SceneProbe"), nullptr);
    EXPECT_EQ(registry.find("SceneProbe")->type, std::type_index(typeid(SceneProbe)));
    ASSERT_NE(registry.find<NameTaken>(), nullptr);
    EXPECT_NE(registry.find<NameTaken>()->field("extra"), nullptr);
    ASSERT_NE(registry.find<SceneProbe>(), nullptr);
    EXPECT_NE(registry.find<SceneProbe>()->field("label"), nullptr);
}

// A widget subtype registered only after a type that refers to it.
class LateWidget : public Widget {};
// Refers to the late type once alone and once in a list, because the two kinds of field word their
// errors differently.
class PointsAtLateWidget : public Behaviour {
public:
    Ref<LateWidget> target;
    std::vector<Ref<LateWidget>> targets;
};

// Load errors of a one-object scene whose component is given as JSON.
std::vector<std::string> loadErrors(const std::string& component) {
    Engine engine;
    std::vector<LoadError> errors;
    // "Bare" is object 0 and has no components, so a reference to it finds an object but not the
    // wanted type. "Holder" is object 1 with the given component as its first, which is why the
    // expected places begin with /objects/1/components/0. The result of the load is ignored; only
    // the collected errors matter.
    SceneLoader(engine).loadSceneText(R"({"scene": "S", "objects": [{"name": "Bare"},
        {"name": "Holder", "components": [)" +
                                          component + "]}]}",
                                      "S.json", 0, errors);
    std::vector<std::string> out;
    out.reserve(errors.size());
    for (const LoadError& e : errors) out.push_back(e.place + ": " + e.reason);
    return out;
}

TEST(TypeRegistry, AReferenceNamesItsTypeByItsOwnNameWhateverTheRegistrationOrder) {
    TypeRegistry& registry = TypeRegistry::instance();
    // The registry has no name for LateWidget yet when these two fields are described. The errors
    // below must still call it "LateWidget", so the name has to be found after this call.
    registry.add<PointsAtLateWidget>("PointsAtLateWidget", [](TypeBuilder<PointsAtLateWidget>& t) {
        t.field("target", &PointsAtLateWidget::target).field("targets", &PointsAtLateWidget::targets);
    });
    registry.add<LateWidget>("LateWidget", [](TypeBuilder<LateWidget>& t) { t.inherit<Widget>(); });

    EXPECT_EQ(loadErrors(R"({"type": "PointsAtLateWidget", "target": {"ref": "Bare"}, "targets": [{"ref": "Bare"}]})"),
              (std::vector<std::string>{
                  "/objects/1/components/0/target: wrong value for 'target' (LateWidget): object 'Bare' has no "
                  "LateWidget",
                  "/objects/1/components/0/targets: wrong value for 'targets' (list of LateWidget): [0]: object 'Bare' "
                  "has no LateWidget"}));
}

// An array member is a run of numbered fields; runtime state is in the table but not settable.
class Battery : public Behaviour {
public:
    // Three elements become the fields slot, slot2 and slot3: the first keeps the plain name and
    // numbering goes on from 2.
    std::array<int, 3> slot{};
    float heat = 0;
};

TEST(TypeRegistry, ArrayMembersAreNumberedFieldsAndRuntimeStateIsNotSetFromAFile) {
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<Battery>("Battery", [](TypeBuilder<Battery>& t) {
        t.field("slot", &Battery::slot, FieldMeta::required("a slot"))
            .field("heat", &Battery::heat, FieldMeta::readOnly());
    });
    const TypeInfo* info = registry.find<Battery>();
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    // A star marks a required field, so one comparison checks the names, their order and that the
    // array's requirement reaches all three elements but not heat.
    for (const FieldInfo& f : info->fields) names.push_back(f.name + (f.required() ? "*" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"slot*", "slot2*", "slot3*", "heat"}));

    Battery battery;
    NoReferenceContext none;
    std::string error;
    // read() goes from a file value into the object, and write() from the object to a value.
    // Setting slot3 to 7 must change index 2 alone, giving {0, 0, 7}.
    ASSERT_TRUE(info->field("slot3")->read(battery, 7, none, error));
    EXPECT_EQ(battery.slot, (std::array<int, 3>{0, 0, 7}));
    battery.heat = 2.5f;
    // Runtime state can still be written out; only setting it from a scene file is refused. 2.5
    // has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(info->field("heat")->write(battery), 2.5f);

    // slot2 is accepted, slot4 is one past the last element, and heat is refused although it is in
    // the table. The field list in the message leaves heat out, as a file can't set it. Since the
    // errors are compared whole, this also fixes that the absent slot and slot3 add none here.
    EXPECT_EQ(loadErrors(R"({"type": "Battery", "slot2": 1, "slot4": 1, "heat": 1})"),
              (std::vector<std::string>{
                  "/objects/1/components/0/heat: the field 'heat' of Battery is runtime state, not set from a scene "
                  "file",
                  "/objects/1/components/0/slot4: unknown field 'slot4' of Battery (its fields: slot, slot2, slot3)"}));
}

// A registry of its own (a tool's, a test's) holds its base types itself: a derived type inherits
// what that registry holds, not what the process-wide one does.
class OwnBase : public Behaviour {
public:
    int power = 0;
    // Empty because the test asks only whether the operation is in the derived table and does not
    // call it.
    void Charge() {}
};
// Adds nothing of its own, so whatever its table holds must have come from the base.
class OwnDerived : public OwnBase {};

TEST(TypeRegistry, ABaseIsLookedUpInTheRegistryTheTypeIsAddedTo) {
    TypeRegistry own;
    // The base goes in before the derived type, since inherit() needs to find it in this registry
    // while the derived type is being added.
    own.add<OwnBase>("OwnBase", [](TypeBuilder<OwnBase>& t) {
        t.field("power", &OwnBase::power, FieldMeta::tag()).op("Charge", &OwnBase::Charge);
    });
    own.add<OwnDerived>("OwnDerived", [](TypeBuilder<OwnDerived>& t) { t.inherit<OwnBase>(); });
    const TypeInfo* derived = own.find<OwnDerived>();
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(derived->field("power"), nullptr);
    // The tag mark shows that a field's metadata is inherited along with its name.
    EXPECT_TRUE(derived->field("power")->meta.isTag);
    EXPECT_NE(derived->operation("Charge"), nullptr);
    EXPECT_EQ(TypeRegistry::instance().find<OwnBase>(), nullptr);

    // The process-wide registry never saw the base: adding the derived type there reports it.
    LogCapture cap;
    TypeRegistry::instance().add<OwnDerived>("OwnDerivedElsewhere",
                                             [](TypeBuilder<OwnDerived>& t) { t.inherit<OwnBase>(); });
    EXPECT_TRUE(cap.contains(LogLevel::Error, "inherits from"));
    // The type is still registered after the error, so find() gives a table, but one without the
    // base's fields.
    EXPECT_EQ(TypeRegistry::instance().find<OwnDerived>()->field("power"), nullptr);
}

}  // namespace
}  // namespace vt::test
