// Colour before the field traits on purpose: the colour's scene-file support must not depend on
// the order of includes.
#include "platform/core/Color.h"
#include "platform/scene/FieldTraits.h"
#include "platform/ui/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"

namespace vt {
namespace {

using uitest::NameContext;
using uitest::TestScene;

// The channels are compared one by one within 1e-4, because n/255 and blended values are rounded
// floats. A failure is reported at these lines and not at the caller's, so the label has to tell
// which row went wrong.
void expectColor(Color got, Color want, const std::string& label) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << label;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << label;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << label;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << label;
}

TEST(Color, ReadsArraysAndHexAndRejectsTheRest) {
    TestScene t;
    NameContext ctx(t.scene);
    struct Case {
        const char* json;
        bool ok;
        Color want;
    };
    // Arrays hold three or four numbers from 0 to 1, and hex strings six or eight digits in either
    // case; without an alpha the colour is opaque. Hex 80 is 128, so it reads as 128/255, about
    // 0.502, and not as 0.5.
    const Case cases[] = {
        {R"([1, 0.5, 0])", true, {1, 0.5f, 0, 1}},
        {R"([0, 0, 1, 0.25])", true, {0, 0, 1, 0.25f}},
        {R"("#ff8000")", true, {1, 128 / 255.0f, 0, 1}},
        {R"("#FF800040")", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {R"("#ff80")", false, {}},
        {R"("#gg0000")", false, {}},
        {R"([1, 0])", false, {}},
        {R"([1, 2, 0])", false, {}},
        {R"([1, "x", 0])", false, {}},
        {R"(7)", false, {}},
    };
    for (const auto& c : cases) {
        // No good row expects 0.1, so a read that succeeds without writing shows up. A failed read
        // must leave all four channels alone: [1, "x", 0] starts with a valid number, and storing
        // it early would turn red into 1.
        Color got{0.1f, 0.1f, 0.1f, 0.1f};
        std::string err;
        const bool ok = FieldTraits<Color>::read(nlohmann::json::parse(c.json), got, ctx, err);
        EXPECT_EQ(ok, c.ok) << c.json;
        if (ok) {
            expectColor(got, c.want, c.json);
        } else {
            EXPECT_FALSE(err.empty()) << c.json;
            expectColor(got, {0.1f, 0.1f, 0.1f, 0.1f}, std::string("untouched by ") + c.json);
        }
    }
    // Alpha is written even when opaque. 0.5 * 255 is 127.5, which rounds up to 128, hex 80;
    // cutting it off would give 7f.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toHex(), "#ff8000ff");
}

TEST(Gradient, BlendsBetweenKeysAndClampsOutside) {
    // Out of order on purpose: keys are sorted by position.
    const Gradient g({{1.0f, {0, 1, 0, 1}}, {0.2f, {1, 0, 0, 1}}, {0.6f, {1, 1, 0, 0}}});
    struct Case {
        float at;
        Color want;
    };
    // At 0.9 the position is (0.9 - 0.6) / (1.0 - 0.6) = 0.75 of the way from the second key to
    // the last, so red falls from 1 to 0.25 and alpha rises to 0.75. NaN compares false with
    // everything, so it needs an answer of its own: the first key's colour.
    const Case cases[] =
        {
            {-1.0f, {1, 0, 0, 1}},  // clamped to 0, before the first key
            {0.0f, {1, 0, 0, 1}},          {0.2f, {1, 0, 0, 1}},
            {0.4f, {1, 0.5f, 0, 0.5f}},  // halfway between red and clear yellow
            {0.6f, {1, 1, 0, 0}},          {0.9f, {0.25f, 1, 0, 0.75f}},
            {1.0f, {0, 1, 0, 1}},          {3.0f, {0, 1, 0, 1}},
            {std::nanf(""), {1, 0, 0, 1}},
        };
    for (const auto& c : cases) expectColor(g.evaluate(c.at), c.want, "at " + std::to_string(c.at));
    expectColor(Gradient().evaluate(0.5f), Color::white(), "no keys");
    expectColor(Gradient({{0.3f, {0, 0, 1, 1}}}).evaluate(0.9f), {0, 0, 1, 1}, "one key");
}

TEST(Gradient, ReadsKeysFromSceneFilesAndNamesTheBadOne) {
    TestScene t;
    NameContext ctx(t.scene);
    Gradient g;
    std::string err;
    ASSERT_TRUE(FieldTraits<Gradient>::read(
        nlohmann::json::parse(R"([{"position": 1, "color": "#00ff00"}, {"position": 0, "color": [1, 0, 0]}])"), g, ctx,
        err))
        << err;
    expectColor(g.evaluate(0.5f), {0.5f, 0.5f, 0, 1}, "read gradient");
    EXPECT_EQ(FieldTraits<Gradient>::write(g).dump(),
              R"([{"color":[1.0,0.0,0.0,1.0],"position":0.0},{"color":[0.0,1.0,0.0,1.0],"position":1.0}])");

    const char* bad[] = {
        R"({"position": 0})",
        R"([{"position": 1.5, "color": "#00ff00"}])",
        R"([{"position": 0, "color": "green"}])",
        R"([{"position": 0, "colour": "#00ff00"}])",
    };
    for (const char* b : bad) {
        // Emptied for each row, so a message left by the row before cannot pass for this one's.
        err.clear();
        EXPECT_FALSE(FieldTraits<Gradient>::read(nlohmann::json::parse(b), g, ctx, err)) << b;
        EXPECT_FALSE(err.empty()) << b;
    }
    // The entry 3 is no key object. Keys are counted from 0, so the second is "key 1".
    err.clear();
    FieldTraits<Gradient>::read(nlohmann::json::parse(R"([{"position": 0, "color": "#00ff00"}, 3])"), g, ctx, err);
    EXPECT_NE(err.find("key 1"), std::string::npos) << err;
}

}  // namespace
}  // namespace vt
