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
// The same font at a large size for big headings and numbers, with the printable ASCII
// characters only (a big text with others uses the font above).
ImFont* addLarge(ImFontAtlas& atlas, const std::string& path, float pixels);
// The code points of a UTF-8 text that the (built) font lacks, each once, in text order.
// Bytes that are not valid UTF-8 count as U+FFFD.
std::vector<std::uint32_t> missingGlyphs(const ImFont& font, const std::string& utf8);
// Starts ImGui's GL drawing for the current context (ImGui_ImplOpenGL3_Init and its device
// objects) with the atlas built straight into a one-channel GL texture, the glyphs' coverage read
// as alpha under white: the backend on its own would first make a four-channel copy of the pixels
// and a four-channel texture, several times the memory for the same picture. The atlas then lets
// go of its pixels and font files (its fonts keep their glyphs); the backend's shutdown deletes the
// texture. False when the backend cannot start.
bool initGlDrawing(const char* glslVersion);
// "U+0416 U+0401" for messages.
std::string codePoints(const std::vector<std::uint32_t>& list);

}  // namespace InterfaceFont

}  // namespace vt
