#pragma once
// What the programs that play the game (autoplay and the monkey) check after every frame: the
// rules no play may break (money below zero, a won round paying other than its round money
// plus the moves bonus, times 1.5, a save that does not reload to the values in memory), the
// rounds as they end, and stuck states: a stretch of game time in which nothing accepts input
// and nothing on screen changes what it is or where it stands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <map>

#include <nlohmann/json.hpp>

#include "app/bots/money_rules.h"

namespace wt {

class Game;

// A minute of game time at the frame rate: no progress for this long is a stuck state.
inline constexpr std::uint64_t stuck_frames = 3600;

// Where the tappable things stood, by instance id, and for how many calls in a row (see
// tap_overlaps).
struct TapPlace {
  double x = 0, y = 0;
  int still = 0;
};
using TapPlaces = std::map<std::uint64_t, TapPlace>;
// What reaches past the screen's edges counts once it has stood this many frames: a keyboard
// waiting a moment between two motions is no place of its own.
inline constexpr int edge_still_frames = 30;

struct BrokenRule {
  std::uint64_t frame = 0;
  // "money_below_zero", "payout", "save_reload", "frame_limit", "refusal" and the money
  // movements' rules (money_rules.h)
  std::string rule;
  std::string detail;
};

struct StuckState {
  std::uint64_t frame = 0;  // the frame it was noticed, stuck_frames after the last change
  std::string screen;
  std::string reason;
  nlohmann::json dump;
};

// One round, from the wheel button to the city again.
struct RoundRecord {
  enum class End { won, lost, left };
  End end = End::left;
  std::uint64_t start_frame = 0, end_frame = 0;
  double round_money = 0;  // as judged (a loss keeps none)
  double moves_left = 0;
  double bonus = 0;
  double payout = 0;  // what the building money grew by from the frame before the verdict
  // After the round, in the city.
  double building_money = 0, wheel_money = 0, wheel_level = 0;
  std::vector<int> building_levels;  // by type; 0 while not owned
};

// The values a save must hold: what a fresh run on the save folder loads.
struct SavedValues {
  double building_money = 0, wheel_money = 0, wheel_level = 0, charges = 0;
  std::vector<int> building_levels;  // by type, 0 while not owned; empty when not in the city
};
SavedValues values_in_memory(const Game& game);
// A moves bonus by the rule as players are told it: round((m^1.15 * 100 + level * 10 + 100) /
// 10) * 10 for m > 0 moves left, else nothing. Kept apart from the game's own arithmetic so the
// check compares two sources.
double expected_moves_bonus(double moves_left, double wheel_level);
// The levels of the city's buildings by type (0: not owned); empty off the city.
std::vector<int> city_building_levels(const Game& game);

class PlayWatch {
 public:
  using Dump = std::function<nlohmann::json(Game&)>;
  using Reload = std::function<std::optional<SavedValues>()>;
  PlayWatch(Dump dump, Reload reload) : dump_(std::move(dump)), reload_(std::move(reload)) {}

  // After every frame of the game. `paused`: the device holds the game (no progress expected);
  // `rewards`: the video notifications the network handed over in that frame. The save is
  // compared with memory after every frame that bought, collected, rewarded or spent.
  void after_frame(Game& game, bool paused, const std::vector<InputEvent>& rewards = {});
  // Compares the save with memory now (the caller picks moments when the game has saved).
  void check_save(Game& game);
  // A new game on the same save took over (the monkey restarts one that was quit).
  void game_replaced();

  const std::vector<BrokenRule>& broken() const { return broken_; }
  const std::vector<StuckState>& stuck() const { return stuck_; }
  const std::vector<RoundRecord>& rounds() const { return rounds_; }
  // Tap areas that overlapped (tap_overlaps), once per stretch of frames for each pair of kinds;
  // `rule` holds the two kinds.
  const std::vector<BrokenRule>& overlaps() const { return overlaps_; }
  bool faulty() const { return !broken_.empty() || !stuck_.empty(); }
  void report_broken(std::uint64_t frame, std::string rule, std::string detail);
  // Reported once per stretch of consecutive frames in which the same rule is broken for the
  // same thing, so one lasting fault does not hide a later, different one.
  void report_stretch(std::uint64_t frame, const std::string& rule, const std::string& subject, std::string detail);
  // A stuck state a player program noticed in its own way (waiting that never pays).
  void report_stuck(Game& game, std::string reason);
  // Frames since anything changed, for a bot that wants to know whether its input took.
  std::uint64_t frames_unchanged() const { return unchanged_; }

 private:
  void watch_money(Game& game);
  void watch_round(Game& game);
  void watch_progress(Game& game, bool paused);
  void watch_tap_overlaps(Game& game, bool paused);

  Dump dump_;
  Reload reload_;
  std::vector<BrokenRule> broken_;
  std::vector<StuckState> stuck_;
  std::vector<RoundRecord> rounds_;
  std::vector<BrokenRule> overlaps_;
  std::map<std::string, std::uint64_t> last_overlap_;
  // The round in play.
  bool in_round_ = false, judged_ = false, judged_win_ = false;
  RoundRecord current_;
  double money_at_start_ = 0, money_at_judge_ = 0, money_last_frame_ = 0;
  // Progress.
  std::uint64_t last_signature_ = 0, unchanged_ = 0;
  bool have_signature_ = false, stuck_reported_ = false;
  MoneyRules money_;
  std::map<std::string, std::uint64_t> last_broken_;  // rule and subject: the last frame seen broken
  TapPlaces tap_places_;                              // where tappable things stood at the last frame
};

// A digest of everything on screen that a player could see change because of their input or
// because the game moved on: the screen, the moneys and counters, the board, the turn's flags,
// and every object that takes a tap with where it stands. Idle breathing and walkers leave it
// alone.
std::uint64_t progress_signature(Game& game);

// Two things a player can tap, shown at the same moment, whose tap areas share more than an
// edge: a tap meant for one may land on the other. Counted are the instances of tappable kinds
// that show (visible, scaled above 0); the blockers and what covers the whole screen (whose
// whole purpose is to lie under or over everything else) are left out. Each overlap names both
// kinds and their areas.
// The second kind of a tap area that reaches past the screen or into its covered edges.
inline constexpr std::string_view screen_edge_kind = "screen_edge";
struct TapOverlap {
  std::string first, second;  // kind names, in a fixed order
  std::string detail;
};
// `places`: where each counted object stood at the last call; an object counts only when it
// stands where it stood then (the call keeps `places` up to date).
std::vector<TapOverlap> tap_overlaps(Game& game, TapPlaces& places);

}  // namespace wt
