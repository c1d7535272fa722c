#pragma once
#include <nlohmann/json.hpp>

namespace wt {

class Game;

// The turn of the round for the state dump: the shared flags, the answer check's outcome
// ("none", "checking", "won", "lost"), the solve's countdown and typed answer, and which
// consonant and vowel keys are used up.
nlohmann::json turn_json(Game& game);

}  // namespace wt
