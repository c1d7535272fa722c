#include "app/bots/play_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ads/stand_in_video.h"
#include "ads/video_offer_blocker.h"
#include "app/back_key_guard.h"
#include "app/pause_blocker.h"
#include "app/pause_popup.h"
#include "app/start_screen.h"
#include "city/level_up_blocker.h"
#include "city/panel_blocker.h"
#include "city/tutorial_dimmer.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "board/letter_tile.h"
#include "city/building.h"
#include "city/payout_marker.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "core/screen_cover.h"
#include "core/turn_state.h"
#include "engine/tap_dispatcher.h"
#include "guess/consonant_key.h"
#include "guess/solve_countdown.h"
#include "guess/vowel_key.h"
#include "round/result_panel.h"
#include "wheel/wheel.h"
#include "core/layout.h"

namespace wt {
namespace {

// FNV-1a over the values fed in: cheap, and stable from run to run.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void number(double v) {
    // Whole units: what moves by less than one unit is not seen to move.
    const long long r = std::isfinite(v) ? std::llround(v) : 0x7ff0;
    bytes(&r, sizeof r);
  }
  void text(std::string_view s) {
    bytes(s.data(), s.size());
    // The length closes the text, so that "ab", "c" and "a", "bc" give different digests.
    number(static_cast<double>(s.size()));
  }
};

}  // namespace

// Five moves left at wheel level 3 give 636.5 + 30 + 100 = 766.5, rounded to tens 770. With no
// moves left there is no bonus, not even the fixed part.
double expected_moves_bonus(double moves_left, double wheel_level) {
  if (moves_left <= 0) return 0;
  return std::round((std::pow(moves_left, 1.15) * 100 + wheel_level * 10 + 100) / 10) * 10;
}

// The index is the building type; types missing in between get 0. The result is empty when none of
// the listed buildings is in the room, which callers take to mean that the levels are not known at
// the moment.
std::vector<int> city_building_levels(const Game& game) {
  std::vector<int> levels;
  for (InstanceId id : game.state.city_buildings) {
    const building* b = game.room.get<building>(id);
    // The state can list ids that have no building in the current room.
    if (!b) continue;
    if (levels.size() <= static_cast<std::size_t>(b->building_type)) levels.resize(b->building_type + 1, 0);
    levels[b->building_type] = b->owned ? b->level : 0;
  }
  return levels;
}

SavedValues values_in_memory(const Game& game) {
  const GameState& g = game.state;
  return {g.building_money, g.wheel_money, g.wheel_level, g.charges, city_building_levels(game)};
}

std::uint64_t progress_signature(Game& game) {
  Digest d;
  const GameState& g = game.state;
  d.number(static_cast<double>(game.screen()));
  for (double v : {g.building_money, g.round_money, g.wheel_money, g.wheel_level, g.moves_left, g.charges,
                   g.played_rounds, g.vowel_price})
    d.number(v * 100);
  const TurnState& t = g.turn;
  for (bool v : {t.lock_wheel, t.score_result, t.spinning, t.word_complete_lock, t.answer_lock, t.ready_to_spin,
                 t.no_consonant_lock, t.solve_keyboard_shown, t.vowel_keyboard_open})
    d.number(v);
  d.number(t.letters_in_flight);
  for (bool v : {t.solve_open, t.video_offer_open}) d.number(v);
  d.number(static_cast<double>(t.answer));
  for (InstanceId id : g.board_tiles)
    if (const letter_tile* tile = game.room.get<letter_tile>(id)) {
      d.number(tile->uncovered);
      d.text(tile->solve_letter);
    }
  // Where each thing that takes a tap stands, and whether it shows.
  game.room.each([&](Instance& inst) {
    if (!is_registered_tappable(game, inst.kind())) return;
    d.text(inst.kind_name());
    d.number(inst.x);
    d.number(inst.y);
    d.number(inst.depth);
    d.number(inst.visible ? 1 : 0);
  });
  if (const wheel* w = game.room.find<wheel>()) d.number(w->wheel_angle);
  if (const solve_countdown* c = game.room.find<solve_countdown>()) d.number(c->time_left);
  if (const pause_popup* p = game.room.find<pause_popup>()) d.number(static_cast<double>(p->phase) + 10);
  d.number(game.settings_object().music_off);
  d.number(game.settings_object().effects_off);
  if (const back_key_guard* q = game.room.find<back_key_guard>()) d.number(q->question_open ? 1 : 0);
  return d.h;
}

