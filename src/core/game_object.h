#pragma once
#include "core/game.h"
#include "engine/instance.h"

namespace wt {

// The base of the game's object kinds: an instance that knows the game it belongs to. Every
// instance of this program lives in a Game, so the engine it was created in is one.
class GameObject : public Instance {
 public:
  Game& game() const { return static_cast<Game&>(engine()); }
  GameState& state() const { return game().state; }
};

}  // namespace wt
