#include "app/bots/money_rules.h"

#include <cmath>
#include <string_view>

#include "ads/video_button.h"
#include "ads/video_request.h"
#include "ads/wheel_money_offer.h"
#include "app/bots/play_watch.h"
#include "city/catalogue.h"
#include "city/payout_marker.h"
#include "core/game.h"
#include "engine/device.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/result_panel.h"
#include "core/round_price.h"
#include "round/round_keeper.h"

namespace wt {
namespace {

bool same(double a, double b) { return std::abs(a - b) < 1e-6; }

std::string money_text(double v) {
  std::string s = std::to_string(v);
  // Whole amounts read as such; the rest keeps two places.
  if (same(v, std::round(v))) return std::to_string(static_cast<long long>(std::llround(v)));
  return s.substr(0, s.find('.') + 3);
}

// The amount a granted notification may pay, read the way the network documents it: decimal
// digits with blanks around, at most a million. Kept apart from the game's own check so the
// two can disagree.
std::optional<double> grantable_amount(const InputEvent& e) {
  if (e.reward_id != "101") return std::nullopt;
  std::string_view t = e.amount_text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.empty() || t.size() > 7) return std::nullopt;
  double v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > 1000000) return std::nullopt;
  return v;
}

// One money's change in a frame against what the frame's events explain.
struct Balance {
  Balance(const char* m, double b, double a) : money(m), before(b), after(a) {}
  const char* money;
  double before, after, expected_change = 0;
  std::string causes;
  const char* rule = nullptr;  // the rule of the first cause, else chosen by the caller
  void add(double change, const char* cause_rule, const std::string& cause) {
    expected_change += change;
    causes += (causes.empty() ? "" : ", ") + cause;
    if (!rule) rule = cause_rule;
  }
  double change() const { return after - before; }
  bool holds() const { return same(change(), expected_change); }
  std::string detail() const {
    return std::string(money) + " went from " + money_text(before) + " to " + money_text(after) + " (" +
           (change() >= 0 ? "+" : "") + money_text(change()) + "), expected " + (expected_change >= 0 ? "+" : "") +
           money_text(expected_change) + (causes.empty() ? " (nothing in the frame moves it)" : " for " + causes);
  }
};

}  // namespace

MoneyRules::Snapshot MoneyRules::take(Game& game) {
  Snapshot s;
  const GameState& g = game.state;
  s.screen = static_cast<int>(game.screen());
  s.building_money = g.building_money;
  s.wheel_money = g.wheel_money;
  s.round_money = g.round_money;
  s.charges = g.charges;
  s.wheel_level = g.wheel_level;
  for (const payout_marker* m : game.room.all<payout_marker>()) s.markers[m->id()] = {m->amount, m->collected};
  s.building_levels = city_building_levels(game);
  for (const vowel_key* k : game.room.all<vowel_key>()) s.vowel_keys[k->id()] = k->visible;
  if (const vowel_keyboard* k = game.room.find<vowel_keyboard>()) s.free_vowel = k->free_vowel;
  s.resumed_round = round_was_resumed(game);
  s.answer = g.turn.answer;
  if (const result_panel* r = game.room.find<result_panel>()) {
    s.round_judged = true;
    s.judged_win = r->win;
    s.judged_round_money = r->round_money;
    s.judged_moves = r->moves_left;
    s.judged_level = r->wheel_level;
  }
  if (const video_request_router* r = game.room.find<video_request_router>(); r && r->waiting) {
    // A reward reaches only an offer that is still there to take it.
    const bool there = r->offer == video_offer::wheel_money ? game.room.get<wheel_money_offer>(r->requester) != nullptr
                                                            : game.room.get<video_button>(r->requester) != nullptr;
    if (there) s.waiting_offer = static_cast<int>(r->offer);
  }
  return s;
}

