/*
 * Copies text between std::string and the desktop clipboard, passing on SDL's message on failure
 * and freeing SDL's buffer after copying.
 */
#include "app/window/SdlClipboard.h"

#include <SDL.h>

namespace vt {

bool SdlClipboard::setText(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

std::string SdlClipboard::text() const {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace vt
