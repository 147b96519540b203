// Template expansion is bounded: a small file of nested placements is refused with the place and
// the bound instead of building objects without end.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::test {
namespace {

// Checks that nested template placements stop at two bounds, one on depth and one on the number of
// objects, and that a large scene within them is built and indexed in full. Most scenes come from
// chainScene, whose text stays short while the scene grows as 1 + copies + copies² and so on up to
// copies to the power of levels. has looks for an expected error and joined prints the errors when
// a check fails.
std::string joined(const std::vector<LoadError>& errors) {
    std::string out;
    for (const auto& e : errors) out += "  " + e.text() + "\n";
    return out;
}

// The place must match whole and the reason in part; other errors in the list don't matter.
bool has(const std::vector<LoadError>& errors, const std::string& place, const std::string& reason) {
    for (const auto& e : errors)
        if (e.place == place && e.reason.find(reason) != std::string::npos) return true;
    return false;
}

// A chain of local templates T1..Tn, each placing `copies` of the one before; T0 is one object.
std::string chainScene(int levels, int copies) {
    // Only T0 has the tag "Cone", so counting that tag counts the innermost objects. With 2 levels
    // of 2 copies, T2 places two T1 and each of those two T0: 1 + 2 + 4 = 7 objects.
    std::string templates = R"("T0": {"name": "T0", "tag": "Cone"})";
    for (int i = 1; i <= levels; ++i) {
        std::string children;
        for (int c = 0; c < copies; ++c)
            children += std::string(c ? ", " : "") + R"({"use": "T)" + std::to_string(i - 1) + "\"}";
        templates += ", \"T" + std::to_string(i) + R"(": {"name": "T)" + std::to_string(i) + R"(", "children": [)" +
                     children + "]}";
    }
    return R"({"scene": "Chain", "templates": {)" + templates + R"(}, "objects": [{"use": "T)" +
           std::to_string(levels) + "\"}]}";
}

TEST(ExpansionBoundsTest, AMillionObjectFileIsRefusedAtTheObjectBound) {
    // No settings are passed, so the 500000 in the message is the engine's default bound.
    Engine engine;
    std::vector<LoadError> errors;
    auto scene = SceneLoader(engine, VANTREK_FIXTURES "/scenes")
                     .loadScene(VANTREK_FIXTURES "/scenes/bounds/TemplateBomb.json", 0, errors);
    EXPECT_FALSE(scene);
    EXPECT_TRUE(has(errors, "/templates/L6/children/5/use", "would make this file build more than 500000 objects"))
        << joined(errors);
}

TEST(ExpansionBoundsTest, BoundsAreSettings) {
    struct Case {
        const char* name;
        int nesting;
        std::size_t objects;
        int levels, copies;
        bool loads;
        std::string place, reason;
    };
    // Four levels of two copies make 31 objects. With a bound of 30, T4 itself and its first T3
    // take 1 + 15 = 16, and the second T3 would reach 31, so the error is at child 1. Depth counts
    // the templates in the chain: a bound of 5 just holds T4 to T0, while a bound of 3 is passed
    // when T2 places T1.
    const Case cases[] = {
        {"within both", 5, 1000, 4, 3, true, "", ""},
        {"objects: exactly at the bound", 8, 1 + 2 + 4 + 8 + 16, 4, 2, true, "", ""},
        {"objects: one beyond", 8, 1 + 2 + 4 + 8 + 15, 4, 2, false, "/templates/T4/children/1/use",
         "more than 30 objects"},
        {"nesting beyond", 3, 1000, 4, 1, false, "/templates/T2/children/0/use",
         "more than 3 deep (T4 -> T3 -> T2 -> T1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds are given to the engine when it is constructed, so each case builds its own.
        EngineSettings settings;
        settings.maxTemplateNesting = c.nesting;
        settings.maxFileObjects = c.objects;
        Engine engine(settings);
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine).loadSceneText(chainScene(c.levels, c.copies), "chain.json", 0, errors);
        EXPECT_EQ(static_cast<bool>(scene), c.loads) << joined(errors);
        if (!c.loads) {
            EXPECT_TRUE(has(errors, c.place, c.reason)) << joined(errors);
        }
    }
}

// A wide copy indexes every object once under its tag and name: the look-ups find them all.
TEST(ExpansionBoundsTest, CopiesAreIndexedByTagAndName) {
    Engine engine;
    std::vector<LoadError> errors;
    auto scene = SceneLoader(engine).loadSceneText(chainScene(2, 50), "wide.json", 0, errors);
    ASSERT_TRUE(scene) << joined(errors);
    EXPECT_EQ(scene->findAllWithTag("Cone").size(), 2500u);
    EXPECT_EQ(scene->objectCount(), 1u + 50u + 2500u);
}

// A crafted scene piling bodies or colliders on one spot would make the physics broadphase work
// with the square of their number: the scene is refused at load with the count and the bound.
TEST(ExpansionBoundsTest, WhatASceneAsksOfThePhysicsIsBounded) {
    auto pile = [](int placements, const std::string& components) {
        std::string objects;
        for (int i = 0; i < placements; ++i) objects += std::string(i ? ", " : "") + R"({"use": "Piece"})";
        return R"({"scene": "Pile", "templates": {"Piece": {"name": "Piece", "components": [)" + components +
               R"(]}}, "objects": [)" + objects + "]}";
    };
    const std::string ball = R"({"type": "RigidBody"}, {"type": "SphereCollider"})";
    std::string many;
    for (int i = 0; i < 65; ++i) many += std::string(i ? ", " : "") + R"({"type": "BoxCollider"})";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;  // empty: loads
    };
    const Case cases[] = {
        {"bodies at the bound", pile(256, ball), ""},
        {"bodies beyond", pile(257, ball), "the scene has 257 rigid bodies, more than the 256 it may have"},
        {"static colliders beyond", pile(8193, R"({"type": "BoxCollider"})"),
         "the scene has 8193 colliders, more than the 8192 it may have"},
        {"colliders on one object", pile(1, many), "the object 'Piece' has 65 colliders, more than the 64 it may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<LoadError> errors;
        auto scene = SceneLoader(engine).loadSceneText(c.text, "pile.json", 0, errors);
        EXPECT_EQ(static_cast<bool>(scene), !*c.reason) << joined(errors);
        if (*c.reason) {
            EXPECT_TRUE(has(errors, "", c.reason)) << joined(errors);
        }
    }
}

}  // namespace
}  // namespace vt::test
