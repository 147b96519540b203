#pragma once
// Player names as the local game services keep them: surrounding whitespace trimmed, runs of
// whitespace inside made one space, control characters and broken UTF-8 dropped, and at most
// kMaxProfileNameLength characters.
#include <string>

namespace vt {

constexpr int kMaxProfileNameLength = 20;

std::string cleanProfileName(const std::string& typed);

}  // namespace vt
