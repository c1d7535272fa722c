// The SDL platform's device side: pointer, keys, the question dialog, replayed and recorded
// input, sound, language, and the promise that a headless run touches no device.
#include <SDL.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/files.h"
#include "render/render_fixture.h"

namespace wt::test {
namespace {

void push_mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void push_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void push_key(SDL_Keycode k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

std::vector<InputEvent> poll(SdlPlatform& p) {
  std::vector<InputEvent> out;
  p.poll(out);
  return out;
}

TEST(SdlInput, PointerAndBackKeyInLogicalUnits) {
  Scene s = Scene::open(720, 1280, "input");
  ASSERT_TRUE(s.platform);
  auto& p = *s.platform;
  p.begin_frame();
  p.end_frame();
  // 720 pixels across hold 1440 units: one pixel is two units.
  push_mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  auto ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::press);
  EXPECT_DOUBLE_EQ(ev[0].x, 200);
  EXPECT_DOUBLE_EQ(ev[0].y, 400);
  EXPECT_TRUE(p.pointer_down());
  push_motion(150, 260);
  EXPECT_TRUE(poll(p).empty()) << "holding reports the position, not an event";
  EXPECT_DOUBLE_EQ(p.pointer_x(), 300);
  EXPECT_DOUBLE_EQ(p.pointer_y(), 520);
  push_mouse(SDL_MOUSEBUTTONUP, 150, 260);
  ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::release);
  EXPECT_FALSE(p.pointer_down());
  push_key(SDLK_BACKSPACE);
  ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::back_key);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::quit);
}

TEST(SdlInput, MinimiseAndFocusLossPauseTheGame) {
  Scene s = Scene::open(720, 1280, "pause");
  ASSERT_TRUE(s.platform);
  auto& p = *s.platform;
  auto window_event = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  struct Step {
    Uint8 event;
    bool paused;
  };
  const Step steps[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                        {SDL_WINDOWEVENT_MINIMIZED, true},
                        {SDL_WINDOWEVENT_RESTORED, false}};
  poll(p);
  EXPECT_FALSE(p.os_paused());
  for (const Step& st : steps) {
    window_event(st.event);
    poll(p);
    EXPECT_EQ(p.os_paused(), st.paused) << static_cast<int>(st.event);
  }
  SDL_Event bg{};
  bg.type = SDL_APP_DIDENTERBACKGROUND;
  SDL_PushEvent(&bg);
  poll(p);
  EXPECT_TRUE(p.os_paused());
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&bg);
  poll(p);
  EXPECT_FALSE(p.os_paused());
}

// Where the dialog's button of that colour is on screen, found in the frame like a player would.
std::optional<std::pair<int, int>> find_button(const Image& img, Color c) {
  long sx = 0, sy = 0, n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (near(img.at(x, y), c, 4)) sx += x, sy += y, ++n;
  if (n < 200) return std::nullopt;
  return std::pair{static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

TEST(SdlDialog, NonBlockingQuestionAnsweredByClickOrKey) {
  Scene s = Scene::open(720, 1280, "dialog", false, [](SdlOptions& o) { o.options.lang = "de"; });
  ASSERT_TRUE(s.platform);
  auto& p = *s.platform;
  int frames_run = 0;
  s.drawer([&](Canvas& c) {
    ++frames_run;
    c.rect(0, 0, 1440, s.game->room_height, Color{120, 200, 240}, 1);
  });
  const int first = p.show_question("Möchtest du das Spiel wirklich beenden?");
  const Image shown = s.frames(2, "dialog_de.png");
  EXPECT_EQ(frames_run, 2) << "the game keeps running under the question";
  EXPECT_TRUE(p.dialog_open());
  const Color yes_green{76, 152, 1}, no_pink{195, 39, 89};
  auto yes = find_button(shown, yes_green);
  auto no = find_button(shown, no_pink);
  ASSERT_TRUE(yes && no);
  EXPECT_GT(yes->first, no->first) << "Ja right of Nein";

  // A click beside the buttons reaches neither the dialog nor the game.
  push_mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  push_mouse(SDL_MOUSEBUTTONUP, 20, 20);
  EXPECT_TRUE(poll(p).empty());
  // Pressing "Ja" and releasing over it answers yes with the question's id.
  push_mouse(SDL_MOUSEBUTTONDOWN, yes->first, yes->second);
  push_mouse(SDL_MOUSEBUTTONUP, yes->first, yes->second);
  auto ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::dialog_answer);
  EXPECT_EQ(ev[0].dialog_id, first);
  EXPECT_TRUE(ev[0].yes);
  EXPECT_FALSE(p.dialog_open());

  // Two questions wait in turn; keys answer them; pressing on Ja but releasing elsewhere does not.
  const int a = p.show_question("Eins?");
  const int b = p.show_question("Zwei?");
  s.frames(1);
  push_mouse(SDL_MOUSEBUTTONDOWN, yes->first, yes->second);
  push_mouse(SDL_MOUSEBUTTONUP, 20, 20);
  EXPECT_TRUE(poll(p).empty());
  push_key(SDLK_n);
  push_key(SDLK_y);
  ev = poll(p);
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].dialog_id, a);
  EXPECT_FALSE(ev[0].yes);
  EXPECT_EQ(ev[1].dialog_id, b);
  EXPECT_TRUE(ev[1].yes);
  // With no question open, the game gets its pointer back.
  push_mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, InputEvent::Type::press);
}

