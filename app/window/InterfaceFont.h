#pragma once
// The interface font: the TrueType file the texts are drawn in, with the character ranges of every
// language the game offers (Latin with its accents, Greek, Cyrillic, punctuation, currency), and a
// check for characters of a text that the loaded font has no glyph for.
#include <cstdint>
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace vt {

namespace InterfaceFont {

// Adds the font file to the atlas at `pixels` size; null when the file cannot be loaded.
ImFont* add(ImFontAtlas& atlas, const std::string& path, float pixels, int oversampleH = 2);
// The code points of a UTF-8 text that the (built) font lacks, each once, in text order.
// Bytes that are not valid UTF-8 count as U+FFFD.
std::vector<std::uint32_t> missingGlyphs(const ImFont& font, const std::string& utf8);
// Once the interface drawing has put the atlas in its GL texture (after its first new frame):
// stores that texture again with one channel, the glyphs' coverage read as alpha under white
// (a quarter of the memory, the same picture), and frees the atlas's own copies of the pixels.
void compactAtlasTexture(ImFontAtlas& atlas);
// "U+0416 U+0401" for messages.
std::string codePoints(const std::vector<std::uint32_t>& list);

}  // namespace InterfaceFont

}  // namespace vt
