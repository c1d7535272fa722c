#pragma once
#include <nlohmann/json.hpp>

namespace wt {
class Game;
// The game's state as JSON: screen, game-state fields, settings fields, instance counts, board.
nlohmann::json dump_state(Game& game);
}  // namespace wt
