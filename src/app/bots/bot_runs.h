#pragma once
// Headless runs played by programs: `--autoplay ROUNDS` (a casual player's strategy, for
// balancing and for faults) and `--monkey FRAMES` (random input over every screen). Both check
// the game's rules after every frame, look out for stuck states, and write a report.
#include <nlohmann/json.hpp>

#include "platform/headless/headless_platform.h"
#include "platform/options.h"
#include "app/bots/play_watch.h"

namespace wt {

// Runs what the options ask for on devices made from `device`; prints a summary to standard
// output, writes the report when asked and returns the exit code: 0, or 1 when a stuck state
// or a broken rule was found (or the report could not be written).
int run_playing_program(const HeadlessOptions& device, const Options& options);

// The report of an autoplay or monkey run, as written to --report. `rounds` and `frames` are
// what the run was asked for.
nlohmann::json run_autoplay(const HeadlessOptions& device, std::uint64_t rounds, std::uint64_t seed,
                            std::uint64_t frame_limit);
nlohmann::json run_monkey(const HeadlessOptions& device, std::uint64_t frames, std::uint64_t seed);
// What a fresh run of the game on (a copy of) the save folder loads, at local time `now`.
std::optional<SavedValues> reload_save(const HeadlessOptions& base, const std::filesystem::path& save, double now);
// The lines printed for a report.
std::string report_summary(const nlohmann::json& report);

}  // namespace wt
