#pragma once
// The rules of every movement of money, checked from outside the game between two frames:
// each change of a money must be explained by something the player could see happen in that
// frame (a payout marker collected, a round started, a vowel key bought, a building's level
// risen, a video's reward handed over by the network), by exactly that thing's amount.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/turn_state.h"
#include "engine/device.h"
#include "engine/instance.h"

namespace wt {

class Game;

// The rules' names as the reports give them.
namespace money_rule {
inline constexpr const char* payout_collected = "payout_collected";
inline constexpr const char* round_price = "round_price";
inline constexpr const char* vowel_price = "vowel_price";
inline constexpr const char* video_reward = "video_reward";
inline constexpr const char* purchase_price = "purchase_price";
inline constexpr const char* round_payout = "payout";  // the round rule's own name
}  // namespace money_rule

// What one frame did that must be found again in the save.
struct MoneyEvents {
  bool purchase = false, payout = false, reward = false, charge_spent = false;
  bool any() const { return purchase || payout || reward || charge_spent; }
};

class MoneyRules {
 public:
  using Report = std::function<void(const std::string& rule, const std::string& detail)>;

  // After every frame: compares the moneys with the frame before. `rewards` are the reward
  // notifications the network handed over in this frame.
  MoneyEvents after_frame(Game& game, const std::vector<InputEvent>& rewards, const Report& report);
  // A new game took over: nothing is compared across the switch.
  void forget() { last_.reset(); }

 private:
  struct Snapshot {
    int screen = 0;
    double building_money = 0, wheel_money = 0, round_money = 0, charges = 0, wheel_level = 0;
    std::map<InstanceId, std::pair<double, bool>> markers;  // amount, collected
    std::vector<int> building_levels;                       // by type, 0 while not owned
    std::map<InstanceId, bool> vowel_keys;                  // shown (not bought yet)
    bool free_vowel = false;
    bool resumed_round = false;  // the wheel screen's round was put back, paid in an earlier run
    TurnState::Answer answer = TurnState::Answer::none;
    bool round_judged = false;
    // The judged round as its result panel holds it: won, round money, moves left, wheel level.
    bool judged_win = false;
    double judged_round_money = 0, judged_moves = 0, judged_level = 0;
    std::optional<int> waiting_offer;  // the offer whose video's notification is awaited
  };
  static Snapshot take(Game& game);

  std::optional<Snapshot> last_;
};

}  // namespace wt
