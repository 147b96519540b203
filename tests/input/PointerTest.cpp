#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include "support/TestTypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace vt {

// Held while a pointer presses its widget, as the steering buttons are.
class HoldProbe : public Behaviour {
public:
    bool Pressed = false;
    int downs = 0, ups = 0;
    void onPointerDown() override {
        Pressed = true;
        ++downs;
    }
    void onPointerUp() override {
        Pressed = false;
        ++ups;
    }
    static void describe(TypeBuilder<HoldProbe>& t) { t.field("Pressed", &HoldProbe::Pressed); }
};

namespace test {
void registerTestTypes(TypeRegistry& registry) { registry.add<HoldProbe>("HoldProbe"); }
}  // namespace test

namespace {

Widget& place(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& w = o.add<Widget>();
    w.anchorMin = w.anchorMax = w.pivot = anchor;
    w.anchoredPosition = position;
    w.sizeDelta = size;
    return w;
}

// A 1920x1080 layout shown on a half-size screen: two 400x400 steering buttons in the bottom
// corners (on screen 200x200 at x 25..225 and 735..935, y 315..515), an "Ok" button with a label
// over it at the top centre, and a slider under it.
struct PointerScene {
    Engine engine;
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::unique_ptr<Scene> built = engine.newScene("pointers");
    GameObject& canvas = built->createObject("Canvas");
    GameObject& left = built->createObject("LeftButton", &canvas);
    GameObject& right = built->createObject("RightButton", &canvas);
    GameObject& ok = built->createObject("Ok", &canvas);
    GameObject& label = built->createObject("Label", &ok);
    GameObject& volume = built->createObject("Volume", &canvas);
    HoldProbe* leftProbe = nullptr;
    HoldProbe* rightProbe = nullptr;
    Button* okButton = nullptr;
    Slider* slider = nullptr;
    Scene* scene = nullptr;

