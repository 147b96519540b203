/*
 * Registers the inherited held flag as Pressed, just as Joybutton does.
 */
#include "run/Joybutton2.h"

namespace vt {

void Joybutton2::describe(TypeBuilder<Joybutton2>& t) { t.field("Pressed", &Joybutton2::Pressed); }

}  // namespace vt
