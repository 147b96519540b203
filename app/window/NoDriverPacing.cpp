// A build for a GL driver that needs no pacing of its own (hardware GL on a phone, WebGL): the
// renderer and the window draw the same without it.
#include "app/window/RenderPacing.h"

namespace vt {

std::unique_ptr<RenderPacing> makeDriverPacing() { return nullptr; }

}  // namespace vt
