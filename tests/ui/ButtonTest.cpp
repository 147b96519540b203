/*
 * Checks that button clicks and slider changes run their bindings, which call a named operation on
 * a target object's component or switch an object on or off. Two probe types record the calls that
 * reach them; registerTestTypes makes them known by name, and ButtonScene puts both on one target
 * so that the choice of component can be seen. Later tests read bindings from JSON, where mistakes
 * are reported on loading, and spawn a template whose bindings must follow the copy. The last one
 * looks up the UI types and some of their fields in the registry.
 */
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "support/TestTypes.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace vt {

// Records the operations that bindings call.
class BindingProbe : public Behaviour {
public:
    // One list for all operations, so a test checks their order as well as their arguments.
    std::vector<std::string> calls;
    void Poke() { calls.push_back("Poke"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    // std::to_string writes six decimals, so 2.5 is recorded as "float 2.500000".
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeText(const std::string& v) { calls.push_back("text " + v); }
    // Bindings use these strings to find an operation, so a renamed string must also change in the
    // tests' calls and JSON.
    static void describe(TypeBuilder<BindingProbe>& t) {
        t.op("Poke", &BindingProbe::Poke)
            .op("TakeInt", &BindingProbe::TakeInt)
            .op("TakeFloat", &BindingProbe::TakeFloat)
            .op("TakeText", &BindingProbe::TakeText);
    }
};

// A second type with an operation of the same name, to tell which component a binding reaches.
class OtherProbe : public Behaviour {
public:
    int pokes = 0;
    void Poke() { ++pokes; }
    static void describe(TypeBuilder<OtherProbe>& t) { t.op("Poke", &OtherProbe::Poke); }
};

namespace test {
// Stays outside the unnamed namespace: it defines the function that the test program's main calls
// before the tests run, and inside it would be a separate, local function.
void registerTestTypes(TypeRegistry& registry) {
    registry.add<BindingProbe>("BindingProbe");
    registry.add<OtherProbe>("OtherProbe");
}
}  // namespace test

namespace {

using uitest::NameContext;
using uitest::TestScene;

// Members are initialised in the order they are declared, so target must come before the probes
// added to it. BindingProbe is added before OtherProbe, which makes it the one that a "Poke"
// without a component name reaches.
struct ButtonScene : TestScene {
    GameObject& target = make("Target");
    GameObject& panel = make("Panel");
    BindingProbe& probe = target.add<BindingProbe>();
    OtherProbe& other = target.add<OtherProbe>();
    Button& button = make("Ok").add<Button>();
};

TEST(Button, ClickRunsEachBindingInOrderWithItsArgument) {
    ButtonScene s;
    Ref<GameObject> target(s.target);
    s.button.onClick = {
        UiBinding::call(target, "TakeInt", 3),
        UiBinding::call(target, "TakeFloat", 2.5f),
        UiBinding::call(target, "TakeFloat", 4),  // an int argument reaches a float operation
        UiBinding::call(target, "TakeText", std::string("fr")),
        UiBinding::call(target, "Poke"),
        UiBinding::setActive(Ref<GameObject>(s.panel), false),
    };
    int listened = 0;
    // Listeners are kept apart from the bindings: this one is called by the same click without
    // standing in onClick.
    s.button.addClickListener([&] { ++listened; });
    s.button.click();
    EXPECT_EQ(s.probe.calls,
              (std::vector<std::string>{"int 3", "float 2.500000", "float 4.000000", "text fr", "Poke"}));
    EXPECT_EQ(s.other.pokes, 0);  // the first component with the operation takes it
    EXPECT_FALSE(s.panel.activeSelf());
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(s.button.clickCount(), 1);

    // Assigning onClick replaces the whole list, so this click runs a single binding and switches
    // the panel back on.
    s.button.onClick = {UiBinding::setActive(Ref<GameObject>(s.panel), true)};
    s.button.click();
    EXPECT_TRUE(s.panel.activeSelf());
}

TEST(Button, ABrokenBindingIsLoggedAndTheRestStillRun) {
    ButtonScene s;
    Ref<GameObject> target(s.target);
    UiBinding onOther = UiBinding::call(target, "Poke");
    // Naming the component passes over BindingProbe, which has a "Poke" too and comes first on the
    // object.
    onOther.component = "OtherProbe";
    s.button.onClick = {
        UiBinding::call(target, "Missing"),
        UiBinding::call(target, "TakeInt", std::string("three")),
        UiBinding::call(Ref<GameObject>(), "Poke"),
        onOther,
    };
    // The bindings were filled in without a check; their faults are logged when the click runs
    // them, so the capture has to start before it.
    LogCapture cap;
    s.button.click();
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Button 'Ok': object 'Target' has no operation 'Missing'"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "takes an argument of type int"));
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "the object of a binding is gone"));
    // The text "three" was not converted to some int: TakeInt was never called. The single poke
    // counted below comes from the last binding, so the three failures before it did not end the
    // run.
    EXPECT_TRUE(s.probe.calls.empty());
    EXPECT_EQ(s.other.pokes, 1);
}

TEST(Slider, BindingsReceiveTheNewValueOrTheirOwnArgument) {
    ButtonScene s;
    auto& slider = s.make("Volume").add<Slider>();
    UiBinding live = UiBinding::call(Ref<GameObject>(s.target), "TakeFloat");
    // With passValue the operation receives the slider's new value, while the other binding keeps
    // its own argument 7.
    live.passValue = true;
    slider.onValueChanged = {live, UiBinding::call(Ref<GameObject>(s.target), "TakeInt", 7)};
    slider.setValue(0.5f);
    // Setting the same value again runs no bindings, so two calls are recorded rather than four.
    slider.setValue(0.5f);
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"float 0.500000", "int 7"}));
}

