/*
 * Keeps one set of insets for the whole program, replacing each negative or non-finite inset with
 * 0 before storing it.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
ScreenInsets current;
float clean(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

void SafeArea::set(ScreenInsets i) { current = {clean(i.left), clean(i.top), clean(i.right), clean(i.bottom)}; }

ScreenInsets SafeArea::get() { return current; }

}  // namespace vt