std::vector<TapOverlap> tap_overlaps(Game& game, TapPlaces& places) {
  // Kinds that take a tap only to swallow it, so that nothing below acts.
  const KindId blocker_kinds[] = {
      kind_of<pause_blocker>(), kind_of<level_up_blocker>(), kind_of<notice_blocker>(),      kind_of<result_blocker>(),
      kind_of<leave_blocker>(), kind_of<panel_blocker>(),    kind_of<video_offer_blocker>(), kind_of<stand_in_video>(),
      kind_of<start_screen>(),  kind_of<tutorial_dimmer>()};
  const Rect screen{screen_span(game).left, 0, screen_span(game).right, game.room_height};
  const auto intersect = [](const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
  };
  const auto empty = [](const Rect& r) { return r.right <= r.left || r.bottom <= r.top; };
  const auto covers = [](const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  };
  struct Shown {
    const Instance* inst;
    std::string_view kind;
    double depth;
    Rect area;          // on screen
    bool disc = false;  // the wheel: a face inscribed in its square
    Rect full;          // the whole area, off screen too (the disc's square)
    int still = 0;      // frames it has stood where it stands
  };
  std::vector<Shown> shown, blockers;
  TapPlaces now;
  game.room.each([&](Instance& inst) {
    if (!is_registered_tappable(game, inst.kind()) || inst.depth >= no_tap_depth) return;
    const std::optional<Rect> box = inst.collision_box();
    if (!box) return;
    const Rect area = intersect(*box, screen);
    if (empty(area)) return;
    bool blocker = covers(area, screen);  // a full-screen cover counts as a blocker
    for (KindId b : blocker_kinds) blocker = blocker || inst.kind() == b;
    if (blocker) {
      blockers.push_back({&inst, inst.kind_name(), inst.depth, area, false, *box});
      return;
    }
    if (!inst.visible || inst.xscale <= 0 || inst.yscale <= 0) return;
    // The keyboards are drawn over a wheel that takes no swipe, and a key counts once it has
    // come to rest.
    if (inst.kind() == kind_of<wheel>()) {
      const WheelSurroundings around{static_cast<const wheel&>(inst).entering, cover_open(game, Cover::charges_popup),
                                     cover_open(game, Cover::leave_dialog)};
      if (wheel_refuses_press(game.state.turn, game.state.moves_left, around) ||
          wheel_update_blocked(game.state.turn, around))
        return;
    }
    if (inst.kind() == kind_of<consonant_key>() && !static_cast<const consonant_key&>(inst).active) return;
    if (inst.kind() == kind_of<vowel_key>() && !static_cast<const vowel_key&>(inst).active) return;
    // Something on its way in or out is no place to aim a tap at: it counts once it stands.
    const auto last = places.find(inst.id());
    const bool same = last != places.end() && last->second.x == inst.x && last->second.y == inst.y;
    now[inst.id()] = {inst.x, inst.y, same ? last->second.still + 1 : 0};
    if (!same) return;
    shown.push_back(
        {&inst, inst.kind_name(), inst.depth, area, inst.kind() == kind_of<wheel>(), *box, now[inst.id()].still});
  });
  places = std::move(now);
  // Whether a's area and b's share more than an edge. Where the wheel lies below the other, only
  // its drawn face competes: the empty corners of its square pass their taps to what lies above.
  const auto overlap = [&](const Shown& a, const Shown& b) {
    const Rect common = intersect(a.area, b.area);
    // Two areas that meet along an edge may share a sliver while they breathe: a logical unit
    // (under a pixel on a phone) is no place a finger could tell apart.
    if (common.right - common.left <= 1 || common.bottom - common.top <= 1) return false;
    const Shown* face = a.disc && a.depth > b.depth ? &a : b.disc && b.depth > a.depth ? &b : nullptr;
    if (!face) return true;
    const double cx = (face->full.left + face->full.right) / 2, cy = (face->full.top + face->full.bottom) / 2;
    const double r = std::min(face->full.width(), face->full.height()) / 2;
    const double nx = std::clamp(cx, common.left, common.right), ny = std::clamp(cy, common.top, common.bottom);
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) < r * r;
  };
  const auto area_text = [](const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f,%.0f,%.0f,%.0f]", r.left, r.top, r.right, r.bottom);
    return std::string(buf);
  };
  std::vector<TapOverlap> out;
  // Nothing to tap lies past the screen's edges or under what the system covers there (a
  // notch, a home indicator); the wheel is swiped anywhere on its face, which may run past.
  const Rect usable{usable_left(game), usable_top(game), usable_right(game), usable_bottom(game)};
  const auto grown = [](Rect r) { return Rect{r.left - 0.5, r.top - 0.5, r.right + 0.5, r.bottom + 0.5}; };
  const auto under_blocker = [&](const Shown& s) {
    for (const Shown& b : blockers)
      if (b.depth < s.depth && covers(b.area, s.area)) return true;
    return false;
  };
  for (const Shown& s : shown)
    if (!s.disc && s.still >= edge_still_frames && !covers(grown(usable), s.full) && !under_blocker(s))
      out.push_back(
          {std::string(s.kind), std::string(screen_edge_kind),
           std::string(s.kind) + " " + area_text(s.full) + " runs past the usable screen " + area_text(usable)});
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (!overlap(shown[i], shown[j])) continue;
      const Rect common = intersect(shown[i].area, shown[j].area);
      // A blocker above the lower of the two that covers the common part takes its taps there:
      // the two do not compete (a panel over the city, a dialog over the board).
      const double lower = std::max(shown[i].depth, shown[j].depth);
      bool parted = false;
      for (const Shown& b : blockers) parted = parted || (b.depth < lower && covers(b.area, common));
      if (parted) continue;
      // A payout marker stands on its own building by design: it is that building's waiting
      // money, and the tap on it collects it.
      const auto own_marker = [](const Instance* m, const Instance* b) {
        return m->kind() == kind_of<payout_marker>() && b->kind() == kind_of<building>() &&
               static_cast<const payout_marker*>(m)->building_type == static_cast<const building*>(b)->building_type;
      };
      if (own_marker(shown[i].inst, shown[j].inst) || own_marker(shown[j].inst, shown[i].inst)) continue;
      const bool in_order = shown[i].kind <= shown[j].kind;
      const Shown& p = in_order ? shown[i] : shown[j];
      const Shown& q = in_order ? shown[j] : shown[i];
      out.push_back({std::string(p.kind), std::string(q.kind),
                     std::string(p.kind) + " " + area_text(p.area) + " overlaps " + std::string(q.kind) + " " +
                         area_text(q.area)});
    }
  return out;
}

