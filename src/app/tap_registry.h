#pragma once

namespace wt {
class Game;
// Registers the game's tappable and blocking kinds with the tap dispatcher, in their fixed
// order (both screens).
void register_tappable_kinds(Game& game);
}  // namespace wt
