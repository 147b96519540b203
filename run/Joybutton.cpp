/*
 * Registers the held flag inherited from HoldButton as the field Pressed.
 */
#include "run/Joybutton.h"

namespace vt {

void Joybutton::describe(TypeBuilder<Joybutton>& t) { t.field("Pressed", &Joybutton::Pressed); }

}  // namespace vt
