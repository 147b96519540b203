#pragma once
// What a level's run is played on, as one number: its scene file and the shared templates, hashed
// (64-bit FNV-1a). A replay keeps it, so that a ghost is only shown on the level it was driven on
// and a replay that no longer plays back can say that the level has changed.
#include <cstdint>

namespace vt {

class Engine;

// 0 when the build list entry has no file.
std::uint64_t levelContentId(const Engine& engine, int buildIndex);

}  // namespace vt
