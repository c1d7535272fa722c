// The effects switch silences every sound effect: effects play only through play_effect,
// which asks the switch, and no code plays one around it.
#include "screens_fixture.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/bots/autoplay_bot.h"
#include "core/music.h"
#include "round/result_panel.h"

namespace wt::test {
namespace {

using Effects = ScreensFixture;

TEST_F(Effects, PlayEffectHonoursTheSwitch) {
  start();
  const SoundId effects[] = {SoundId::tick, SoundId::coin_flip, SoundId::wrong, SoundId::award};
  for (double off : {1.0, 0.0}) {
    settings().effects_off = off;
    for (SoundId e : effects) {
      const int before = platform->sound(e).plays;
      play_effect(*game, e);
      EXPECT_EQ(platform->sound(e).plays, before + (off ? 0 : 1)) << sound_name(e) << " effects_off=" << off;
      if (!off) {
        EXPECT_FALSE(platform->sound(e).looped) << "an effect plays once";
      }
    }
  }
}

TEST_F(Effects, TheSwitchPlaysASampleWhenTurnedOnOnly) {
  start();
  enter_city();
  open_pause_popup();
  const int ticks = platform->sound(SoundId::tick).plays;
  tap_on(find<effects_switch>());
  EXPECT_EQ(platform->sound(SoundId::tick).plays, ticks) << "off: silent";
  tap_on(find<effects_switch>());
  EXPECT_EQ(platform->sound(SoundId::tick).plays, ticks + 1) << "on: one tick";
}

// A won round played by the autoplay player spins the wheel (tick), flies letters and coins
// (coin_flip) and judges a right answer (award): with effects on each plays, which shows the
// visit reaches them; with effects off (switched in the pause popup) none does.
TEST_F(Effects, WithEffectsOffAWholeVisitPlaysNoEffect) {
  for (const bool off : {false, true}) {
    SCOPED_TRACE(off ? "effects off" : "effects on");
    TearDown();
    SetUp();
    start();
    enter_city();
    if (off) {
      open_pause_popup();
      tap_on(find<effects_switch>());
      ASSERT_EQ(settings().effects_off, 1);
      tap_on(find<pause_close_button>(), 50);
    }
    // Buildings and their panels first, then a round to its win and back to the city.
    for (InstanceId id : game->state.city_buildings)
      if (const building* b = game->room.get<building>(id)) {
        tap_at(b->centre_x(), b->centre_y(), 60);
        tap_at(20, 20, 40);
      }
    AutoplayBot player(*game, *platform, 3);
    bool won = false;
    for (int f = 0; f < 60000 && !(won && game->screen() == Screen::city); ++f) {
      game->frame();
      if (const result_panel* r = game->room.find<result_panel>(); r && r->win) won = true;
      player.step();
    }
    ASSERT_TRUE(won);
    for (SoundId e : {SoundId::tick, SoundId::coin_flip, SoundId::award}) {
      if (off) {
        EXPECT_EQ(platform->sound(e).plays, 0) << sound_name(e);
      } else {
        EXPECT_GT(platform->sound(e).plays, 0) << sound_name(e);
      }
    }
    if (off) {
      EXPECT_EQ(platform->sound(SoundId::wrong).plays, 0);
    }
  }
}

// Every place in the game's code that plays a sound: music may be played directly (its
// switch is asked by the screens), effects only through play_effect.
TEST(EffectsInCode, EveryEffectGoesThroughPlayEffect) {
  const char* source = std::getenv("WT_SOURCE_DIR");
  const auto src = std::filesystem::path(source ? source : ".") / "src";
  ASSERT_TRUE(std::filesystem::is_directory(src));
  const std::regex call(R"(play_sound\s*\(([^,;]*),)");
  int places = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    const std::string rel = std::filesystem::relative(p, src).generic_string();
    // The device layers implement it; core/music.cpp is the one module that decides what plays.
    if (rel.rfind("platform/", 0) == 0 || rel == "core/music.cpp") continue;
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) {
      const std::string arg = (*it)[1];
      ++places;
      EXPECT_NE(arg.find("SoundId::music_"), std::string::npos)
          << rel << " plays " << arg << " directly: effects must go through play_effect (core/music.h), "
          << "which honours the effects switch";
    }
  }
  EXPECT_GE(places, 1) << "the scan found the music switch's call";
}

}  // namespace
}  // namespace wt::test