TEST(SdlScript, ReplayedAndRecordedInTheInputFileFormat) {
  const auto dir = fresh_dir("record");
  const auto rec = dir / "session.txt";
  Scene s = Scene::open(720, 1280, "script", false, [&](SdlOptions& o) { o.options.record = rec; });
  ASSERT_TRUE(s.platform);
  auto& p = *s.platform;
  std::string error;
  const auto script =
      parse_input_script("2 press 100 200\n3 hold 150 250\n4 release 150 250\n5 back\n6 pause\n7 resume\n", error);
  ASSERT_TRUE(script) << error;
  p.load_script(*script);
  std::vector<std::vector<InputEvent>> by_frame;
  std::vector<bool> paused;
  for (int f = 1; f <= 8; ++f) {
    by_frame.push_back(poll(p));
    paused.push_back(p.os_paused());
  }
  ASSERT_EQ(by_frame[1].size(), 1u);
  EXPECT_EQ(by_frame[1][0].type, InputEvent::Type::press);
  EXPECT_EQ(by_frame[1][0].x, 100);
  EXPECT_TRUE(by_frame[2].empty());
  ASSERT_EQ(by_frame[3].size(), 1u);
  EXPECT_EQ(by_frame[3][0].type, InputEvent::Type::release);
  ASSERT_EQ(by_frame[4].size(), 1u);
  EXPECT_EQ(by_frame[4][0].type, InputEvent::Type::back_key);
  EXPECT_FALSE(paused[4]);
  EXPECT_TRUE(paused[5]);
  EXPECT_FALSE(paused[6]);
  // An answer line answers the open question.
  const int id = p.show_question("Quit?");
  p.load_script({ScriptEvent{9, ScriptEvent::Type::answer, 0, 0, true}});
  auto ev = poll(p);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].dialog_id, id);
  EXPECT_TRUE(ev[0].yes);
  s.game.reset();
  s.platform.reset();
  // The recording reads back as the same session.
  const auto text = read_file(rec);
  ASSERT_TRUE(text);
  const auto again = parse_input_script(*text, error);
  ASSERT_TRUE(again) << error << "\n" << *text;
  std::vector<std::string> lines;
  for (const auto& e : *again) lines.push_back(format_script_event(e));
  const std::vector<std::string> want{"2 press 100 200", "3 hold 150 250", "4 release 150 250", "5 back",
                                      "6 pause",         "7 resume",       "9 answer yes"};
  EXPECT_EQ(lines, want);
}

TEST(SdlSound, PlayStopPauseAndGain) {
  Scene s = Scene::open(720, 1280, "sound", true);
  ASSERT_TRUE(s.platform);
  auto& p = *s.platform;
  ASSERT_EQ(p.audio_driver(), "dummy");
  p.play_sound(SoundId::music_city, true);
  EXPECT_TRUE(p.is_playing(SoundId::music_city));
  EXPECT_FALSE(p.is_playing(SoundId::music_wheel));
  p.set_gain(SoundId::music_city, 0.05);
  EXPECT_DOUBLE_EQ(p.gain(SoundId::music_city), 0.05);
  p.set_gain(SoundId::music_city, 7);
  EXPECT_DOUBLE_EQ(p.gain(SoundId::music_city), 1);
  p.play_sound(SoundId::tick, false);
  EXPECT_TRUE(p.is_playing(SoundId::tick));
  // The dummy device plays in real time: a one-shot tick is over after a fraction of a second,
  // the loop goes on.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(p.is_playing(SoundId::tick));
  EXPECT_TRUE(p.is_playing(SoundId::music_city));
  p.pause_all_sounds();
  p.play_sound(SoundId::award, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  EXPECT_TRUE(p.is_playing(SoundId::award)) << "a sound started during a pause waits for the resume";
  p.resume_all_sounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(2200));
  EXPECT_FALSE(p.is_playing(SoundId::award));
  p.stop_sound(SoundId::music_city);
  EXPECT_FALSE(p.is_playing(SoundId::music_city));
}

