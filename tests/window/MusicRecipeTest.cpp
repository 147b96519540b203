#include "app/window/MusicRecipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vt {
namespace {

TEST(MusicRecipeTest, NotesNameTheirPitchesInScientificNotation) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440}, {"A3", 220}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"c5", 523.25f}};
    for (const Case& c : cases) EXPECT_NEAR(MusicRecipe::noteFrequency(c.name), c.hz, 0.01f) << c.name;
    for (const char* bad : {"H4", "A", "A#", "A10", "4A", ""}) EXPECT_EQ(MusicRecipe::noteFrequency(bad), 0) << bad;
}

TEST(MusicRecipeTest, TheClipLastsItsLongestLineAndShorterLinesRepeat) {
    MusicRecipe r;
    std::string why;
    const auto j = nlohmann::json::parse(R"({"music": {"tempo": 120, "stepsPerBeat": 2, "voices": [
        {"wave": "sine", "volume": 0.5, "notes": "A4 - - - . . . ."},
        {"wave": "square", "volume": 0.2, "notes": "A5 ."}]}})");
    ASSERT_TRUE(MusicRecipe::parse(j, r, why)) << why;
    EXPECT_FLOAT_EQ(r.seconds(), 2.0f);  // 8 steps of a quarter second
    const int rate = 8000;
    const auto samples = r.synthesize(rate);
    ASSERT_EQ(samples.size(), 16000u);
    auto loudness = [&](double from, double to) {
        double sum = 0;
        for (auto i = static_cast<std::size_t>(from * rate); i < static_cast<std::size_t>(to * rate); ++i)
            sum += std::fabs(samples[i]);
        return sum / ((to - from) * rate);
    };
    // The held A4 sounds for its four steps; then only the short line's repeated A5.
    EXPECT_GT(loudness(0.3, 0.9), loudness(1.3, 1.45) * 2);
    EXPECT_GT(loudness(1.55, 1.7), 500);  // A5 again, in the second half: the short line repeats
    EXPECT_LT(loudness(1.8, 1.95), 50);   // its rest
    // The clip joins its start without a click: both ends are near silence.
    EXPECT_LT(std::abs(samples.back()), 200);
}

TEST(MusicRecipeTest, BadRecipesAreRejectedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"music": {"voices": []}})", "voices"},
        {R"({"music": {"tempo": 5, "voices": [{"notes": "A4"}]}})", "tempo"},
        {R"({"music": {"voices": [{"notes": "A4 X9"}]}})", "X9"},
        {R"({"music": {"voices": [{"wave": "noise", "notes": "A4"}]}})", "wave"},
        {R"({"music": {"voices": [{"notes": "   "}]}})", "empty"},
        {R"({"music": {"voices": [{"notes": "A4", "volume": -1}]}})", "negative"},
    };
    for (const Case& c : cases) {
        MusicRecipe r;
        std::string why;
        EXPECT_FALSE(MusicRecipe::parse(nlohmann::json::parse(c.json), r, why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
    }
}

// The game's two tracks are music recipes that load, each long enough to loop without tiring.
TEST(MusicRecipeTest, TheGamesTracksLoad) {
    for (const char* name : {"music_menu", "music_level"}) {
        std::ifstream in(std::string(VANTREK_CONTENT) + "/sounds/" + name + ".json");
        ASSERT_TRUE(in) << name;
        MusicRecipe r;
        std::string why;
        ASSERT_TRUE(MusicRecipe::parse(nlohmann::json::parse(in), r, why)) << name << ": " << why;
        EXPECT_GT(r.seconds(), 10) << name;
        EXPECT_GE(r.voices.size(), 2u) << name;
    }
}

}  // namespace
}  // namespace vt