void PlayWatch::watch_tap_overlaps(Game& game, bool paused) {
  // While the system pauses the game or the back key's question is open no tap reaches the
  // game, and what was moving stands still wherever it was: it counts again once it stands
  // still after.
  const back_key_guard* q = game.room.find<back_key_guard>();
  if (paused || (q && q->question_open)) {
    tap_places_.clear();
    return;
  }
  const std::uint64_t frame = game.frame_number();
  for (const TapOverlap& o : tap_overlaps(game, tap_places_)) {
    const std::string pair = o.first + " " + o.second;
    const auto it = last_overlap_.find(pair);
    const bool continues = it != last_overlap_.end() && it->second + 1 >= frame;
    last_overlap_[pair] = frame;
    if (!continues) overlaps_.push_back({frame, pair, o.detail});
  }
}

void PlayWatch::report_broken(std::uint64_t frame, std::string rule, std::string detail) {
  broken_.push_back({frame, std::move(rule), std::move(detail)});
}

void PlayWatch::report_stretch(std::uint64_t frame, const std::string& rule, const std::string& subject,
                               std::string detail) {
  const std::string key = rule + "\n" + subject;
  const auto it = last_broken_.find(key);
  const bool continues = it != last_broken_.end() && it->second + 1 >= frame;
  last_broken_[key] = frame;
  if (!continues) report_broken(frame, rule, std::move(detail));
}

void PlayWatch::after_frame(Game& game, bool paused, const std::vector<InputEvent>& rewards) {
  watch_money(game);
  const MoneyEvents events = money_.after_frame(game, rewards, [&](const std::string& rule, const std::string& detail) {
    report_stretch(game.frame_number(), rule, "", detail);
  });
  watch_round(game);
  watch_progress(game, paused);
  watch_tap_overlaps(game, paused);
  if (events.any()) check_save(game);
}

void PlayWatch::watch_money(Game& game) {
  const GameState& g = game.state;
  const struct {
    const char* name;
    double value;
  } moneys[] = {{"building_money", g.building_money},
                {"wheel_money", g.wheel_money},
                {"round_money", g.round_money},
                {"charges", g.charges},
                {"moves_left", g.moves_left}};
  for (const auto& m : moneys) {
    if (m.value >= 0 && std::isfinite(m.value)) continue;
    report_stretch(game.frame_number(), "money_below_zero", m.name,
                   std::string(m.name) + " = " + std::to_string(m.value));
  }
}

