#pragma once
// The whole game on the headless platform with the shipped data, in a save folder that
// outlives a restart: start() begins a run, restart() ends it and begins the next one on the
// same folder, as a player closing and opening the game.
#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/legal_link.h"
#include "app/pause_blocker.h"
#include "app/pause_button.h"
#include "app/pause_close_button.h"
#include "app/pause_popup.h"
#include "app/sound_switch.h"
#include "app/start_button.h"
#include "app/start_screen.h"
#include "city/building.h"
#include "city/tutorial_dimmer.h"
#include "city/tutorial_panel.h"
#include "core/game.h"
#include "core/game_settings.h"
#include "platform/headless/headless_platform.h"
#include "support/test_dir.h"

namespace wt::test {

class ScreensFixture : public ::testing::Test {
 protected:
  std::filesystem::path save_dir;
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;

  void SetUp() override { save_dir = fresh_test_dir("wt_screens"); }
  void TearDown() override {
    game.reset();
    platform.reset();
    std::error_code ec;
    std::filesystem::remove_all(save_dir, ec);
  }

  // Starts a run and lets the city screen settle (its buildings check their badges).
  void start(std::string language = "en", int display_w = 1080, int display_h = 1920) {
    game.reset();
    HeadlessOptions o;
    o.data_dir = std::filesystem::path(WT_ASSET_DIR) / "data";
    o.art_dir = std::filesystem::path(WT_ASSET_DIR) / "art";
    o.save_dir = save_dir;
    o.language = std::move(language);
    o.width = display_w, o.height = display_h;
    platform = std::make_unique<HeadlessPlatform>(o);
    game = make_game(*platform);
    game->start(Screen::startup);
    step(10);
  }
  void restart() { start(); }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  std::uint64_t next_frame() const { return platform->polls() + 1; }
  void tap_at(double x, double y, int after = 1) {
    platform->tap(next_frame(), x, y);
    step(2 + after);
  }
  template <class T>
  void tap_on(const T* object, int after = 1) {
    ASSERT_NE(object, nullptr);
    tap_at(object->x, object->y, after);
  }
  template <class T>
  T* find() const {
    return game->room.find<T>();
  }
  game_settings& settings() const { return game->settings_object(); }

  // Taps the start button and the tutorial away, where they are shown: the city in play.
  void enter_city() {
    if (auto* b = find<start_button>()) tap_on(b);
    if (auto* t = find<tutorial_panel>()) tap_on(t);
  }
  // Opens the pause popup and waits until it has slid in.
  void open_pause_popup() {
    tap_on(find<pause_button>(), 50);
    ASSERT_NE(find<pause_popup>(), nullptr);
    ASSERT_EQ(find<pause_popup>()->phase, pause_popup::Phase::open);
  }
  bool city_music_playing() const { return platform->sound(SoundId::music_city).playing; }
};

}  // namespace wt::test
