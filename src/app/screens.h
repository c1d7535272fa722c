#pragma once

namespace wt {
class Game;
// Installs the screen starters: start-up screen, city screen, wheel screen.
void install_screens(Game& game);
}  // namespace wt
