#include "app/window/InterfaceFont.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "settings/SetLanguage.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace vt {
namespace {

// The interface font as the window loads it has a glyph for every character of every language
// the game offers.
TEST(InterfaceFontTest, EveryLanguageOfTheGameHasAllItsGlyphs) {
    Engine engine;
    engine.provide(std::make_shared<ContentFolder>(ContentFolder{VANTREK_CONTENT}));
    std::vector<LoadError> errors;
    auto table = SceneLoader(engine).loadTemplate("LanguageTable", errors);
    ASSERT_TRUE(table) << (errors.empty() ? "" : errors.front().text());
    const SetLanguage* chooser = table->root().get<SetLanguage>();
    ASSERT_TRUE(chooser && chooser->language.size() >= 6);

    ImFontAtlas atlas;
    ImFont* font = InterfaceFont::add(atlas, VANTREK_FONT, 32, 1);
    ASSERT_NE(font, nullptr) << VANTREK_FONT;
    ASSERT_TRUE(atlas.Build());
    for (const Language& l : chooser->language)
        for (const auto& t : Language::texts()) {
            const auto missing = InterfaceFont::missingGlyphs(*font, l.*t.member);
            EXPECT_TRUE(missing.empty()) << l.lang << " " << t.key << ": " << InterfaceFont::codePoints(missing);
        }
    // The check itself finds what the font lacks: a CJK character lies outside its ranges.
    EXPECT_EQ(InterfaceFont::missingGlyphs(*font, "Ok \xe4\xb8\xad"), (std::vector<std::uint32_t>{0x4E2D}));
}

}  // namespace
}  // namespace vt