TEST(UiBinding, SceneFilesSpellBindingsThatAreCheckedOnLoad) {
    ButtonScene s;
    // Supplies the scene in which the "target" names are looked up, so "Nobody" fails on reading
    // instead of on the first click.
    NameContext ctx(s.scene);
    struct Case {
        const char* json;
        const char* error;
    };  // error: null when the binding reads
    // The cases that fail cover unknown names, a missing target, two actions at once, a misspelt
    // key and arguments of the wrong type. "TakeInt" with "x" is refused here on loading, while a
    // binding built in code meets the same mismatch only when it runs.
    const Case cases[] = {
        {R"({"target": "Target", "call": "TakeInt", "arg": 2})", nullptr},
        {R"({"target": "Target", "call": "TakeFloat", "arg": 0.5, "component": "BindingProbe"})", nullptr},
        {R"({"target": "Target", "call": "TakeFloat", "passValue": true})", nullptr},
        {R"({"target": "Panel", "setActive": true})", nullptr},
        {R"({"target": "Target", "call": "NoSuchOperation"})", "unknown operation 'NoSuchOperation'"},
        {R"({"target": "Target", "call": "Poke", "component": "NoSuchType"})", "unknown type 'NoSuchType'"},
        {R"({"target": "Target", "call": "TakeInt", "arg": "x", "component": "BindingProbe"})", "of type int"},
        {R"({"target": "Nobody", "call": "Poke"})", "target: no object"},
        {R"({"call": "Poke"})", "needs a \"target\""},
        {R"({"target": "Target", "call": "Poke", "setActive": true})", "exactly one of"},
        {R"({"target": "Target", "call": "Poke", "args": 1})", "unknown key 'args'"},
        {R"({"target": "Target", "call": "Poke", "arg": true})", "\"arg\" is an int"},
    };
    for (const auto& c : cases) {
        UiBinding b;
        std::string err;
        const bool ok = FieldTraits<UiBinding>::read(nlohmann::json::parse(c.json), b, ctx, err);
        EXPECT_EQ(ok, c.error == nullptr) << c.json << " -> " << err;
        if (c.error) {
            // Matches a fragment of the message, so the wording around it may change freely.
            EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
        }
    }

    // A read binding works and writes back the same way.
    UiBinding b;
    std::string err;
    const auto j = nlohmann::json::parse(R"({"target": "Target", "call": "TakeText", "arg": "de"})");
    ASSERT_TRUE(FieldTraits<UiBinding>::read(j, b, ctx, err)) << err;
    EXPECT_TRUE(b.invoke("test"));
    EXPECT_EQ(s.probe.calls, (std::vector<std::string>{"text de"}));
    // Equality with the input also means that the writer adds no keys for settings left at their
    // defaults, such as passValue. The order of keys does not matter to this comparison.
    EXPECT_EQ(FieldTraits<UiBinding>::write(b), j);
}

TEST(Button, SpawnedCopiesBindToTheirOwnObjects) {
    TestScene t;
    auto tpl = t.engine.createTemplate("Dialog");
    GameObject& root = tpl->root();
    GameObject& box = tpl->holder().createObject("Box", &root);
    auto& button = root.add<Button>();
    // The binding refers to the template's own Box. Spawning has to redirect it to the Box of the
    // copy; otherwise the click below would switch off the template's object and leave the copy's
    // dialog open.
    button.onClick = {UiBinding::setActive(Ref<GameObject>(box), false)};

    GameObject& copy = t.scene.spawn(*tpl, {});
    copy.get<Button>()->click();
    EXPECT_FALSE(copy.findChild("Box")->activeSelf());
    EXPECT_TRUE(box.activeSelf());
}

TEST(UiTypes, AreRegisteredForSceneFiles) {
    for (const char* type : {"Canvas", "Widget", "Text", "Image", "ValueBar", "Slider", "Button"})
        EXPECT_NE(TypeRegistry::instance().find(type), nullptr) << type;
    const TypeInfo* slider = TypeRegistry::instance().find("Slider");
    // Ends the test here if the type is missing, because the loop below dereferences the pointer.
    ASSERT_NE(slider, nullptr);
    for (const char* field : {"minValue", "maxValue", "value", "wholeNumbers", "fillRect", "onValueChanged"})
        EXPECT_NE(slider->field(field), nullptr) << field;
    EXPECT_NE(TypeRegistry::instance().find("Text")->field("alignment"), nullptr);
}

}  // namespace
}  // namespace vt
