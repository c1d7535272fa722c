#include "app/bots/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/pause_close_button.h"
#include "app/pause_popup.h"
#include "app/start_button.h"
#include "ads/stand_in_close_button.h"
#include "ads/stand_in_video.h"
#include "ads/video_close_button.h"
#include "board/letter_tile.h"
#include "city/building.h"
#include "city/buy_button.h"
#include "city/catalogue.h"
#include "city/detail_panel.h"
#include "city/level_up_ok_button.h"
#include "city/panel_close_button.h"
#include "city/payout_marker.h"
#include "city/requirements.h"
#include "city/tutorial_panel.h"
#include "city/wheel_button.h"
#include "city/wheel_level_up.h"
#include "core/game.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/dropping_letter.h"
#include "guess/flying_letter.h"
#include "guess/moves_flight.h"
#include "guess/solve_countdown.h"
#include "guess/solve_button.h"
#include "guess/vowel_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/charges_button.h"
#include "round/collect_button.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "round/result_panel.h"
#include "wheel/wheel.h"
#include "engine/portable_random.h"

namespace wt {
namespace {

struct Point {
  double x = 0, y = 0;
};

// Where a finger aims at a thing: the middle of its tap area, else its position.
Point aim(const Instance& i) {
  if (const auto box = i.collision_box()) return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
  return {i.x, i.y};
}

// Drawn and inside the screen.
bool on_screen(const Game& game, const Instance& i) {
  if (!i.visible || i.alpha < 0.05 || i.destroyed()) return false;
  const Point p = aim(i);
  return p.x >= 0 && p.y >= 0 && p.x <= game.room_width && p.y <= game.room_height;
}

// What the building's buy button asks now: its purchase, or its next level.
double next_price(const building& b) {
  return b.owned ? upgrade_price_of(b.building_type, b.level + 1) : purchase_price_of(b.building_type);
}

template <class T>
T* first_shown(const Game& game) {
  for (T* t : game.room.all<T>())
    if (on_screen(game, *t)) return t;
  return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(Game& game, HeadlessPlatform& device, std::uint64_t seed)
    : game_(game),
      device_(device),
      finger_(device),
      random_(seed),
      language_(device.language()),
      tries_(seed ^ 0x5eed7e57u) {}

void AutoplayBot::tap(const Instance& target, int settle) {
  const Point p = aim(target);
  busy_until_ = finger_.tap(p.x, p.y) + static_cast<std::uint64_t>(settle);
}

void AutoplayBot::wait(int frames) { busy_until_ = device_.polls() + static_cast<std::uint64_t>(frames); }

bool AutoplayBot::keys_on_screen() const {
  for (const consonant_key* k : game_.room.all<consonant_key>())
    if (on_screen(game_, *k)) return true;
  for (const vowel_key* k : game_.room.all<vowel_key>())
    if (on_screen(game_, *k)) return true;
  return false;
}

bool AutoplayBot::things_in_flight() const {
  return game_.room.exists<flying_letter>() || game_.room.exists<dropping_letter>() ||
         game_.room.exists<moves_flight>();
}

void AutoplayBot::step() {
  if (device_.polls() < busy_until_) return;
  const int screen = static_cast<int>(game_.screen());
  if (screen != last_screen_) {
    last_screen_ = screen;
    if (game_.screen() == Screen::wheel) {
      guessed_.clear();
      answer_.reset();
      swipes_refused_ = false;
      unanswered_swipes_ = 0;
      refused_solves_ = 0;
      leaving_ = false;
      charges_used_ = 0;
      vowel_refusal_tried_ = false;
    }
    panel_purpose_ = -1;
    trying_ = Trying::nothing;
  }
  if (check_refusal()) return;
  // A question of the device (the back key's): the bot wants to go on playing.
  if (device_.dialog_open()) {
    device_.answer_dialog(device_.last_dialog(), false);
    wait(5);
    return;
  }
  if (answer_popups()) return;
  if (game_.screen() == Screen::city) play_city();
  else if (game_.screen() == Screen::wheel) play_round();
  else wait(5);
}

bool AutoplayBot::answer_popups() {
  if (const start_button* b = first_shown<start_button>(game_)) return tap(*b, 10), true;
  if (game_.room.exists<tutorial_panel>()) {
    busy_until_ = finger_.tap(game_.room_width / 2, game_.room_height / 2) + 10;
    return true;
  }
  if (game_.room.exists<wheel_level_popup>()) {
    // The popup grows in first; its OK button takes the tap once it is there.
    if (const level_up_ok_button* ok = first_shown<level_up_ok_button>(game_)) return tap(*ok, 20), true;
    return wait(5), true;
  }
  if (game_.room.exists<stand_in_video>()) {
    if (const stand_in_close_button* c = first_shown<stand_in_close_button>(game_)) return tap(*c, 20), true;
    return wait(10), true;
  }
  // Video offers are declined: the bot plays for the game's own economy.
  if (const video_close_button* c = first_shown<video_close_button>(game_)) return tap(*c, 20), true;
  if (const pause_popup* p = game_.room.find<pause_popup>()) {
    if (p->phase == pause_popup::Phase::open)
      if (const pause_close_button* c = first_shown<pause_close_button>(game_)) return tap(*c, 20), true;
    return wait(5), true;
  }
  if (const notice_ok_button* ok = first_shown<notice_ok_button>(game_)) {
    // The no-consonant notice says the wheel is done for this round.
    if (game_.screen() == Screen::wheel && notice_open(game_, notice_purpose::no_consonant)) swipes_refused_ = true;
    return tap(*ok, 15), true;
  }
  // The leave dialog: "no", unless the bot asked to give the round up.
  for (const leave_dialog_button* b : game_.room.all<leave_dialog_button>())
    if (b->confirm == (leaving_ ? 1 : 0) && on_screen(game_, *b)) return tap(*b, 20), true;
  return false;
}

// ---- The city ----

void AutoplayBot::play_city() {
  GameState& g = game_.state;
  if (detail_panel* panel = game_.room.find<detail_panel>()) {
    const buy_button* buy = first_shown<buy_button>(game_);
    const bool settled = device_.polls() > panel_opened_ + 40;
    if (!settled) return wait(5);
    if (trying_ == Trying::purchase && panel->building_type == trying_type_ && !bought_in_panel_ && buy &&
        buy->active) {
      // The tap the game must refuse; looked at once it has settled.
      bought_in_panel_ = true;
      return tap(*buy, 60);
    }
    if (trying_ == Trying::purchase && !bought_in_panel_) trying_ = Trying::nothing;  // no button to try
    if (panel_purpose_ == panel->building_type && !bought_in_panel_ && buy && buy->active) {
      if (buy->can_act()) {
        bought_in_panel_ = true;
        last_purchase_frame_ = device_.polls();
        return tap(*buy, 60);
      }
      refused_.insert(panel->building_type);
      refused_money_ = g.building_money;
    }
    if (const panel_close_button* close = first_shown<panel_close_button>(game_)) return tap(*close, 40);
    return wait(10);
  }
  panel_purpose_ = -1;
  // Payouts waiting over the buildings.
  for (const payout_marker* m : game_.room.all<payout_marker>())
    if (!m->collected && on_screen(game_, *m)) {
      fruitless_waits_ = 0;
      return tap(*m, 8);
    }
  if (try_purchase_without_money()) return;
  // The cheapest building to buy or upgrade that the building money covers.
  if (refused_money_ != g.building_money) refused_.clear();
  int best = -1;
  double best_price = std::numeric_limits<double>::infinity();
  for (InstanceId id : g.city_buildings) {
    const building* b = game_.room.get<building>(id);
    if (!b || refused_.count(b->building_type)) continue;
    if (b->owned && b->level >= max_building_level) continue;
    if (!b->owned && !requirements_met_in_city(game_, requirements(b->building_type))) continue;
    const double price = next_price(*b);
    if (price <= g.building_money && price < best_price) best = b->building_type, best_price = price;
  }
  if (best >= 0) {
    for (InstanceId id : g.city_buildings)
      if (const building* b = game_.room.get<building>(id); b && b->building_type == best) {
        panel_purpose_ = best;
        bought_in_panel_ = false;
        panel_opened_ = device_.polls();
        busy_until_ = finger_.tap(b->centre_x(), b->centre_y()) + 10;
        return;
      }
  }
  if (const wheel_button* w = first_shown<wheel_button>(game_); w && w->can_act()) {
    fruitless_waits_ = 0;
    return tap(*w, 20);
  }
  wait_for_payouts();
}

const requirement_map& AutoplayBot::requirements(int type) {
  // The prerequisites are shipped data: read once per type, not at every look at the city.
  auto& known = requirements_[static_cast<std::size_t>(type)];
  if (!known) known = requirements_of(game_, type);
  return *known;
}

void AutoplayBot::wait_for_payouts() {
  // Nothing came of the last wait: wait longer next time, up to half a day.
  if (money_before_wait_ >= 0) {
    if (game_.state.wheel_money <= money_before_wait_ && !game_.room.exists<payout_marker>()) {
      ++fruitless_waits_;
      wait_minutes_ = std::min(wait_minutes_ * 2, 720.0);
    } else {
      wait_minutes_ = 5;
    }
  }
  money_before_wait_ = game_.state.wheel_money;
  const std::uint64_t at = finger_.next_frame();
  const double minutes = wait_minutes_;
  HeadlessPlatform* device = &device_;
  device_.at(at, [device] { device->set_paused(true); });
  device_.at(at + 2, [device, minutes] {
    device->set_datetime(device->local_datetime() + minutes / (24 * 60));
    device->set_paused(false);
  });
  minutes_waited_ += minutes;
  busy_until_ = at + 12;
}

// ---- The round ----

void AutoplayBot::play_round() {
  GameState& g = game_.state;
  if (const result_panel* r = game_.room.find<result_panel>()) {
    if (r->phase == result_panel::Phase::resting)
      if (const collect_button* c = first_shown<collect_button>(game_)) return tap(*c, 30);
    return wait(5);
  }
  const wheel* w = game_.room.find<wheel>();
  if (!w) return wait(5);
  const bool turning = std::abs(w->wheel_angle - last_angle_) > 1e-9;
  last_angle_ = w->wheel_angle;
  if (turning) unanswered_swipes_ = 0;
  if (game_.room.exists<solve_countdown>()) refused_solves_ = 0;
  // The solve's Buy toggle left on (the bot never turns it on): off again, to type.
  if (const buy_toggle* t = first_shown<buy_toggle>(game_); t && t->buy_mode && t->active) return tap(*t, 20);

  // A charge for a last chance the board does not settle.
  if (g.moves_left == 0 && g.charges > 0 && charges_used_ < 2)
    if (const charges_button* c = first_shown<charges_button>(game_); c && c->arrow_shown()) {
      const SeenBoard board = seen_board(game_);
      if (board_has_covered_tile(board) && fitting_entries(board).size() != 1) {
        ++charges_used_;
        answer_.reset();
        return tap(*c, 30);
      }
    }

  // The keyboards of a solve, landed: type the answer.
  for (const consonant_key* k : game_.room.all<consonant_key>())
    if (k->show_for_solve && k->active && on_screen(game_, *k)) return type_solution();

  // A vowel to buy, or the free vowel.
  for (const std::string& v : vowels_by_frequency(language_))
    for (const vowel_key* k : game_.room.all<vowel_key>())
      if (k->letter == v && k->show_for_purchase && k->active && on_screen(game_, *k)) {
        guessed_.insert(v);
        return tap(*k, 10);
      }
  // The consonant keyboard waits for a guess.
  for (const std::string& c : consonants_by_frequency(language_))
    for (const consonant_key* k : game_.room.all<consonant_key>())
      if (k->letter == c && k->show_for_guess && k->active && on_screen(game_, *k)) {
        guessed_.insert(c);
        return tap(*k, 10);
      }
  if (turning || keys_on_screen() || things_in_flight() || w->entering) return wait(4);

  // The wheel stands still and nothing else asks for a tap: solve, buy a vowel or spin.
  const SeenBoard board = seen_board(game_);
  const std::size_t fitting = fitting_entries(board).size();
  const solve_button* solve = first_shown<solve_button>(game_);
  const bool can_solve = solve && !solve->hidden();
  const bool out_of_swipes = swipes_refused_ || unanswered_swipes_ >= 12 || g.moves_left <= 0;
  // A casual player recognises the one entry that fits once a good part of it shows.
  int letters = 0, shown = 0;
  for (const SeenCell& cell : board) {
    letters += cell.look != SeenCell::Look::gap;
    shown += cell.look == SeenCell::Look::letter;
  }
  const bool recognised = fitting == 1 && shown * 3 >= letters;
  // A solve the button refuses again and again is given up for the other ways on.
  const bool solve_takes = can_solve && refused_solves_ < 5;
  const auto start_solve = [&] {
    choose_solution();
    ++refused_solves_;  // cleared once the countdown shows
    tap(*solve, 20);
  };
  if (solve_takes && (!board_has_covered_tile(board) || recognised)) return start_solve();
  const vowel_button* buy = first_shown<vowel_button>(game_);
  bool vowel_left = false;
  for (const std::string& v : vowels_by_frequency(language_)) vowel_left = vowel_left || !guessed_.count(v);
  const bool can_buy = buy && buy->active && vowel_left && g.round_money >= g.vowel_price;
  if (!can_buy && vowel_left && try_vowel_without_money()) return;
  if (can_buy && board_has_covered_tile(board)) return tap(*buy, 20);
  if (out_of_swipes || refused_solves_ >= 5) {
    // No more swipes: the best guess the lists give, else a vowel, else the round is given up.
    if (solve_takes) return start_solve();
    if (can_buy) return tap(*buy, 20);
    if (const leave_button* leave = first_shown<leave_button>(game_); leave && leave->depth < 0) {
      leaving_ = true;
      return tap(*leave, 20);
    }
    return wait(10);
  }
  // The solve button grows in before the wheel takes its first swipe.
  if (!can_solve || solve->p < 1) return wait(5);
  // A swipe across the lower half of the wheel, of varied length and direction.
  const double l = draw_real(random_, 150, 1150), dy = draw_real(random_, 120, 320);
  const bool rightwards = (random_() & 1) != 0;
  const double cx = w->x, y = w->centre_y + dy;
  const double x0 = rightwards ? cx - l / 2 : cx + l / 2, x1 = rightwards ? cx + l / 2 : cx - l / 2;
  const int steps = 2 + static_cast<int>(random_() % 4);
  busy_until_ = finger_.swipe(x0, y, x1, y, steps) + 8;
  // Whether it took shows at the next decision: a wheel that turned has a new angle.
  ++unanswered_swipes_;
}

// ---- What the game must refuse ----

bool AutoplayBot::try_vowel_without_money() {
  const GameState& g = game_.state;
  // Some money, but less than a vowel: the moment a player is most tempted to try.
  if (vowel_refusal_tried_ || g.round_money <= 0 || g.round_money >= g.vowel_price ||
      game_.room.exists<solve_countdown>())
    return false;
  const vowel_button* button = game_.room.find<vowel_button>();
  if (!button || !button->collision_box()) return false;
  vowel_refusal_tried_ = true;
  if (draw_unit(tries_) >= 0.5) return false;
  // Where the button stands, shown or not: a player's finger finds the spot from before.
  trying_ = Trying::vowel;
  trying_money_ = g.round_money;
  trying_price_ = g.vowel_price;
  tap(*button, 40);
  return true;
}

bool AutoplayBot::try_purchase_without_money() {
  if (draw_unit(tries_) >= 0.02) return false;
  const GameState& g = game_.state;
  // A building the building money does not cover.
  std::vector<const building*> out_of_reach;
  for (InstanceId id : g.city_buildings)
    if (const building* b = game_.room.get<building>(id)) {
      if (b->owned && b->level >= max_building_level) continue;
      if (next_price(*b) > g.building_money) out_of_reach.push_back(b);
    }
  if (out_of_reach.empty()) return false;
  const building* b = out_of_reach[draw_index(tries_, out_of_reach.size())];
  trying_ = Trying::purchase;
  trying_type_ = b->building_type;
  trying_level_ = b->owned ? b->level : 0;
  trying_money_ = g.building_money;
  trying_price_ = next_price(*b);
  panel_purpose_ = -1;
  bought_in_panel_ = false;
  panel_opened_ = device_.polls();
  busy_until_ = finger_.tap(b->centre_x(), b->centre_y()) + 10;
  return true;
}

bool AutoplayBot::check_refusal() {
  if (trying_ == Trying::nothing) return false;
  const GameState& g = game_.state;
  const auto broken = [&](const std::string& detail) {
    if (refusal_report_) refusal_report_("refusal", detail);
  };
  if (trying_ == Trying::vowel) {
    trying_ = Trying::nothing;
    bool opened = g.turn.vowel_keyboard_open;
    for (const vowel_key* k : game_.room.all<vowel_key>()) opened = opened || k->show_for_purchase;
    // The wheel's free vowel opens the same keyboard, whatever the money (the monkey's hand may
    // have spun it meanwhile).
    const vowel_keyboard* keyboard = game_.room.find<vowel_keyboard>();
    if (opened && !(keyboard && keyboard->free_vowel))
      broken("a vowel purchase opened with round money " + std::to_string(trying_money_) + " below the price " +
             std::to_string(trying_price_));
    return false;
  }
  // The purchase: once its tap has settled and the panel has been closed again.
  if (game_.room.exists<detail_panel>() && !bought_in_panel_) return false;
  if (game_.room.exists<detail_panel>()) {
    int level = 0;
    for (InstanceId id : g.city_buildings)
      if (const building* b = game_.room.get<building>(id); b && b->building_type == trying_type_)
        level = b->owned ? b->level : 0;
    trying_ = Trying::nothing;
    if (level != trying_level_)
      broken(std::string(building_key(trying_type_)) + " went from level " + std::to_string(trying_level_) + " to " +
             std::to_string(level) + " with building money " + std::to_string(trying_money_) + " below its price " +
             std::to_string(trying_price_));
  }
  return false;
}

std::vector<const WordGuesser::Entry*> AutoplayBot::fitting_entries(const SeenBoard& board) {
  // The word lists are read once, when the bot first needs them.
  if (!words_) words_ = std::make_unique<WordGuesser>(game_);
  // Letters guessed that the board does not show were guessed in vain.
  std::set<std::string> missed = guessed_;
  for (const SeenCell& cell : board)
    if (cell.look == SeenCell::Look::letter) missed.erase(cell.letter);
  return words_->candidates(board, missed, game_.state.category_label, game_.state.subcategory_label);
}

void AutoplayBot::choose_solution() {
  const auto fitting = fitting_entries(seen_board(game_));
  if (!fitting.empty()) {
    // Several fit: any of them is as good a guess as the next.
    answer_ = fitting[draw_index(random_, fitting.size())]->cells;
  } else {
    answer_.reset();
  }
}

void AutoplayBot::type_solution() {
  if (!answer_) choose_solution();
  // The next covered tile not typed yet, in reading order.
  int next = -1;
  const auto& tiles = game_.state.board_tiles;
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const letter_tile* t = game_.room.get<letter_tile>(tiles[k]);
    if (t && !t->is_blank() && !t->uncovered && !t->typed_in_solve) {
      next = static_cast<int>(k);
      break;
    }
  }
  if (next < 0) {
    if (const answer_button* ok = first_shown<answer_button>(game_)) return tap(*ok, 20);
    return wait(5);
  }
  std::string letter = answer_ ? (*answer_)[static_cast<std::size_t>(next)] : std::string{};
  if (letter.empty()) letter = consonants_by_frequency(language_).front();
  for (const consonant_key* k : game_.room.all<consonant_key>())
    if (k->letter == letter && k->show_for_solve && on_screen(game_, *k)) return tap(*k, 4);
  for (const vowel_key* k : game_.room.all<vowel_key>())
    if (k->letter == letter && k->show_for_solve && on_screen(game_, *k)) return tap(*k, 4);
  // A letter no key shows: any key, and the answer will be wrong, as a player's would.
  for (const consonant_key* k : game_.room.all<consonant_key>())
    if (k->show_for_solve && on_screen(game_, *k)) return tap(*k, 4);
  wait(5);
}

}  // namespace wt