    PointerScene() {
        engine.provide(input);
        input->setScreenSize({960, 540});
        canvas.add<Canvas>().referenceResolution = {1920, 1080};
        place(left, {0, 0}, {50, 50}, {400, 400});
        leftProbe = &left.add<HoldProbe>();
        place(right, {1, 0}, {-50, 50}, {400, 400});
        rightProbe = &right.add<HoldProbe>();
        place(ok, {0.5f, 1}, {0, -100}, {300, 100});  // screen x 405..555, y 50..100
        okButton = &ok.add<Button>();
        auto& lw = label.add<Widget>();
        lw.anchorMin = {0, 0};
        lw.anchorMax = {1, 1};
        lw.sizeDelta = {0, 0};
        place(volume, {0.5f, 1}, {0, -400}, {800, 100});  // screen x 280..680, y 200..250
        slider = &volume.add<Slider>();
        scene = &engine.adoptScene(std::move(built));
        input->attach(engine);
    }
};

TEST(InputPointers, TwoPointersHoldBothSteeringButtonsAtOnce) {
    PointerScene s;
    EXPECT_TRUE(s.input->pointerDown(0, 100, 400));
    EXPECT_TRUE(s.input->pointerDown(1, 900, 500));
    EXPECT_TRUE(s.leftProbe->Pressed);
    EXPECT_TRUE(s.rightProbe->Pressed);
    EXPECT_EQ(s.input->pressedObject(1), &s.right);

    s.input->pointerUp(0);
    EXPECT_FALSE(s.leftProbe->Pressed);
    EXPECT_TRUE(s.rightProbe->Pressed);
    s.input->pointerUp(1);
    EXPECT_FALSE(s.rightProbe->Pressed);
    EXPECT_EQ(s.leftProbe->downs + s.leftProbe->ups + s.rightProbe->downs + s.rightProbe->ups, 4);
    EXPECT_TRUE(s.input->pointersDown().empty());
}

TEST(InputPointers, TwoFingersOnOneButtonHoldItUntilTheLastLifts) {
    PointerScene s;
    int clicks = 0;
    s.okButton->addClickListener([&] { ++clicks; });
    for (bool firstLiftsFirst : {true, false}) {
        const int clicksBefore = clicks;
        s.input->pointerDown(0, 100, 400);
        s.input->pointerDown(1, 150, 450);
        s.input->pointerDown(2, 480, 75);
        s.input->pointerDown(3, 490, 80);
        s.input->pointerUp(firstLiftsFirst ? 0 : 1);
        s.input->pointerUp(2);
        EXPECT_TRUE(s.leftProbe->Pressed) << "one finger still holds it";
        EXPECT_EQ(clicks, clicksBefore) << "nor has the button been let go";
        s.input->pointerUp(firstLiftsFirst ? 1 : 0);
        s.input->pointerUp(3);
        EXPECT_FALSE(s.leftProbe->Pressed);
    }
    EXPECT_EQ(s.leftProbe->downs, 2) << "one press and one release per hold";
    EXPECT_EQ(s.leftProbe->ups, 2);
    EXPECT_EQ(clicks, 2) << "a button held by two fingers clicks once";
}

TEST(InputPointers, TheReleaseGoesToTheWidgetThePointerPressed) {
    PointerScene s;
    s.input->pointerDown(3, 100, 400);
    s.input->pointerMove(3, 900, 500);  // slides over the other button
    s.input->pointerUp(3);
    EXPECT_EQ(s.leftProbe->ups, 1);
    EXPECT_EQ(s.rightProbe->downs + s.rightProbe->ups, 0);

    // A press that misses every widget presses nothing, and its release reaches nobody.
    EXPECT_FALSE(s.input->pointerDown(4, 480, 400));
    EXPECT_TRUE(s.input->isPointerDown(4));
    EXPECT_EQ(s.input->pressedObject(4), nullptr);
    s.input->pointerUp(4);
    EXPECT_EQ(s.leftProbe->ups + s.rightProbe->ups, 1);

    // Pressing again with a pointer that is still down releases its first press.
    s.input->pointerDown(5, 100, 400);
    s.input->pointerDown(5, 900, 500);
    EXPECT_FALSE(s.leftProbe->Pressed);
    EXPECT_TRUE(s.rightProbe->Pressed);
}

TEST(InputPointers, HitTestsFollowAnchorsAndCanvasScaling) {
    PointerScene s;
    struct Case {
        Vec2 point;
        const GameObject* want;
    };
    const Case cases[] = {
        {{25, 515}, &s.left},  // corners of the scaled left button
        {{225, 315}, &s.left},  {{24, 400}, nullptr},  {{100, 314}, nullptr}, {{735, 400}, &s.right},
        {{934, 514}, &s.right}, {{936, 400}, nullptr}, {{480, 75}, &s.ok},  // on the label: the press goes to its
                                                                            // button
    };
    for (const auto& c : cases) {
        s.input->pointerDown(9, c.point.x, c.point.y);
        EXPECT_EQ(s.input->pressedObject(9), c.want) << c.point.x << "," << c.point.y;
        s.input->pointerUp(9);
    }
    // At the reference resolution the same layout is twice as large.
    s.input->setScreenSize({1920, 1080});
    s.input->pointerDown(9, 440, 1000);
    EXPECT_EQ(s.input->pressedObject(9), &s.left);
}

TEST(InputPointers, AButtonClicksOnlyWhenReleasedOverIt) {
    PointerScene s;
    s.input->pointerDown(0, 480, 75);
    EXPECT_TRUE(s.okButton->isPressed());
    s.input->pointerUp(0);
    EXPECT_EQ(s.okButton->clickCount(), 1);
    EXPECT_FALSE(s.okButton->isPressed());

    s.input->pointerDown(0, 480, 75);
    s.input->pointerMove(0, 480, 300);  // dragged off before the release
    s.input->pointerUp(0);
    EXPECT_EQ(s.okButton->clickCount(), 1);

    // Scripts press by object; the release counts as over the button.
    EXPECT_TRUE(s.input->pressWidget(s.ok, 2));
    s.input->releasePointer(2);
    EXPECT_EQ(s.okButton->clickCount(), 2);

    // A hidden or non-interactable button cannot be pressed.
    s.ok.get<Widget>()->interactable = false;
    EXPECT_FALSE(s.input->pressWidget(s.ok, 2));
    EXPECT_FALSE(s.input->pointerDown(2, 480, 75));  // its label does not press it either
    s.ok.get<Widget>()->interactable = true;
    s.ok.setActive(false);
    EXPECT_FALSE(s.input->pressWidget(s.ok, 2));
    EXPECT_FALSE(s.input->pointerDown(2, 480, 75));
    EXPECT_EQ(s.okButton->clickCount(), 2);
}

TEST(InputPointers, AHeldPointerDragsItsSlider) {
    PointerScene s;
    int changes = 0;
    s.slider->addValueChangedListener([&](float) { ++changes; });
    s.input->pointerDown(0, 380, 225);  // a quarter along
    EXPECT_FLOAT_EQ(s.slider->value(), 0.25f);
    s.input->pointerMove(0, 580, 10);  // three quarters, far above the bar
    EXPECT_FLOAT_EQ(s.slider->value(), 0.75f);
    s.input->pointerMove(0, 580, 20);  // same value: no event
    s.input->pointerUp(0);
    s.input->pointerMove(0, 280, 225);  // released: no longer dragging
    EXPECT_FLOAT_EQ(s.slider->value(), 0.75f);
    EXPECT_EQ(changes, 2);
}

TEST(InputPointers, AWidgetDestroyedWhileHeldIsReleasedQuietly) {
    PointerScene s;
    s.input->pointerDown(0, 100, 400);
    s.left.destroy();
    s.engine.frame(0.02f);
    EXPECT_EQ(s.input->pressedObject(0), nullptr);
    s.input->pointerUp(0);
    EXPECT_FALSE(s.input->isPointerDown(0));
}

}  // namespace
}  // namespace vt
