#pragma once
// Marks scenery that may turn see-through, with everything drawn under it, while any part of it
// stands in the way of the view (a pine's crown over the road, a rock out in the fields). What
// fades it, and when, is the game's; the mark only says that it may. A mark under another mark
// belongs to the outer one: the whole fades together.
#include "platform/scene/Component.h"

namespace vt {

class FadesInWay : public Component {};

}  // namespace vt
