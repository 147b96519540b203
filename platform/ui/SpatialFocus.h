#pragma once
// Where an arrow key takes the focus among laid-out buttons: to the nearest one that lies that
// way, so that Down goes to the button below and Right to the one beside, as a player reading
// the screen expects. Rects are in screen pixels (y down).
#include "platform/ui/Rect.h"

#include <vector>

namespace vt {

enum class FocusDirection { Up, Down, Left, Right };

class SpatialFocus {
public:
    // The index to move to from rects[from]. Buttons in line with it (sharing some of its width
    // for Up and Down, some of its height for Left and Right) come first, the nearest of them
    // with the least sideways offset; then any other button that way. When nothing lies that way
    // the focus wraps round to the farthest button in line on the other side, the way a column
    // of buttons goes from its last to its first; with none, it stays (from).
    static int next(const std::vector<Rect>& rects, int from, FocusDirection direction);
};

}  // namespace vt
