#pragma once
// Every program and GL state the scene renderer draws with. A frame's passes select one before
// their draws, and a driver that compiles a program for each state at its first draw (software GL)
// is given each of them ahead of the first frame from this list: a state added here is in both.
#include <array>
#include <cstddef>

namespace vt {

enum class DrawState {
    ShadowCasters,       // the sun's depth map: depth only, polygon offset, back faces culled
    ShadowedOpaque,      // opaque meshes with the shadow look-up, depth written
    Opaque,              // opaque meshes beyond the shadows' reach
    Sky,                 // the sky gradient where the depth is still the far plane
    ShadowedSeeThrough,  // see-through meshes blended over the rest, depth kept
    SeeThrough,          // the same in a frame without shadows
    Particles,           // camera-facing quads, blended, depth kept
    Lines,               // fading line strips, blended
    Count                // not a state: how many there are
};

constexpr std::array<DrawState, 8> kDrawStates = {
    DrawState::ShadowCasters,      DrawState::ShadowedOpaque, DrawState::Opaque,    DrawState::Sky,
    DrawState::ShadowedSeeThrough, DrawState::SeeThrough,     DrawState::Particles, DrawState::Lines};

namespace detail {
constexpr bool everyStateListedInOrder() {
    for (std::size_t i = 0; i < kDrawStates.size(); ++i)
        if (static_cast<std::size_t>(kDrawStates[i]) != i) return false;
    return kDrawStates.size() == static_cast<std::size_t>(DrawState::Count);
}
}  // namespace detail
static_assert(detail::everyStateListedInOrder(), "kDrawStates lists every DrawState once, in order");

}  // namespace vt