MoneyEvents MoneyRules::after_frame(Game& game, const std::vector<InputEvent>& rewards, const Report& report) {
  Snapshot now = take(game);
  MoneyEvents events;
  if (!last_) {
    last_ = std::move(now);
    return events;
  }
  const Snapshot& was = *last_;
  const bool city_before = was.screen == static_cast<int>(Screen::city);
  const bool wheel_before = was.screen == static_cast<int>(Screen::wheel);
  const bool wheel_now = now.screen == static_cast<int>(Screen::wheel);

  Balance wheel("wheel money", was.wheel_money, now.wheel_money);
  Balance building("building money", was.building_money, now.building_money);
  Balance round("round money", was.round_money, now.round_money);
  Balance charges("charges", was.charges, now.charges);

  // Payout markers tapped in this frame credit their own amount.
  for (const auto& [id, marker] : was.markers) {
    if (marker.second) continue;
    const auto it = now.markers.find(id);
    if (it == now.markers.end() || !it->second.second) continue;
    wheel.add(marker.first, money_rule::payout_collected, "a payout of " + money_text(marker.first) + " collected");
    events.payout = true;
  }
  // A marker that appeared and was tapped within the frame.
  for (const auto& [id, marker] : now.markers)
    if (marker.second && !was.markers.count(id)) {
      wheel.add(marker.first, money_rule::payout_collected, "a payout of " + money_text(marker.first) + " collected");
      events.payout = true;
    }
  // Markers that went with the city in this frame may have been tapped in it too: a press on a
  // marker and the release that starts the round can fall into one frame.
  std::vector<double> gone_with_the_city;
  if (city_before && !(now.screen == static_cast<int>(Screen::city)))
    for (const auto& [id, marker] : was.markers)
      if (!marker.second && !now.markers.count(id)) gone_with_the_city.push_back(marker.first);
  // The round starts: its price, by the wheel level it was bought at. A round put back from
  // its snapshot was paid for before the restart.
  if (city_before && wheel_now && !now.resumed_round) {
    const double price = round_price_for_level(was.wheel_level);
    wheel.add(-price, money_rule::round_price, "a round started at the price " + money_text(price));
  }
  // Purchases and upgrades: each level risen costs its catalogue price.
  if (!was.building_levels.empty() && was.building_levels.size() == now.building_levels.size())
    for (std::size_t type = 0; type < was.building_levels.size(); ++type) {
      const int from = was.building_levels[type], to = now.building_levels[type];
      for (int level = from + 1; level <= to; ++level) {
        const int t = static_cast<int>(type);
        const double price = level == 1 ? purchase_price_of(t) : upgrade_price_of(t, level);
        building.add(-price, money_rule::purchase_price,
                     std::string(building_key(t)) +
                         (level == 1 ? " bought" : " upgraded to level " + std::to_string(level)) + " for " +
                         money_text(price));
        events.purchase = true;
      }
    }
  // Vowels bought: the price each, nothing for the wheel's free one, hit or miss alike.
  if (wheel_before && wheel_now)
    for (const auto& [id, shown] : was.vowel_keys) {
      const auto it = now.vowel_keys.find(id);
      if (!shown || it == now.vowel_keys.end() || it->second) continue;
      const double price = was.free_vowel ? 0 : game.state.vowel_price;
      round.add(-price, money_rule::vowel_price,
                was.free_vowel ? "a free vowel" : "a vowel bought for " + money_text(price));
    }
  // Video rewards go to the offer that asked for the video, in its own money.
  for (const InputEvent& e : rewards) {
    if (e.type != InputEvent::Type::ad_reward || !was.waiting_offer) continue;
    const std::optional<double> amount = grantable_amount(e);
    if (!amount) continue;
    const std::string cause = "a video reward of " + money_text(*amount);
    switch (static_cast<video_offer>(*was.waiting_offer)) {
      case video_offer::wheel_money:
        if (e.currency_name == "Money") wheel.add(*amount, money_rule::video_reward, cause);
        break;
      case video_offer::building_money: building.add(*amount, money_rule::video_reward, cause); break;
      case video_offer::charges: charges.add(*amount, money_rule::video_reward, cause); break;
    }
    events.reward = true;
  }

  const auto check = [&](Balance& b, const char* fallback) {
    if (b.holds()) return;
    report(b.rule ? b.rule : fallback, b.detail());
  };
  // Wheel money falls only at a round's start; otherwise it rises by payouts and videos.
  if (!wheel.holds() && gone_with_the_city.size() <= 12) {
    // Any of the markers that went with the city may have been collected on the way.
    const std::size_t n = gone_with_the_city.size();
    for (std::size_t subset = 1; subset < (std::size_t{1} << n) && !wheel.holds(); ++subset) {
      double sum = 0;
      for (std::size_t k = 0; k < n; ++k)
        if (subset & (std::size_t{1} << k)) sum += gone_with_the_city[k];
      if (same(wheel.change(), wheel.expected_change + sum)) {
        wheel.add(sum, money_rule::payout_collected, "payouts of " + money_text(sum) + " collected as the city closed");
        events.payout = true;
      }
    }
  }
  check(wheel, wheel.change() < 0 ? money_rule::round_price : money_rule::payout_collected);
  // On the wheel screen the building money grows only by the won round's payout, credited in
  // the frame of the verdict (the result panel appears in it) and never again: the count-up
  // and the walk to the city move nothing.
  if (wheel_before && wheel_now && !was.round_judged && now.round_judged && now.judged_win) {
    const double paid = (now.judged_round_money + expected_moves_bonus(now.judged_moves, now.judged_level)) * 1.5;
    building.add(paid, money_rule::round_payout, "a round won at the verdict, paying " + money_text(paid));
  }
  check(building, building.change() < 0       ? money_rule::purchase_price
                  : wheel_before || wheel_now ? money_rule::round_payout
                                              : money_rule::video_reward);
  // Round money: set to 0 at the start and the end of a round and by a lost answer; it rises
  // by the tiles' pay. Any other fall is a vowel's price.
  const bool round_reset = !(wheel_before && wheel_now) || now.answer == TurnState::Answer::lost;
  if (!round_reset && (round.change() < 0 || round.rule)) {
    // Tiles may pay in the frame of a purchase; only the fall is the purchase's.
    if (round.change() > 0 && round.expected_change < 0) round.after = round.before + round.expected_change;
    check(round, money_rule::vowel_price);
  }
  // Charges rise only by a video; a charge spent is one less.
  if (charges.change() < 0 && same(charges.change(), -1) && charges.expected_change == 0 && wheel_before) {
    events.charge_spent = true;
  } else if (wheel_before == wheel_now) {
    check(charges, money_rule::video_reward);
  }
  last_ = std::move(now);
  return events;
}

}  // namespace wt
