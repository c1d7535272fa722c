// What the platform does on a phone: which device it is (the real one SDL reports, or one
// emulated on the desktop), which sound driver it asks for, the install id the attribution
// reports where no network SDK gives one, and the safe area kept clear of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/app.h"
#include "app/start_button.h"
#include "city/tutorial_panel.h"
#include "engine/tap_dispatcher.h"
#include "platform/device_setup.h"
#include "platform/services.h"
#include "render/render_fixture.h"
#include "wheel/wheel.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

TEST(PhonePlatform, TheDeviceIsTheRealPhoneOrTheOneTheCommandLineEmulates) {
  Options none, tablet, os_only, android_desktop;
  tablet.display_w = 1536, tablet.display_h = 2048;
  os_only.os = OsType::ios, os_only.os_given = true;
  const struct {
    const char* what;
    const char* sdl;
    Options options;
    std::optional<std::pair<int, int>> screen;
    OsType os;
    DeviceClass device;
    int w, h;
    bool emulated;
  } cases[] = {
      {"an Android phone, its real screen", "Android", none, std::pair{1080, 2400}, OsType::android, DeviceClass::phone,
       1080, 2400, false},
      {"an iPad reported turned", "iOS", none, std::pair{2048, 1536}, OsType::ios, DeviceClass::tablet, 1536, 2048,
       false},
      {"an iPhone", "iOS", none, std::pair{1170, 2532}, OsType::ios, DeviceClass::phone, 1170, 2532, false},
      {"a phone that reports no screen", "Android", none, std::nullopt, OsType::android, DeviceClass::phone, 1080, 1920,
       false},
      {"the desktop", "Linux", none, std::pair{1920, 1080}, OsType::desktop, DeviceClass::desktop, 1920, 1080, false},
      {"the desktop emulating a tablet", "Linux", tablet, std::pair{1920, 1080}, OsType::android, DeviceClass::tablet,
       1536, 2048, true},
      {"the desktop emulating iOS", "Linux", os_only, std::pair{1920, 1080}, OsType::ios, DeviceClass::phone, 1080,
       1920, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DeviceSetup d = detect_device(c.sdl, c.options, c.screen);
    EXPECT_EQ(d.os, c.os);
    EXPECT_EQ(d.device, c.device);
    EXPECT_EQ(d.display_w, c.w);
    EXPECT_EQ(d.display_h, c.h);
    EXPECT_EQ(d.emulated, c.emulated);
  }
}

TEST(PhonePlatform, PhonesLeaveTheSoundDriverToSdlTheDesktopTriesItsOwnOrder) {
  EXPECT_TRUE(audio_drivers_to_try("Android", true, true, true).empty());
  EXPECT_TRUE(audio_drivers_to_try("iOS", false, false, false).empty());
  EXPECT_EQ(audio_drivers_to_try("Linux", true, false, true),
            (std::vector<std::string>{"pipewire", "pulseaudio", "alsa", "dummy"}));
  EXPECT_EQ(audio_drivers_to_try("Linux", false, true, false), (std::vector<std::string>{"pulseaudio", "dummy"}));
  EXPECT_EQ(audio_drivers_to_try("Linux", false, false, false), (std::vector<std::string>{"dummy"}));
}

TEST(PhonePlatform, TheInstallIdIsRandomKeptInTheSaveFolderAndRemadeWhenDamaged) {
  const fs::path a = fresh_dir("install_id_a"), b = fresh_dir("install_id_b");
  const std::string first = install_id(a, {});
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(install_id(a, {}), first) << "kept";
  EXPECT_NE(install_id(b, {}), first) << "another installation, another id";
  std::ofstream(a / install_id_file, std::ios::trunc) << "not an id\n";
  const std::string remade = install_id(a, {});
  EXPECT_EQ(remade.size(), 32u);
  EXPECT_NE(remade, first);
  EXPECT_EQ(install_id(a, {}), remade);
  std::ofstream(a / "blocked") << "a file where the folder should be";
  EXPECT_EQ(install_id(a / "blocked", {}), "") << "nothing to report when the folder cannot be written";

  // The SDL platform's stand-in attribution reports it; the seed of a replay does not make it.
  Scene s = Scene::open(1080, 1920, "install_id_platform");
  ASSERT_TRUE(s.platform);
  const std::string id = s.platform->attribution().user_id();
  EXPECT_EQ(id.size(), 32u);
  std::ifstream in(s.platform->save_dir() / install_id_file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, id);
}

// --safe-area on an emulated iPhone: the game's area is the whole screen, its backgrounds
// reaching under the insets, and every tap area of the city and the wheel screen keeps out of them.
TEST(PhonePlatform, TheSafeAreaKeepsTheTapAreasOutOfTheInsetsWhileTheBackgroundsReachUnderThem) {
  const Insets insets{132, 102, 0, 0};
  Scene s = Scene::open(1170, 2532, "safe_area", false, [&](SdlOptions& o) { o.options.safe_area = insets; });
  ASSERT_TRUE(s.platform);
  EXPECT_EQ(s.platform->safe_area(), insets);
  EXPECT_EQ(s.platform->display_height(), 2532);
  s.game = make_game(*s.platform);
  s.game->start(Screen::startup);
  s.frames(3, "safe_area_start.png");
  if (auto* b = s.game->room.find<start_button>()) b->on_tap();
  if (auto* t = s.game->room.find<tutorial_panel>()) t->destroy();
  for (const Screen screen : {Screen::city, Screen::wheel}) {
    SCOPED_TRACE(std::string(screen_name(screen)));
    if (screen == Screen::wheel) s.game->goto_screen(Screen::wheel);
    for (int i = 0; i < 120 && s.game->screen() != screen; ++i) s.game->frame();
    const Image img = s.frames(60, std::string("safe_area_") + std::string(screen_name(screen)) + ".png");
    ASSERT_EQ(img.height, 2532);
    const auto& c = s.platform->sdl_canvas();
    EXPECT_NEAR(c.to_px_y(0), 0, 1);
    EXPECT_NEAR(c.to_px_y(s.game->room_height), 2532, 1);
    // The insets show the screen's own art, not the clear colour of a bar.
    int bar = 0;
    for (const auto& [y0, y1] : {std::pair{0, insets.top}, std::pair{img.height - insets.bottom, img.height}})
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; x += 7) bar += near(img.at(x, y), Color{38, 10, 40}, 1);
    EXPECT_EQ(bar, 0);
    int shown = 0;
    s.game->room.each([&](Instance& i) {
      if (i.destroyed() || !i.visible || !is_registered_tappable(*s.game, i.kind())) return;
      if (i.kind() == kind_of<wheel>()) return;  // swiped anywhere on its face
      const auto box = i.collision_box();
      if (!box || box->bottom <= 0 || box->top >= s.game->room_height) return;  // parked off screen
      if (box->top <= 0 && box->bottom >= s.game->room_height) return;          // a cover over everything
      ++shown;
      EXPECT_GE(c.to_px_y(box->top), insets.top - 0.5) << i.kind_name();
      EXPECT_LE(c.to_px_y(box->bottom), 2532 - insets.bottom + 0.5) << i.kind_name();
    });
    EXPECT_GE(shown, 3);
  }
}

}  // namespace
}  // namespace wt::test
