/*
 * Plays the game headless, driven either by a playing strategy or by random input, and turns what
 * was observed into a JSON report, a printed summary and an exit code. Both loops keep the same
 * order: the game runs one frame, the watch inspects the outcome, then the bot feeds in input for
 * a coming frame. The save folder is checked along the way by starting a second, short-lived game
 * on a copy of it. The report draws its rounds, stuck states and broken rules from the watch, so
 * the watch has to be shown each frame.
 */
#include "app/bots/bot_runs.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "app/app.h"
#include "app/bots/autoplay_bot.h"
#include "app/bots/monkey_bot.h"
#include "app/bots/play_watch.h"
#include "app/dump.h"
#include "core/game.h"

namespace wt {
namespace fs = std::filesystem;

namespace {}  // namespace

// It runs on a copy, so loading (which writes stamps and lists of its own) leaves the folder
// in play untouched.
std::optional<SavedValues> reload_save(const HeadlessOptions& base, const fs::path& save, double now) {
  // The copy sits beside the original: a folder "play" is copied to "play.reload". One left over
  // from an earlier call is removed first, so old files cannot mix with the new ones.
  fs::path copy = save;
  copy += ".reload";
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::copy(save, copy, fs::copy_options::recursive, ec);
  // Without a complete copy there is nothing to load, and the caller gets no values instead of
  // partial ones.
  if (ec) return std::nullopt;
  std::optional<SavedValues> out;
  {
    // The inner scope destroys the second game and its device before the copied folder is removed
    // below.
    HeadlessOptions o = base;
    o.save_dir = copy;
    o.start_datetime = now;
    HeadlessPlatform device(o);
    auto game = make_game(device);
    game->start(Screen::startup);
    game->frame();
    game->frame();
    out = values_in_memory(*game);
  }
  fs::remove_all(copy, ec);
  return out;
}

namespace {

// The game is made on the device, so the device is declared first: members are destroyed in
// reverse order, and the game goes before the device it runs on. Both are held by pointer, so
// their addresses stay the same when a session is moved.
struct Session {
  std::unique_ptr<HeadlessPlatform> device;
  std::unique_ptr<Game> game;
};

// The seed is set before the start, so random draws made during start-up already follow it.
Session start_session(const HeadlessOptions& o, std::uint64_t seed) {
  Session s;
  s.device = std::make_unique<HeadlessPlatform>(o);
  s.game = make_game(*s.device);
  s.game->seed(seed);
  s.game->start(Screen::startup);
  return s;
}

const char* end_name(RoundRecord::End e) {
  switch (e) {
    case RoundRecord::End::won: return "won";
    case RoundRecord::End::lost: return "lost";
    case RoundRecord::End::left: return "left";
  }
  // Reached only by a value outside the enumeration, which is reported as a round left.
  return "left";
}

// A level of 0 means not owned, so levels 0, 3, 1 count as two buildings.
int owned_count(const std::vector<int>& levels) {
  int n = 0;
  for (int l : levels) n += l > 0;
  return n;
}

nlohmann::json make_report(const char* mode, const HeadlessOptions& o, std::uint64_t seed, const PlayWatch& watch,
                           const Game& game, std::uint64_t frames, double minutes_waited, int restarts) {
  using nlohmann::json;
  json r;
  r["mode"] = mode;
  r["seed"] = seed;
  r["display"] = std::to_string(o.width) + "x" + std::to_string(o.height);
  r["language"] = o.language;
  r["frames"] = frames;
  // Game time comes from the frame count, not from a clock: 3600 frames at 60 frames a second are
  // 60 seconds, however fast the run went.
  r["game_seconds"] = static_cast<double>(frames) / game.frame_rate();
  r["clock_minutes_waited"] = minutes_waited;
  r["restarts"] = restarts;
  int won = 0, lost = 0, left = 0;
  double paid = 0;
  json log = json::array();
  std::optional<std::size_t> all_buildings;
  json to_level = json::object();
  for (std::size_t i = 0; i < watch.rounds().size(); ++i) {
    const RoundRecord& rec = watch.rounds()[i];
    won += rec.end == RoundRecord::End::won;
    lost += rec.end == RoundRecord::End::lost;
    left += rec.end == RoundRecord::End::left;
    paid += rec.payout;
    log.push_back({{"round", i + 1},
                   {"end", end_name(rec.end)},
                   {"frames", {rec.start_frame, rec.end_frame}},
                   {"round_money", rec.round_money},
                   {"moves_left", rec.moves_left},
                   {"bonus", rec.bonus},
                   {"payout", rec.payout},
                   {"building_money", rec.building_money},
                   {"wheel_money", rec.wheel_money},
                   {"wheel_level", rec.wheel_level},
                   {"building_levels", rec.building_levels},
                   {"buildings_owned", owned_count(rec.building_levels)}});
    // Kept from the first round that ended with all twelve owned, counted from 1; later rounds
    // leave it alone.
    if (!all_buildings && owned_count(rec.building_levels) == 12) all_buildings = i + 1;
    // One round can pass several marks at once: if the wheel level goes from 1 to 5 by round 7,
    // both "2" and "5" get 7, and "10" stays open.
    for (int level : {2, 5, 10})
      if (!to_level.contains(std::to_string(level)) && rec.wheel_level >= level)
        to_level[std::to_string(level)] = i + 1;
  }
  const std::size_t rounds = watch.rounds().size();
  r["rounds"] = rounds;
  r["won"] = won;
  r["lost"] = lost;
  r["left"] = left;
  r["round_log"] = std::move(log);
  json balance;
  balance["rounds_to_all_buildings"] = all_buildings ? json(*all_buildings) : json(nullptr);
  // Marks that were not reached are written as null, so the three keys are present in each report.
  for (int level : {2, 5, 10})
    if (!to_level.contains(std::to_string(level))) to_level[std::to_string(level)] = nullptr;
  balance["rounds_to_wheel_level"] = std::move(to_level);
  // Rounds left early count in the divisor too: 6 won, 3 lost and 1 left give 0.6. A run without
  // rounds gives 0 instead of dividing by zero.
  balance["win_rate"] = rounds ? static_cast<double>(won) / static_cast<double>(rounds) : 0.0;
  balance["average_payout"] = rounds ? paid / static_cast<double>(rounds) : 0.0;
  r["balance"] = std::move(balance);
  json stuck = json::array();
  for (const StuckState& s : watch.stuck())
    stuck.push_back({{"frame", s.frame}, {"screen", s.screen}, {"reason", s.reason}, {"dump", s.dump}});
  r["stuck"] = std::move(stuck);
  json broken = json::array();
  for (const BrokenRule& b : watch.broken())
    broken.push_back({{"frame", b.frame}, {"rule", b.rule}, {"detail", b.detail}});
  r["broken_rules"] = std::move(broken);
  json overlaps = json::array();
  for (const BrokenRule& ov : watch.overlaps())
    overlaps.push_back({{"frame", ov.frame}, {"kinds", ov.rule}, {"detail", ov.detail}});
  r["tap_overlaps"] = std::move(overlaps);
  // The city's levels now, or those of the last round when the run ended elsewhere.
  std::vector<int> levels = city_building_levels(game);
  if (levels.empty() && !watch.rounds().empty()) levels = watch.rounds().back().building_levels;
  const GameState& g = game.state;
  r["final"] = {{"building_money", g.building_money},     {"wheel_money", g.wheel_money},
                {"wheel_level", g.wheel_level},           {"charges", g.charges},
                {"buildings_owned", owned_count(levels)}, {"building_levels", levels}};
  return r;
}

}  // namespace

nlohmann::json run_autoplay(const HeadlessOptions& o, std::uint64_t rounds, std::uint64_t seed,
                            std::uint64_t frame_limit) {
  Session s = start_session(o, seed);
  // The callback reads the clock at the time of each check, so the reloaded game starts at the
  // running game's present time, not at the run's start time.
  PlayWatch watch([](Game& g) { return dump_state(g); },
                  [&] { return reload_save(o, o.save_dir, s.device->local_datetime()); });
  AutoplayBot bot(*s.game, *s.device, seed);
  bot.on_refusal_broken([&](const std::string& rule, const std::string& detail) {
    watch.report_broken(s.game->frame_number(), rule, detail);
  });
  std::uint64_t frames = 0, check_at = 0, purchase_seen = 0;
  std::size_t rounds_seen = 0;
  while (frames < frame_limit && s.game->running()) {
    s.game->frame();
    ++frames;
    watch.after_frame(*s.game, s.device->os_paused(), s.device->rewards_polled());
    // The save is compared with memory a little after each round and each purchase.
    if (watch.rounds().size() != rounds_seen) rounds_seen = watch.rounds().size(), check_at = frames + 10;
    if (bot.last_purchase_frame() != purchase_seen) purchase_seen = bot.last_purchase_frame(), check_at = frames + 10;
    // A newer event moves the check back, so one check can serve several: a round seen at frame
    // 500 sets it to 510, and a purchase seen at 505 moves it to 515.
    if (frames == check_at) watch.check_save(*s.game);
    if (!watch.stuck().empty()) break;
    if (bot.fruitless_waits() >= 30) {
      watch.report_stuck(*s.game, "thirty waits in the city, the last of half a day, brought no wheel money");
      break;
    }
    // Having enough rounds does not end the run at once; the check still due after the last round
    // or purchase comes first.
    if (rounds_seen >= rounds && frames > check_at) break;
    bot.step();
  }
  if (!s.game->running()) watch.report_broken(frames, "game_ended", "the game ended while the bot was playing");
  // Reported only when the frames ran out; a run cut short by a stuck state already has its reason
  // in the report.
  if (rounds_seen < rounds && watch.stuck().empty() && frames >= frame_limit)
    watch.report_broken(frames, "frame_limit",
                        std::to_string(rounds_seen) + " of " + std::to_string(rounds) + " rounds in " +
                            std::to_string(frames) + " frames");
  watch.check_save(*s.game);
  return make_report("autoplay", o, seed, watch, *s.game, frames, bot.minutes_waited(), 0);
}

nlohmann::json run_monkey(const HeadlessOptions& o, std::uint64_t frame_count, std::uint64_t seed) {
  Session s = start_session(o, seed);
  PlayWatch watch([](Game& g) { return dump_state(g); },
                  [&] { return reload_save(o, o.save_dir, s.device->local_datetime()); });
  MonkeyBot monkey(seed);
  // Set before attaching, because attaching passes the callback on to the player it creates.
  monkey.on_refusal_broken([&](const std::string& rule, const std::string& detail) {
    watch.report_broken(s.game->frame_number(), rule, detail);
  });
  monkey.attach(*s.game, *s.device);
  std::uint64_t check_at = 0;
  std::size_t rounds_seen = 0;
  int restarts = 0;
  std::uint64_t frames = 0;
  for (; frames < frame_count; ++frames) {
    s.game->frame();
    watch.after_frame(*s.game, s.device->os_paused(), s.device->rewards_polled());
    if (watch.rounds().size() != rounds_seen) rounds_seen = watch.rounds().size(), check_at = frames + 10;
    // The regular check every 1200 frames covers long stretches in which no round ends.
    if (frames == check_at || frames % 1200 == 0) watch.check_save(*s.game);
    if (!watch.stuck().empty()) break;
    if (!s.game->running()) {
      // The monkey said yes to ending the game: what it kept must come back on the next start.
      s.game->files.retry_unsaved();
      watch.check_save(*s.game);
      // Built from the original options, so the new game opens the same save folder. The clock
      // carries on from the old device, and the seed rises by one with each restart: from 5 to 6,
      // then 7.
      HeadlessOptions next = o;
      next.start_datetime = s.device->local_datetime();
      next.seed = o.seed + static_cast<std::uint64_t>(restarts) + 1;
      // The game is released before its device. Assigning the new session directly would replace
      // the device first, while the old game still existed.
      s.game.reset();
      s.device.reset();
      s = start_session(next, seed + static_cast<std::uint64_t>(restarts) + 1);
      monkey.attach(*s.game, *s.device);
      watch.game_replaced();
      ++restarts;
      // The new game gets its first frame before the monkey acts on it.
      continue;
    }
    monkey.step();
  }
  watch.check_save(*s.game);
  return make_report("monkey", o, seed, watch, *s.game, frames, 0, restarts);
}

// Reads only the JSON, which must hold the keys that make_report writes. Texts are taken out as
// strings, since streaming a JSON string directly would print its quotes.
std::string report_summary(const nlohmann::json& r) {
  std::ostringstream out;
  const auto& f = r["final"];
  out << r["mode"].get<std::string>() << ": " << r["frames"] << " frames (" << r["game_seconds"].get<double>()
      << " s of game time), " << r["rounds"] << " rounds (won " << r["won"] << ", lost " << r["lost"] << ", left "
      << r["left"] << ")";
  if (r["restarts"].get<int>() > 0) out << ", " << r["restarts"] << " restarts";
  out << "\nfinal: building money " << f["building_money"] << ", wheel money " << f["wheel_money"] << ", wheel level "
      << f["wheel_level"] << ", buildings owned " << f["buildings_owned"] << "\n";
  out << "stuck states: " << r["stuck"].size() << ", broken rules: " << r["broken_rules"].size()
      << ", overlapping tap areas: " << r["tap_overlaps"].size() << "\n";
  for (const auto& s : r["stuck"])
    out << "  stuck at frame " << s["frame"] << " on the " << s["screen"].get<std::string>()
        << " screen: " << s["reason"].get<std::string>() << "\n";
  for (const auto& b : r["broken_rules"])
    out << "  broken at frame " << b["frame"] << ": " << b["rule"].get<std::string>() << ": "
        << b["detail"].get<std::string>() << "\n";
  for (const auto& o : r["tap_overlaps"])
    out << "  tap areas overlap at frame " << o["frame"] << ": " << o["detail"].get<std::string>() << "\n";
  return out.str();
}

// Either autoplay or monkey must be set in the options; when both are, autoplay is run.
int run_playing_program(const HeadlessOptions& device, const Options& options) {
  HeadlessOptions o = device;
  const std::uint64_t seed = options.seed.value_or(1);
  o.seed = seed;
  // Without a save folder of its own, a run starts from a fresh one and leaves nothing behind:
  // the same seed then gives the same run.
  fs::path temporary;
  std::error_code ec;
  if (o.save_dir.empty()) {
    // The process id keeps runs with the same seed that go on at the same time in separate
    // folders.
    temporary =
        fs::temp_directory_path(ec) / ("wheeltown-play-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
    fs::remove_all(temporary, ec);
    fs::create_directories(temporary, ec);
    o.save_dir = temporary;
  }
  // Without a frame limit of its own, autoplay gets 60000 frames a round and 60000 more: 3 rounds
  // may take 240000 frames.
  nlohmann::json report = options.autoplay ? run_autoplay(o, *options.autoplay, seed,
                                                          options.frames.value_or(*options.autoplay * 60000 + 60000))
                                           : run_monkey(o, *options.monkey, seed);
  // Only the folder made here is removed; one named by the caller stays as the run left it.
  if (!temporary.empty()) fs::remove_all(temporary, ec);
  std::fputs(report_summary(report).c_str(), stdout);
  // Overlapping tap areas are listed in the report but do not change the exit code.
  int rc = report["stuck"].empty() && report["broken_rules"].empty() ? 0 : 1;
  if (!options.report.empty()) {
    std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << "\n";
    // A file that could not be opened is caught here too, because the stream stays in its failed
    // state.
    if (!out) {
      std::fprintf(stderr, "wheeltown: cannot write %s\n", options.report.string().c_str());
      rc = 1;
    }
  }
  return rc;
}

}  // namespace wt
