#pragma once
#include <nlohmann/json.hpp>

namespace wt {

class Game;

// The video offers for the state dump: whether a video is available per offer, the request
// waiting for its outcome ("none", "wheel_money", "building_money", "charges"), the open popup
// ("none", "building_money", "charges") and the stand-in's video ("playing", "frames_left",
// "finished").
nlohmann::json ads_json(Game& game);

}  // namespace wt
