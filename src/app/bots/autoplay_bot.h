#pragma once
// The autoplay player: a program that plays the game the way a casual player would, through
// the device's input only. After every frame it looks at what the screen shows (the buttons,
// keys, the wheel, the payout markers and the board as drawn) and, when its last input has
// been carried out, presses, drags or releases at the drawn position of what it chose. It
// never writes the game's state and never reads the hidden word.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "app/bots/finger.h"
#include "app/bots/word_guesser.h"
#include "city/requirements.h"
#include "core/game_state.h"

namespace wt {

class Game;
class Instance;

class AutoplayBot {
 public:
  AutoplayBot(Game& game, HeadlessPlatform& device, std::uint64_t seed);

  // Looks at the screen after a frame and schedules the next input, unless the last one is
  // still being carried out.
  void step();
  // The player puts the device down until the buildings have paid: the device pauses, the
  // clock moves on, the device resumes. Minutes of clock time the bot let pass so far.
  double minutes_waited() const { return minutes_waited_; }
  // Waits in the city that brought nothing, one after the other.
  int fruitless_waits() const { return fruitless_waits_; }
  // A purchase was made at this frame (the save should hold it a few frames later); 0 none.
  std::uint64_t last_purchase_frame() const { return last_purchase_frame_; }
  // Now and then the bot tries what the game must refuse (a vowel or a building without the
  // money) and tells here when the game took it: rule and detail.
  using RefusalReport = std::function<void(const std::string& rule, const std::string& detail)>;
  void on_refusal_broken(RefusalReport report) { refusal_report_ = std::move(report); }

 private:
  void play_city();
  void play_round();
  // One of the screen's popups that asks for a tap before anything else; true when handled.
  bool answer_popups();
  void type_solution();
  void choose_solution();
  void tap(const Instance& target, int settle);
  void wait(int frames);
  void wait_for_payouts();
  bool keys_on_screen() const;
  bool things_in_flight() const;
  // The entries of the word lists that fit the board as it shows now.
  std::vector<const WordGuesser::Entry*> fitting_entries(const SeenBoard& board);
  const requirement_map& requirements(int type);
  // The refusals tried: each is looked at once its tap has settled.
  bool check_refusal();
  bool try_vowel_without_money();
  bool try_purchase_without_money();

  Game& game_;
  HeadlessPlatform& device_;
  Finger finger_;
  std::mt19937_64 random_;
  std::unique_ptr<WordGuesser> words_;
  std::array<std::optional<requirement_map>, building_count> requirements_;
  std::string language_;
  std::uint64_t busy_until_ = 0;
  int last_screen_ = -1;
  // The round in play.
  std::set<std::string> guessed_;
  std::optional<BoardCells> answer_;
  bool swipes_refused_ = false;  // the no-consonant notice: the wheel takes no more swipes
  int unanswered_swipes_ = 0;    // swipes after which the wheel did not turn
  int charges_used_ = 0;
  int refused_solves_ = 0;  // taps on the solve button since a countdown last showed
  bool leaving_ = false;    // the bot gives the round up: the leave dialog gets "yes"
  double last_angle_ = 0;
  // The city.
  int panel_purpose_ = -1;  // building type whose panel the bot opened to buy from
  bool bought_in_panel_ = false;
  std::uint64_t panel_opened_ = 0;
  std::set<int> refused_;  // panels whose button did not act, until the money changes
  double refused_money_ = -1;
  double wait_minutes_ = 5, minutes_waited_ = 0;
  int fruitless_waits_ = 0;
  double money_before_wait_ = -1;
  std::uint64_t last_purchase_frame_ = 0;
  // Refusals: a stream of their own, so trying them disturbs the rest of the play little.
  std::mt19937_64 tries_;
  RefusalReport refusal_report_;
  enum class Trying { nothing, vowel, purchase } trying_ = Trying::nothing;
  int trying_type_ = -1, trying_level_ = 0;
  double trying_money_ = 0, trying_price_ = 0;
  bool vowel_refusal_tried_ = false;  // once a round at most
};

}  // namespace wt