TEST(SdlDevice, LanguageFromTheSystemWithFallbackAndOverride) {
  struct Case {
    const char* preferred;  // SDL_PREFERRED_LOCALES, or null
    const char* lang;       // LANG
    const char* option;
    const char* want;
  };
  const Case cases[] = {
      {"de_AT,en", "en_US.UTF-8", "", "de"}, {nullptr, "de_DE.UTF-8", "", "de"},   {nullptr, "C.UTF-8", "", "en"},
      {"fr_FR", "de_DE.UTF-8", "", "fr"},    {"de_DE", "de_DE.UTF-8", "en", "en"},
  };
  const char* old_lang = std::getenv("LANG");
  const std::string saved = old_lang ? old_lang : "";
  for (const Case& c : cases) {
    if (c.preferred) setenv("SDL_PREFERRED_LOCALES", c.preferred, 1);
    else unsetenv("SDL_PREFERRED_LOCALES");
    unsetenv("LANGUAGE");
    setenv("LANG", c.lang, 1);
    Scene s = Scene::open(720, 1280, "lang", false, [&](SdlOptions& o) { o.options.lang = c.option; });
    ASSERT_TRUE(s.platform);
    EXPECT_EQ(s.platform->language(), c.want) << (c.preferred ? c.preferred : "-") << " / " << c.lang;
  }
  unsetenv("SDL_PREFERRED_LOCALES");
  if (old_lang) setenv("LANG", saved.c_str(), 1);
  else unsetenv("LANG");
}

TEST(SdlDevice, OsTypeDeviceClassAndUrls) {
  Scene phone = Scene::open(1080, 1920, "os");
  ASSERT_TRUE(phone.platform);
  EXPECT_EQ(phone.platform->os(), OsType::android);
  EXPECT_EQ(phone.platform->device_class(), DeviceClass::phone);
  phone.platform->open_url("file:///etc/passwd");
  bool refused = false;
  for (const auto& l : phone.platform->log_lines()) refused |= l.find("open_url: refused") != std::string::npos;
  EXPECT_TRUE(refused) << "only web addresses are opened";
}

int run(const std::string& cmd) {
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(SdlDevice, HeadlessRunOpensNoWindowAndNoAudioDevice) {
  const std::string bin = binary().string();
  ASSERT_TRUE(std::filesystem::exists(bin)) << bin;
  const auto dir = fresh_dir("headless");
  const auto audio_file = dir / "audio.raw";
  // A display that does not exist and a disk audio driver: opening either would show.
  const std::string env = "env SDL_VIDEODRIVER=x11 DISPLAY=:4711 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                          audio_file.string() + "' XDG_DATA_HOME='" + dir.string() + "' ";
  EXPECT_EQ(run(env + "'" + bin + "' --headless --frames 30 --save-dir '" + (dir / "s").string() + "' 2>/dev/null"), 0);
  EXPECT_FALSE(std::filesystem::exists(audio_file));
  // The windowed run with the same surroundings does try the display, and fails. (The system's
  // D-Bus library keeps a buffer when SDL gives up on the display: not a leak of ours, so the
  // leak check is off for this one run under the sanitizers.)
  EXPECT_EQ(run(env + "ASAN_OPTIONS=detect_leaks=0 '" + bin + "' --frames 5 --save-dir '" + (dir / "s").string() +
                "' 2>/dev/null"),
            1);
  // Offscreen, the windowed run draws, opens the audio device and writes the screenshot.
  const auto png = dir / "shot.png";
  const std::string offscreen =
      "env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
      audio_file.string() + "' ";
  EXPECT_EQ(run(offscreen + "'" + bin + "' --display 1080x1920 --screenshot '" + png.string() +
                "' --frames 10 --save-dir '" + (dir / "s").string() + "' 2>/dev/null"),
            0);
  EXPECT_TRUE(std::filesystem::exists(audio_file));
  ASSERT_TRUE(std::filesystem::exists(png));
  // A PNG of the emulated display's full size: width and height in its header.
  std::ifstream in(png, std::ios::binary);
  unsigned char h[24];
  in.read(reinterpret_cast<char*>(h), 24);
  ASSERT_TRUE(in);
  EXPECT_EQ((h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19]), 1080);
  EXPECT_EQ((h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]), 1920);
}

}  // namespace
}  // namespace wt::test