void PlayWatch::watch_round(Game& game) {
  const GameState& g = game.state;
  const bool on_wheel = game.screen() == Screen::wheel;
  if (on_wheel && !in_round_) {
    in_round_ = true;
    judged_ = false;
    current_ = {};
    current_.start_frame = game.frame_number();
    money_at_start_ = g.building_money;
    money_last_frame_ = g.building_money;
  }
  if (!in_round_) return;
  if (on_wheel) {
    // The result panel appears in the frame of the verdict, which pays the round: it holds the
    // round money as judged (a loss has discarded it) and the moves left the bonus counts. The
    // payout is measured from the frame before.
    if (!judged_)
      if (const result_panel* r = game.room.find<result_panel>()) {
        judged_ = true;
        judged_win_ = r->win;
        current_.round_money = r->round_money;
        current_.moves_left = r->moves_left;
        current_.wheel_level = r->wheel_level;
        money_at_judge_ = money_last_frame_;
      }
    money_last_frame_ = g.building_money;
    return;
  }
  // Back in the city (or anywhere else): the round is over.
  in_round_ = false;
  current_.end_frame = game.frame_number();
  current_.end = !judged_ ? RoundRecord::End::left : judged_win_ ? RoundRecord::End::won : RoundRecord::End::lost;
  current_.payout = g.building_money - (judged_ ? money_at_judge_ : money_at_start_);
  double expected = 0;
  if (current_.end == RoundRecord::End::won) {
    current_.bonus = expected_moves_bonus(current_.moves_left, current_.wheel_level);
    expected = (current_.round_money + current_.bonus) * 1.5;
  }
  if (std::abs(current_.payout - expected) > 1e-6)
    report_broken(game.frame_number(), "payout",
                  "round " + std::to_string(rounds_.size() + 1) + " paid " + std::to_string(current_.payout) +
                      ", expected " + std::to_string(expected) + " (round money " +
                      std::to_string(current_.round_money) + ", moves left " + std::to_string(current_.moves_left) +
                      ", bonus " + std::to_string(current_.bonus) + ")");
  current_.building_money = g.building_money;
  current_.wheel_money = g.wheel_money;
  current_.wheel_level = g.wheel_level;
  current_.building_levels = city_building_levels(game);
  rounds_.push_back(current_);
}

// A pause starts the count afresh, since a paused game is expected to stand still. The first frame
// after a start or a replacement only stores its signature.
void PlayWatch::watch_progress(Game& game, bool paused) {
  const std::uint64_t sig = progress_signature(game);
  if (!have_signature_ || sig != last_signature_ || paused) {
    have_signature_ = true;
    last_signature_ = sig;
    unchanged_ = 0;
    stuck_reported_ = false;
    return;
  }
  // The count goes up once per repeated frame. After the report it stays silent until something
  // changes, so one standstill gives one entry.
  if (++unchanged_ < stuck_frames || stuck_reported_) return;
  stuck_reported_ = true;
  report_stuck(game, "for a minute of game time nothing took input and nothing changed on screen");
}

// Also called from outside for standstills the signature can't show. Without a dump function the
// entry holds a null dump.
void PlayWatch::report_stuck(Game& game, std::string reason) {
  stuck_.push_back({game.frame_number(), std::string(screen_name(game.screen())), std::move(reason),
                    dump_ ? dump_(game) : nlohmann::json{}});
}

void PlayWatch::game_replaced() {
  money_.forget();
  last_broken_.clear();  // frames count from 1 again
  tap_places_.clear();
  last_overlap_.clear();
  in_round_ = false;
  have_signature_ = false;
  unchanged_ = 0;
}

// Does nothing when no reload function was given. The memory values must be settled in the save by
// now, so callers wait a few frames after a change.
void PlayWatch::check_save(Game& game) {
  if (!reload_) return;
  const SavedValues memory = values_in_memory(game);
  const std::optional<SavedValues> saved = reload_();
  if (!saved) {
    report_broken(game.frame_number(), "save_reload", "the save folder could not be loaded again");
    return;
  }
  std::string diff;
  const auto compare = [&](const char* name, double a, double b) {
    if (std::abs(a - b) > 1e-6)
      diff += std::string(diff.empty() ? "" : ", ") + name + " " + std::to_string(a) + " in memory, " +
              std::to_string(b) + " saved";
  };
  compare("building_money", memory.building_money, saved->building_money);
  compare("wheel_money", memory.wheel_money, saved->wheel_money);
  compare("wheel_level", memory.wheel_level, saved->wheel_level);
  compare("charges", memory.charges, saved->charges);
  // Outside the city the levels in memory are empty and say nothing about the save, so they are
  // not compared.
  if (!memory.building_levels.empty() && memory.building_levels != saved->building_levels) {
    std::string m, s;
    for (int v : memory.building_levels) m += std::to_string(v) + " ";
    for (int v : saved->building_levels) s += std::to_string(v) + " ";
    diff += std::string(diff.empty() ? "" : ", ") + "building levels " + m + "in memory, " + s + "saved";
  }
  // All differences of one check go into a single report.
  if (!diff.empty()) report_broken(game.frame_number(), "save_reload", diff);
}

}  // namespace wt
