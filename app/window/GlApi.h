#pragma once
// The GL functions the window draws with: loaded through libepoxy on desktops; a browser's WebGL 2
// is GL ES 3, whose functions the web build links directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
