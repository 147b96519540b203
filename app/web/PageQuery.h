#pragma once
// The small state query the page (and its browser test) may ask through vantrek_state(): the
// running scene, whether the game is paused, chosen objects' positions and on-screen rectangles,
// chosen preferences and the progress record, as one JSON text.
namespace vt {

class Engine;
class GameWindow;

namespace PageQuery {
void attach(Engine& engine, GameWindow& window);
}

}  // namespace vt
