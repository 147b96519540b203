#include "app/window/InterfaceFont.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include "app/window/GlApi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vt {

namespace {
const ImWchar* glyphRanges() {
    static const ImWchar ranges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1
        0x0100, 0x024F,  // Latin Extended-A and -B
        0x0370, 0x03FF,  // Greek
        0x0400, 0x052F,  // Cyrillic
        0x2000, 0x206F,  // punctuation
        0x2190, 0x21FF,  // arrows
        0x20A0, 0x20CF,  // currency signs
        0,
    };
    return ranges;
}
// The next code point of a UTF-8 text and how many bytes it took; a malformed sequence is U+FFFD
// for one byte.
std::uint32_t nextCodePoint(const unsigned char* s, const unsigned char* end, int& used) {
    used = 1;
    const unsigned char b = s[0];
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || end - s <= extra) return extra == 0 ? b : 0xFFFD;
    std::uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (s[i] & 0x3F);
    }
    used = extra + 1;
    return c;
}
}  // namespace

ImFont* InterfaceFont::add(ImFontAtlas& atlas, const std::string& path, float pixels, int oversampleH) {
    ImFontConfig config;
    config.OversampleH = oversampleH;
    return atlas.AddFontFromFileTTF(path.c_str(), pixels, &config, glyphRanges());
}

ImFont* InterfaceFont::addLarge(ImFontAtlas& atlas, const std::string& path, float pixels) {
    static const ImWchar ascii[] = {0x0020, 0x007E, 0};
    ImFontConfig config;
    config.OversampleH = 1;
    return atlas.AddFontFromFileTTF(path.c_str(), pixels, &config, ascii);
}

bool InterfaceFont::initGlDrawing(const char* glslVersion) {
    if (!ImGui_ImplOpenGL3_Init(glslVersion)) return false;
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* fonts = io.Fonts;
    GLuint texture = 0;
    {
        // The backend makes its font texture with its shaders, from the atlas in four channels: it
        // is handed a one-pixel stand-in, and the texture it makes gets the real glyphs below.
        ImFontAtlas standIn;
        standIn.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
        *standIn.TexPixelsRGBA32 = 0;
        standIn.TexWidth = standIn.TexHeight = 1;
        io.Fonts = &standIn;
        const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
        texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(standIn.TexID));
        io.Fonts = fonts;
        if (!made || texture == 0) return false;
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL has no texture swizzle: the glyphs go up as white with their coverage as alpha.
    fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    for (int c = 0; c < 4; ++c)
        glTexParameteri(GL_TEXTURE_2D, static_cast<GLenum>(GL_TEXTURE_SWIZZLE_R + c), swizzle[c]);
#endif
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
    // The glyphs are built: neither the pixels nor the font files are needed again.
    fonts->ClearTexData();
    fonts->ClearInputData();
    return true;
}

std::vector<std::uint32_t> InterfaceFont::missingGlyphs(const ImFont& font, const std::string& utf8) {
    std::vector<std::uint32_t> missing;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = s + utf8.size();
    while (s < end) {
        int used = 1;
        const std::uint32_t c = nextCodePoint(s, end, used);
        s += used;
        if (c == '\n' || c == '\r' || c == '\t') continue;
        // The range check comes first because a 16-bit ImWchar would cut 0x10041 down to the
        // letter A.
        if (c > 0xFFFF || font.FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr)
            if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

std::string InterfaceFont::codePoints(const std::vector<std::uint32_t>& list) {
    std::string out;
    for (std::uint32_t c : list) {
        char buf[16];
        // Pads to four digits but lets longer values through: U+00E9, U+1F600.
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

}  // namespace vt
