// Frame times of the game's real screens on the software renderer (offscreen), at a small
// phone window, a phone and a tablet. Each screen is reached the way a player gets there: by
// taps through the same timed-event input that --input files use. Besides Google Benchmark's
// table, one line per screen and size for scripts:
//   screen=<name> size=<W>x<H> median_ms=<m> p95_ms=<p> copy_ratio=<r>
// copy_ratio is the median frame over one full-screen opaque copy measured in the same run,
// so it stays comparable on a loaded machine.
//
// Also measured: a session that plays a whole visit (city, a round, the way back) at 60 frames
// a second with sound, on a first and on a later start (see BM_session), and the first city
// frame after a fresh process starts. These run the game in a child process.
//
// To add a screen: write a function that drives a started game there and add it to
// `screens` below. WT_BENCH_VERBOSE=1 makes the session child list every frame over 16 ms;
// WT_BENCH_UNPACED=1 runs it without holding 60 frames a second (quicker, for trying out);
// with WT_BENCH_VERBOSE, WT_BENCH_HOLDERS=<n> lists every 100 frames the n images holding the
// most memory; WT_BENCH_NO_LAYER_CACHE=1 turns the saved lower layers off (and with them the
// drawing of frames only where they changed); WT_BENCH_WHOLE_FRAMES=1 turns only the latter off.
// WT_BENCH_PERF_FD=<fd> names perf record's control descriptor (--control fd:<fd>, started
// with -D -1): the profile then holds only the timed frames of the screens, not their set-up.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wheel/wheel.h"
#include "core/turn_state.h"
#include "city/tutorial_panel.h"
#include "app/start_button.h"
#include "app/start_screen.h"
#include "app/app.h"
#include "city/building.h"
#include "city/buy_button.h"
#include "city/detail_panel.h"
#include "city/panel_close_button.h"
#include "city/wheel_button.h"
#include "board/letter_tile.h"
#include "engine/text_util.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_keyboard.h"
#include "guess/flying_letter.h"
#include "guess/shared.h"
#include "guess/solve_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "round/round_end.h"
#include "round/celebration.h"
#include "round/collect_button.h"
#include "round/result_panel.h"
#include "ads/video_close_button.h"
#include "city/catalogue.h"
#include "city/level_up_ok_button.h"
#include "city/payout_marker.h"
#include "city/requirements.h"
#include "city/wheel_level_up.h"
#include "guess/answer_button.h"
#include "guess/consonant_key.h"
#include "guess/vowel_button.h"
#include "round/leave_dialog.h"
#include "round/notice_panel.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_platform.h"

namespace {

using namespace wt;
namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point t0) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(
      std::clamp(q * static_cast<double>(v.size() - 1) + 0.5, 0.0, static_cast<double>(v.size() - 1)));
  return v[i];
}

fs::path fresh_dir(const std::string& name) {
  const fs::path d = fs::temp_directory_path() / ("wt_bench_screens_" + std::to_string(::getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// WT_BENCH_RENDERER names another renderer (opengles2: the GPU path phones use, on Mesa).
void offscreen_environment() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const char* renderer = std::getenv("WT_BENCH_RENDERER");
  setenv("SDL_RENDER_DRIVER", renderer && *renderer ? renderer : "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A started game on the real platform, and the player's hands.
struct Session {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<Game> game;
  std::vector<double> frame_ms;   // every frame since the start, update and drawing
  std::vector<double> idle_ms;    // the idle work's share of each
  std::vector<double> draw_ms;    // the drawing's share of each
  std::vector<double> started_s;  // each frame's start on the monotonic clock, to cut a perf profile (-k mono) by frame
  std::vector<std::string> doing;  // what the round was doing in each frame (its phase, the wheel's speed)
  std::vector<std::pair<std::uint64_t, std::uint64_t>> rasterised;  // images and pixels each frame rasterised
  std::vector<std::pair<std::size_t, Screen>> first_frames;         // each screen's first frame
  Screen last_screen = Screen::none;

  int starts() const { return starts_; }

  bool settle_art = false;  // reach_city waits until the art named ahead is made
  // Held to 60 frames a second as the game runs, the pause doing the idle work.
  bool paced = false;
  // A frame's time is its own work (update, drawing, present), not the idle work after it.
  bool work_only = false;
  std::string save_name;        // empty: a new player's folder for each start
  std::optional<double> clock;  // the device's date-time (game day count); empty: the real one
  int w_ = 0, h_ = 0, starts_ = 0;
  fs::path dir_;
  bool audio_ = false;

  bool open(int w, int h, const fs::path& dir, bool audio) {
    w_ = w, h_ = h, dir_ = dir, audio_ = audio;
    offscreen_environment();
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    SdlOptions o;
    o.options.display_w = w;
    o.options.display_h = h;
    o.options.os = OsType::android;
    o.options.os_given = true;
    o.options.lang = "en";
    o.options.save_dir = dir / (!save_name.empty() ? save_name
                                : starts_ == 0     ? std::string("save")
                                                   : "save" + std::to_string(starts_));
    o.options.seed = 1;
    o.options.clock = clock;
    o.paced = paced;
    o.audio = audio;
    o.offscreen = true;
    std::string error;
    platform = make_sdl_platform(o, error);
    if (!platform) {
      std::fprintf(stderr, "bench_screens: %s\n", error.c_str());
      return false;
    }
    // WT_BENCH_NO_LAYER_CACHE=1: every draw drawn, to weigh what the saved lower layers save.
    if (std::getenv("WT_BENCH_NO_LAYER_CACHE")) platform->sdl_canvas().set_layer_cache(false);
    if (std::getenv("WT_BENCH_WHOLE_FRAMES")) platform->sdl_canvas().set_changes_only(false);
    game = make_game(*platform);
    game->seed(1);
    game->start(Screen::startup);
    return true;
  }

  // The game once more on a new player's save folder (the art cache kept): the first round of
  // a start is one the starting wheel money pays for.
  bool restart() {
    game.reset();
    platform.reset();
    ++starts_;
    return open(w_, h_, dir_, audio_);
  }

  // One frame as the game loop runs it; the idle work of the pause between frames is timed
  // with it, since it has to fit in the same 16.7 ms.
  double frame() {
    // A change of screen happens at the end of a frame, so this frame draws this screen.
    const Screen drawn = game->screen();
    if (drawn != last_screen) {
      last_screen = drawn;
      first_frames.push_back({frame_ms.size(), drawn});
    }
    const std::uint64_t made = platform->sdl_canvas().rasterised(),
                        made_px = platform->sdl_canvas().rasterised_pixels();
    const auto t0 = clock_type::now();
    started_s.push_back(std::chrono::duration<double>(t0.time_since_epoch()).count());
    std::string now = std::string(phase_name(game->state.turn.phase()));
    for (const wheel* w : game->room.all<wheel>()) now += " wheel " + std::to_string(w->force).substr(0, 4) + "°/frame";
    doing.push_back(game->screen() == Screen::wheel ? now : "");
    game->frame();
    const double game_ms = ms_since(t0);
    rasterised.push_back(
        {platform->sdl_canvas().rasterised() - made, platform->sdl_canvas().rasterised_pixels() - made_px});
    draw_ms.push_back(platform->draw_ms());
    platform->wait_for_next_frame();
    const double ms = work_only ? game_ms : ms_since(t0);
    idle_ms.push_back(ms_since(t0) - game_ms);
    frame_ms.push_back(ms);
    return ms;
  }
  void frames(int n) {
    for (int i = 0; i < n && game->running(); ++i) frame();
  }
  bool run_until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && game->running(); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // A press and its release one frame later, at logical units.
  void tap(double x, double y) {
    const std::uint64_t next = platform->polls() + 1;
    ScriptEvent press;
    press.frame = next;
    press.type = ScriptEvent::Type::press;
    press.x = x;
    press.y = y;
    ScriptEvent release = press;
    release.frame = next + 1;
    release.type = ScriptEvent::Type::release;
    platform->load_script({press, release});
    frames(2);
  }
  // A key of the computer keyboard, pressed on the next frame.
  void key(const std::string& name) {
    ScriptEvent e;
    e.frame = platform->polls() + 1;
    e.type = ScriptEvent::Type::key;
    e.key = name;
    platform->load_script({e});
    frames(1);
  }
  template <class T>
  T* find() {
    return game->room.find<T>();
  }
};

// Drivers: from a started game to the screen being measured. False when it cannot get there.
bool reach_city(Session& s) {
  if (!s.run_until([&] { return s.game->screen() == Screen::city && s.find<wheel_button>(); })) return false;
  // A run opens on the start screen, a first start then shows the tutorial: both tapped away.
  if (const start_button* start = s.find<start_button>()) s.tap(start->x, start->y);
  s.frames(2);
  if (s.find<tutorial_panel>()) s.tap(s.game->room_width / 2, s.game->room_height / 2);
  s.frames(60);  // the fade-in of the city music and the footer's pulse have begun
  // A screen's own frames are timed with the art the city names ahead made, as after a few
  // seconds there; a session goes on at once and times the frames that make it.
  if (s.settle_art)
    for (int i = 0; i < 3000 && s.platform->sdl_canvas().art_ahead_waiting(); ++i) s.frame();
  return true;
}

bool reach_city_panel(Session& s) {
  if (!reach_city(s) || s.game->state.city_buildings.empty()) return false;
  const building* zoo = s.game->room.get<building>(s.game->state.city_buildings[0]);
  if (!zoo) return false;
  s.tap(zoo->centre_x(), zoo->centre_y());
  // Slid in, its button active: the panel at rest, with its picture pulsing.
  return s.run_until([&] {
    const detail_panel* p = s.find<detail_panel>();
    const buy_button* b = s.find<buy_button>();
    return p && b && b->active && p->timer(detail_panel_timer::slide_in) == -1;
  });
}

bool reach_wheel(Session& s) {
  if (!reach_city(s)) return false;
  const wheel_button* w = s.find<wheel_button>();
  s.tap(w->x, w->y);
  if (!s.run_until([&] { return s.game->screen() == Screen::wheel; }, 10)) return false;
  s.frames(90);  // the board's tiles have turned in
  return true;
}

// The wheel turning, with the board, the labels, the glow, the pointer and the banner's
// layers: only frames in which it turns are timed. Once it stops, the turn is played out
// (a consonant of the word guessed) and the wheel swiped again, untimed.
bool spin_holds(Session& s) { return s.game->screen() == Screen::wheel && s.game->state.turn.spinning != 0; }
bool spin_again(Session& s);
bool reach_wheel_spin(Session& s) {
  return reach_wheel(s) && s.run_until([&] { return !s.game->state.turn.lock_wheel; }, 400) && spin_again(s);
}

// A tap in the middle of its tap area, where a finger would.
template <class T>
void tap_on(Session& s, const T& t) {
  const auto box = t.collision_box();
  s.tap(box ? (box->left + box->right) / 2 : t.x, box ? (box->top + box->bottom) / 2 : t.y);
}

// The round's screens, played the way whole_round_test's finger plays them: swipes whenever
// the wheel takes one, the word's consonants typed on the computer keyboard, and a solve.

// A notice over the round (a hint, a lost turn) stops its clock until its OK is tapped.
void answer_notice(Session& s) {
  for (const notice_ok_button* ok : s.game->room.all<notice_ok_button>())
    if (ok->visible && !ok->destroyed()) {
      tap_on(s, *ok);
      s.frames(15);
      return;
    }
}

bool wheel_free(Session& s) {
  const TurnState& t = s.game->state.turn;
  return !t.lock_wheel && t.score_result && t.ready_to_spin && t.letters_in_flight == 0 && !t.spinning &&
         !t.solve_open && !t.vowel_keyboard_open && s.game->state.moves_left > 0;
}

void swipe(Session& s) {
  const wheel* w = s.find<wheel>();
  if (!w) return;
  const double y = w->centre_y + 200;
  std::vector<ScriptEvent> events;
  const std::uint64_t at = s.platform->polls() + 1;
  for (int i = 0; i < 5; ++i) {
    ScriptEvent e;
    e.frame = at + static_cast<std::uint64_t>(i);
    e.type = i == 0 ? ScriptEvent::Type::press : i == 4 ? ScriptEvent::Type::release : ScriptEvent::Type::hold;
    e.x = 300 + 225.0 * i;
    e.y = y;
    events.push_back(e);
  }
  s.platform->load_script(events);
  s.frames(6);
}

// The word's letters of `from` on covered tiles, in board order.
std::vector<std::string> covered_letters(Session& s, std::string_view from) {
  std::vector<std::string> out;
  for (const letter_tile* t : board_tiles(*s.game))
    if (!t->uncovered && !t->blank && from.find(t->letter) != std::string_view::npos) out.push_back(t->letter);
  return out;
}
constexpr std::string_view consonants = "BCDFGHJKLMNPQRSTVWXYZ", vowels = "AEIOUÄÖÜ";

// Until the wheel may be spun, the notices on the way answered.
bool wait_for_free_wheel(Session& s) {
  return s.run_until(
      [&] {
        answer_notice(s);
        return wheel_free(s);
      },
      3000);
}

// One turn: a swipe, then a consonant of the word (or a vowel of it, for a free vowel) until
// the wheel is free again.
bool play_turn(Session& s) {
  if (!wait_for_free_wheel(s)) return false;
  swipe(s);
  for (int i = 0; i < 600; ++i) {
    answer_notice(s);
    const TurnState& t = s.game->state.turn;
    if (wheel_free(s) || t.solve_open) return true;
    if (!t.ready_to_spin || t.vowel_keyboard_open) {
      const auto left = covered_letters(s, !t.ready_to_spin ? consonants : vowels);
      if (!left.empty()) s.key(left.front());
    }
    s.frames(5);
  }
  return false;
}

bool spin_again(Session& s) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    // The turn in hand played out: a letter of the word for the keyboard that waits for one.
    for (int i = 0; i < 600 && !wheel_free(s) && !s.find<result_panel>(); ++i) {
      const TurnState& t = s.game->state.turn;
      if (t.solve_open == 1) break;
      if (t.ready_to_spin == 0 || t.vowel_keyboard_open == 1) {
        const auto left = covered_letters(s, t.ready_to_spin == 0 ? consonants : vowels);
        if (left.empty()) break;
        s.key(left.front());
      }
      s.frames(5);
    }
    if (wheel_free(s) && !covered_letters(s, consonants).empty()) {
      swipe(s);
      if (s.run_until([&] { return spin_holds(s); }, 10)) return true;
    }
    // No turn left in this round: a new player's first one.
    if (!s.restart() || !reach_wheel(s) || !s.run_until([&] { return s.game->state.turn.lock_wheel == 0; }, 400))
      return false;
  }
  return false;
}

// Opens the solve and waits until both keyboards have landed.
bool open_solve(Session& s) {
  if (!wait_for_free_wheel(s)) return false;
  const solve_button* b = s.find<solve_button>();
  if (!b) return false;
  // Once it has come in.
  if (!s.run_until([&] { return !b->hidden() && b->p >= 1; }, 300)) return false;
  tap_on(s, *b);
  if (!s.run_until([&] { return s.game->state.turn.solve_keyboard_shown && s.game->state.turn.solve_open; }, 300))
    return false;
  s.frames(120);
  return true;
}

// Types what the board still hides and submits it: a won round's result panel and confetti.
bool solve_and_win(Session& s) {
  // Keys do nothing while a letter flies.
  if (!s.run_until([&] { return s.game->state.turn.letters_in_flight == 0; }, 600)) return false;
  for (const std::string& letter : covered_letters(s, std::string(consonants) + std::string(vowels))) {
    s.key(letter);
    s.frames(3);
  }
  s.key("enter");
  return s.run_until([&] { return s.find<result_panel>() != nullptr; }, 400);
}

// The result panel of a won round from its first frame: its growth, then at rest with the
// confetti falling over it.
bool result_holds(Session& s) {
  const result_panel* p = s.find<result_panel>();
  return p && (p->phase == result_panel::Phase::created || p->phase == result_panel::Phase::growing ||
               p->phase == result_panel::Phase::resting);
}
bool reach_result(Session& s) { return reach_wheel(s) && open_solve(s) && solve_and_win(s); }
// The next win, from its growth again. Its round needs wheel money the city pays over
// hours, so it is a new player's first round.
bool result_again(Session& s) { return s.restart() && reach_result(s); }

// Both keyboards of a solve on the screen while a bought vowel flies to the board: in the
// solve the Buy toggle is switched on and a vowel of the word bought at once, while the
// consonant keyboard is still on its way out; the toggle is switched off again when it may be,
// and the consonant keyboard comes back.
bool guess_holds(Session& s) {
  const TurnState& t = s.game->state.turn;
  const double h = s.game->room_height;
  const vowel_keyboard* v = s.find<vowel_keyboard>();
  const consonant_keyboard* c = s.find<consonant_keyboard>();
  bool letter_shown = false;
  for (const flying_letter* f : s.game->room.all<flying_letter>())
    letter_shown = letter_shown || (f->visible && f->flying);
  // A keyboard counts when its middle is on the screen.
  return t.solve_open && letter_shown && v && v->y > 0 && v->y < h && c && c->y > 0 && c->y < h;
}
bool buy_in_solve(Session& s) {
  GameState& g = s.game->state;
  buy_toggle* toggle = s.find<buy_toggle>();
  const auto left = covered_letters(s, vowels);
  if (!toggle || left.empty() || g.round_money < g.vowel_price) return false;
  // Off since the last switch until the consonant keyboard has ended its motion.
  if (!s.run_until([&] { return toggle->active && !toggle->buy_mode; }, 200)) return false;
  s.tap(toggle->x, toggle->y);
  if (toggle->buy_mode != 1) return false;
  for (const vowel_key* k : s.game->room.all<vowel_key>())
    if (k->letter == left.front() && k->visible) {
      s.tap(k->x, k->y);
      break;
    }
  return g.turn.letters_in_flight > 0;
}
// The toggle back off once it may be switched again, which brings the consonant keyboard back.
void end_buying(Session& s) {
  buy_toggle* toggle = s.find<buy_toggle>();
  if (!toggle || !toggle->buy_mode || !toggle->active) return;
  s.tap(toggle->x, toggle->y);
}
// Plays turns until the round money buys a vowel the board still hides, then opens the solve
// and buys it; when a round cannot get there, a new player's first round is played instead.
bool guess_again(Session& s) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    GameState& g = s.game->state;
    if (std::getenv("WT_BENCH_VERBOSE"))
      std::fprintf(stderr, "guess_again %d: frame %zu money %.0f moves %.0f solve %d flying %d\n", attempt,
                   s.frame_ms.size(), g.round_money, g.moves_left, g.turn.solve_open, g.turn.letters_in_flight);
    const bool playing = s.game->screen() == Screen::wheel && !s.find<result_panel>();
    if (playing && !g.turn.solve_open) {
      for (int turn = 0; turn < 12 && !g.turn.solve_open; ++turn) {
        if (g.round_money >= g.vowel_price && !covered_letters(s, vowels).empty() &&
            !covered_letters(s, consonants).empty())
          break;
        if (g.moves_left <= 0 || !play_turn(s)) break;
      }
      if (!g.turn.solve_open && !open_solve(s)) return false;
      if (!s.run_until([&] { return g.turn.solve_keyboard_shown; }, 300)) return false;
      s.frames(120);
    }
    if (playing && g.turn.solve_open) {
      // The flight of the last purchase may still show with the keyboard coming back.
      end_buying(s);
      if (s.run_until(
              [&] {
                end_buying(s);
                return guess_holds(s) || g.turn.letters_in_flight == 0;
              },
              600) &&
          guess_holds(s))
        return true;
      if (buy_in_solve(s) && s.run_until(
                                 [&] {
                                   end_buying(s);
                                   return guess_holds(s);
                                 },
                                 120))
        return true;
    }
    if (!s.restart() || !reach_wheel(s)) return false;
  }
  return false;
}
bool reach_guess(Session& s) { return reach_wheel(s) && guess_again(s); }

struct ScreenCase {
  const char* name;
  bool (*reach)(Session&);
  // Screens that do not last: whether the frame about to be drawn still shows it, and how
  // to get back to it (untimed) when not.
  bool (*holds)(Session&) = nullptr;
  bool (*again)(Session&) = nullptr;
  // Frames measured: fewer where every few dozen frames of the screen take a new round.
  int frames = 600;
};
const ScreenCase screens[] = {
    {"city", reach_city},
    {"city_panel", reach_city_panel},
    {"wheel", reach_wheel},
    {"wheel_spin", reach_wheel_spin, spin_holds, spin_again},
    {"guess", reach_guess, guess_holds, guess_again, 300},
    {"result", reach_result, result_holds, result_again, 300},
};

struct DisplaySize {
  int w, h;
};
constexpr DisplaySize sizes[] = {{600, 800}, {1080, 1920}, {1536, 2048}};

// One full-screen opaque copy and the drawing of its queue: the floor of any frame. Timed once
// after every measured frame, so that the copies and the frames see the same machine: on a
// shared machine memory speed drifts by half within a minute.
class CopyProbe {
 public:
  CopyProbe() = default;
  ~CopyProbe() { forget(); }
  CopyProbe(const CopyProbe&) = delete;
  CopyProbe& operator=(const CopyProbe&) = delete;
  // `start`: which start of the game this is; a restart made a new renderer (and freed the
  // texture with the old one).
  void measure(SdlPlatform& p, int start) {
    if (start != start_) {
      t_ = nullptr;
      start_ = start;
      r_ = p.sdl_canvas().renderer();
      const int w = p.output_width(), h = p.output_height();
      t_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (!t_) return;
      std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF406080u);
      SDL_UpdateTexture(t_, nullptr, px.data(), w * 4);
      SDL_SetTextureBlendMode(t_, SDL_BLENDMODE_NONE);
    }
    if (!t_) return;
    const auto t0 = clock_type::now();
    SDL_RenderCopy(r_, t_, nullptr, nullptr);
    SDL_RenderFlush(r_);
    times_.push_back(ms_since(t0));
  }
  double median() const { return percentile(times_, 0.5); }
  // Before the game that made the texture goes.
  void forget() {
    if (t_) SDL_DestroyTexture(t_);
    t_ = nullptr;
    start_ = -1;
  }

 private:
  SDL_Renderer* r_ = nullptr;
  SDL_Texture* t_ = nullptr;
  int start_ = -1;
  std::vector<double> times_;
};

// Switches perf's sampling on and off around the timed frames, when asked to.
void profile(bool on) {
  static const int fd = [] {
    const char* v = std::getenv("WT_BENCH_PERF_FD");
    return v ? std::atoi(v) : -1;
  }();
  if (fd < 0) return;
  const char* cmd = on ? "enable\n" : "disable\n";
  if (::write(fd, cmd, std::strlen(cmd)) < 0) return;
}

void BM_screen(benchmark::State& state, ScreenCase screen, DisplaySize size) {
  Session s;
  s.settle_art = true;
  const fs::path dir = fresh_dir(std::string(screen.name) + "_" + std::to_string(size.w));
  if (!s.open(size.w, size.h, dir, false) || !screen.reach(s)) {
    state.SkipWithError("cannot reach the screen");
    return;
  }
  if (!screen.holds) s.frames(30);
  std::vector<double> times;
  CopyProbe copies;
  std::uint64_t textures = 0;  // created in the measured frames
  for (auto _ : state) {
    if (screen.holds && !screen.holds(s) && !screen.again(s)) {
      state.SkipWithError("cannot get back to the screen");
      break;
    }
    profile(true);
    const std::uint64_t made = s.platform->sdl_canvas().textures_made();
    const double ms = s.frame();
    textures += s.platform->sdl_canvas().textures_made() - made;
    profile(false);
    times.push_back(ms);
    state.SetIterationTime(ms / 1000);
    copies.measure(*s.platform, s.starts());  // drawn over by the next frame, which draws the whole screen again
  }
  if (state.error_occurred()) return;
  const double copy = copies.median();
  copies.forget();
  const double median = percentile(times, 0.5), p95 = percentile(times, 0.95);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["copy_ms"] = copy;
  state.counters["copy_ratio"] = copy > 0 ? median / copy : 0;
  state.counters["textures_made"] = static_cast<double>(textures);
  // textures_made: created by the canvas in the measured frames
  std::printf("screen=%s size=%dx%d median_ms=%.2f p95_ms=%.2f copy_ratio=%.2f textures_made=%llu\n", screen.name,
              size.w, size.h, median, p95, copy > 0 ? median / copy : 0, static_cast<unsigned long long>(textures));
  std::fflush(stdout);
}

// This process's own peak resident memory. The rusage of a child is no good here: Linux
// carries the parent's peak over a fork and exec into it, and the parent has run every screen.
long own_status_kb(const char* field = "VmHWM:") {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}
long own_peak_kb() { return own_status_kb(); }

// Drawn, with its tap area inside the screen.
template <class T>
T* shown(Session& s) {
  for (T* t : s.game->room.all<T>()) {
    if (!t->visible || t->alpha < 0.05 || t->destroyed()) continue;
    const auto box = t->collision_box();
    const double x = box ? (box->left + box->right) / 2 : t->x, y = box ? (box->top + box->bottom) / 2 : t->y;
    if (x >= 0 && y >= 0 && x <= s.game->room_width && y <= s.game->room_height) return t;
  }
  return nullptr;
}

// A player's whole visit, every frame timed: the city (payouts waiting collected, the cheapest
// building the money buys bought in its panel), then a round: spins to their stop and banner,
// consonants of the word tapped on the keyboard and flying to the board, a vowel bought, the
// solve typed on its keyboards, the result panel growing in, the collect count-up and the way
// back to the city. Everything goes through taps and swipes, as a finger gives them.
class RoundPlayer {
 public:
  explicit RoundPlayer(Session& s) : s_(s) {}
  // False when the game got stuck somewhere (a benchmark of a game that does not play is void).
  bool play(int rounds) {
    for (int frame = 0; frame < 20000 && s_.game->running(); ++frame) {
      if (rounds_done_ >= rounds && s_.game->screen() == Screen::city && city_idle_ > 60) return true;
      step();
    }
    std::fprintf(stderr, "bench_screens: the player got stuck (screen %d, rounds %d)\n",
                 static_cast<int>(s_.game->screen()), rounds_done_);
    return false;
  }
  int rounds_done() const { return rounds_done_; }
  int payouts() const { return payouts_; }
  bool bought_vowel() const { return bought_vowel_; }

 private:
  void wait() { s_.frame(); }
  void step() {
    // Every 100 frames, and each time the peak has risen by 2 MB.
    const long peak_kb = std::getenv("WT_BENCH_VERBOSE") ? own_peak_kb() : 0;
    if (std::getenv("WT_BENCH_VERBOSE") &&
        (s_.frame_ms.size() / 100 != shown_at_ / 100 || peak_kb > shown_peak_kb_ + 2048)) {
      shown_at_ = s_.frame_ms.size();
      shown_peak_kb_ = peak_kb;
      const SdlCanvas& c = s_.platform->sdl_canvas();
      const struct mallinfo2 m = mallinfo2();
      std::fprintf(stderr,
                   "frame %zu screen %d: %ld MB resident (%zu MB allocated, %zu MB mapped), %zu images, %zu texts, %zu "
                   "MB for turning, %zu MB in rasters, peak %ld MB\n",
                   shown_at_, static_cast<int>(s_.game->screen()), own_status_kb("VmRSS:") / 1024,
                   (m.uordblks + m.hblkhd) >> 20, m.hblkhd >> 20, c.sprite_textures(), c.text_textures(),
                   c.turning_bytes() >> 20, c.raster_bytes() >> 20, peak_kb / 1024);
      if (std::getenv("WT_BENCH_HOLDERS"))
        for (const auto& [key, bytes] : c.largest_holders(std::atoi(std::getenv("WT_BENCH_HOLDERS"))))
          std::fprintf(stderr, "  %s: %zu KB\n", key.c_str(), bytes >> 10);
    }
    if (answer_popups()) return;
    if (s_.game->screen() == Screen::city) return play_city();
    if (s_.game->screen() == Screen::wheel) return play_round();
    s_.frame();
  }
  bool answer_popups() {
    if (const start_button* b = shown<start_button>(s_)) return tap_on(s_, *b), true;
    if (s_.find<start_screen>()) return s_.frame(), true;  // its button not shown yet
    if (s_.find<tutorial_panel>())
      return s_.tap(s_.game->room_width / 2, s_.game->room_height / 2), s_.frames(10), true;
    if (s_.find<wheel_level_popup>()) {
      if (const level_up_ok_button* ok = shown<level_up_ok_button>(s_)) tap_on(s_, *ok);
      return s_.frames(5), true;
    }
    // Video offers are declined: the session measures the game's own screens.
    if (const video_close_button* c = shown<video_close_button>(s_)) return tap_on(s_, *c), s_.frames(20), true;
    if (const notice_ok_button* ok = shown<notice_ok_button>(s_)) return tap_on(s_, *ok), s_.frames(15), true;
    for (const leave_dialog_button* b : s_.game->room.all<leave_dialog_button>())
      if (b->confirm == 0 && b->visible) return tap_on(s_, *b), s_.frames(20), true;
    return false;
  }

  void play_city() {
    GameState& g = s_.game->state;
    in_round_ = false;
    if (detail_panel* panel = s_.find<detail_panel>()) {
      city_idle_ = 0;
      s_.frames(40);  // slid in, its picture pulsing
      if (const buy_button* buy = shown<buy_button>(s_); buy && buy->active && buy->can_act() && !bought_building_) {
        bought_building_ = true;
        tap_on(s_, *buy);
        s_.frames(60);
      }
      if (const panel_close_button* close = shown<panel_close_button>(s_)) tap_on(s_, *close);
      (void)panel;
      s_.run_until([&] { return !s_.find<detail_panel>(); }, 120);
      return;
    }
    for (payout_marker* m : s_.game->room.all<payout_marker>())
      if (!m->collected && m->visible) {
        city_idle_ = 0;
        ++payouts_;
        s_.tap(m->x, m->y);
        s_.frames(30);  // the coins fly to the footer
        return;
      }
    if (!bought_building_) {
      // The cheapest building the building money buys.
      const building* best = nullptr;
      double best_price = 0;
      for (InstanceId id : g.city_buildings) {
        const building* b = s_.game->room.get<building>(id);
        if (!b || b->owned) continue;
        const double price = purchase_price_of(b->building_type);
        if (price <= g.building_money && (!best || price < best_price) &&
            requirements_met_in_city(*s_.game, requirements_of(*s_.game, b->building_type)))
          best = b, best_price = price;
      }
      if (best) {
        city_idle_ = 0;
        s_.tap(best->centre_x(), best->centre_y());
        s_.frames(10);
        return;
      }
    }
    if (rounds_done_ < rounds_wanted_)
      if (const wheel_button* w = shown<wheel_button>(s_); w && w->can_act() && city_idle_ > 60) {
        tap_on(s_, *w);
        s_.frames(2);
        return;
      }
    ++city_idle_;
    s_.frame();
  }

  void play_round() {
    GameState& g = s_.game->state;
    const TurnState& t = g.turn;
    if (!in_round_) {
      in_round_ = true;
      bought_vowel_ = false;
      turns_ = 0;
    }
    if (const result_panel* r = s_.find<result_panel>()) {
      if (r->phase == result_panel::Phase::resting)
        if (const collect_button* c = shown<collect_button>(s_); c && !c->acted) {
          tap_on(s_, *c);
          ++rounds_done_;
          city_idle_ = 0;
          return;
        }
      s_.frame();
      return;
    }
    // The solve's keyboards: the hidden letters in board order, then OK.
    if (t.solve_open == 1) {
      if (t.letters_in_flight != 0) return wait();
      for (const letter_tile* tile : board_tiles(*s_.game))
        if (tile->uncovered == 0 && tile->blank == 0 && tile->typed_in_solve == 0) {
          if (!tap_key(tile->letter, true)) s_.frame();
          else s_.frames(4);
          return;
        }
      if (const answer_button* ok = shown<answer_button>(s_)) {
        tap_on(s_, *ok);
        s_.frames(10);
        return;
      }
      return wait();
    }
    // A guess the keyboard waits for: a consonant (or the free vowel) the board hides.
    if (t.ready_to_spin == 0 || t.vowel_keyboard_open == 1) {
      const auto left = covered_letters(s_, t.ready_to_spin == 0 ? consonants : vowels);
      if (!left.empty() && tap_key(left.front(), false)) return s_.frames(10);
      return wait();
    }
    if (!wheel_free(s_)) return wait();
    // The wheel free: a vowel bought once the money covers it, a solve after a few turns (or
    // when no consonant is left to guess), else a spin.
    const vowel_button* buy = shown<vowel_button>(s_);
    if (!bought_vowel_ && buy && buy->active == 1 && g.round_money >= g.vowel_price &&
        !covered_letters(s_, vowels).empty()) {
      bought_vowel_ = true;
      tap_on(s_, *buy);
      s_.frames(20);
      return;
    }
    const solve_button* solve = shown<solve_button>(s_);
    if (solve && !solve->hidden() && (turns_ >= 4 || covered_letters(s_, consonants).empty() || g.moves_left <= 1)) {
      tap_on(s_, *solve);
      s_.frames(20);
      return;
    }
    if (!solve || solve->p < 1) return wait();
    ++turns_;
    swipe(s_);
  }
  // Taps the key of `letter` on the keyboard showing for a guess (or for the solve).
  bool tap_key(const std::string& letter, bool for_solve) {
    for (const consonant_key* k : s_.game->room.all<consonant_key>())
      if (k->letter == letter && k->active && (for_solve ? k->show_for_solve : k->show_for_guess))
        return tap_on(s_, *k), true;
    for (const vowel_key* k : s_.game->room.all<vowel_key>())
      if (k->letter == letter && k->active && (for_solve ? k->show_for_solve : k->show_for_purchase))
        return tap_on(s_, *k), true;
    return false;
  }

  Session& s_;
  std::size_t shown_at_ = 0;
  long shown_peak_kb_ = 0;
  int rounds_done_ = 0, rounds_wanted_ = 1, payouts_ = 0, turns_ = 0, city_idle_ = 0;
  bool bought_building_ = false, bought_vowel_ = false, in_round_ = false;
};

// Child mode: `bench_screens --play W H DIR first|later` plays one visit at 60 frames a
// second with sound, and prints `frames= over16= worst_ms= first_frame_worst_ms= peak_mb=`.
// A first start has no save and no cached art; a later start comes a day later (the buildings
// bought have paid) to the same save and cache.
int play_child(int w, int h, const fs::path& dir, bool later) {
  Session s;
  s.paced = std::getenv("WT_BENCH_UNPACED") == nullptr;
  s.work_only = true;
  s.save_name = "save";
  s.clock = later ? 46000.5 : 46000.0;
  if (!s.open(w, h, dir, true)) return 1;
  RoundPlayer player(s);
  if (!player.play(1)) return 1;
  std::size_t over16 = 0;
  double worst = 0, worst_first = 0;
  for (std::size_t i = 0; i < s.frame_ms.size(); ++i) {
    const bool first =
        std::any_of(s.first_frames.begin(), s.first_frames.end(), [&](const auto& f) { return f.first == i; });
    // Frame 0 is the start-up screen's: the process start, not play.
    if (i == 0) continue;
    over16 += !first && s.frame_ms[i] > 16;  // a screen's first frame has its own bound
    (first ? worst_first : worst) = std::max(first ? worst_first : worst, s.frame_ms[i]);
    if (s.frame_ms[i] > 16 && std::getenv("WT_BENCH_VERBOSE"))
      std::fprintf(stderr, "slow frame %zu%s: %.1f ms, drawing %.1f (rasterised %llu images, %llu px) at %.6f s %s\n",
                   i, first ? " (a screen's first)" : "", s.frame_ms[i], s.draw_ms[i],
                   static_cast<unsigned long long>(s.rasterised[i].first),
                   static_cast<unsigned long long>(s.rasterised[i].second), s.started_s[i], s.doing[i].c_str());
  }
  std::printf("frames=%zu over16=%zu worst_ms=%.2f first_frame_worst_ms=%.2f peak_mb=%.1f payouts=%d vowel=%d\n",
              s.frame_ms.size() - 1, over16, worst, worst_first, static_cast<double>(own_peak_kb()) / 1024,
              player.payouts(), player.bought_vowel() ? 1 : 0);
  return 0;
}

// Child mode: `bench_screens --shot NAME W H FILE` writes the measured screen as PNG, to
// compare the look of the screens before and after a change.
int shot_child(const std::string& name, int w, int h, const fs::path& png) {
  for (const ScreenCase& screen : screens) {
    if (name != screen.name) continue;
    Session s;
    if (!s.open(w, h, fresh_dir("shot_" + name), false) || !screen.reach(s)) return 1;
    if (!screen.holds) s.frames(30);
    else if (!screen.holds(s)) return 1;
    s.platform->capture_next_frame(png);
    s.frame();
    return s.platform->captured().empty() ? 1 : 0;
  }
  return 2;
}

struct ChildResult {
  int status = -1;
  double wall_ms = 0;
  double marker_ms = -1;  // when a line starting with the marker came (-1: it did not)
  std::string out;
};

// Runs a program to its end, its output (and, with a marker, its log too) read through a
// pipe; the time the marker's line arrived is taken as it comes.
ChildResult run_child(const std::vector<std::string>& args, const std::string& marker = {}) {
  ChildResult r;
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return r;
  const auto t0 = clock_type::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fd[1], 1);
    if (!marker.empty()) dup2(pipe_fd[1], 2);
    close(pipe_fd[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_fd[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(pipe_fd[0], buf, sizeof buf)) > 0) {
    const std::size_t from = r.out.size() > marker.size() ? r.out.size() - marker.size() : 0;
    r.out.append(buf, static_cast<std::size_t>(n));
    if (marker.empty() || r.marker_ms >= 0) continue;
    const auto at = r.out.find(marker, from);
    if (at != std::string::npos && (at == 0 || r.out[at - 1] == '\n')) r.marker_ms = ms_since(t0);
  }
  close(pipe_fd[0]);
  waitpid(pid, &r.status, 0);
  r.wall_ms = ms_since(t0);
  return r;
}

fs::path self_exe() { return fs::read_symlink("/proc/self/exe"); }

double field(const std::string& out, const std::string& name) {
  const auto at = out.find(name + "=");
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + name.size() + 1);
}

// The playing session twice in one save and cache folder: a first start (no save, no cached
// art) and a later one. Prints
//   session=<W>x<H> start=<first|later> frames= over16= worst_ms= first_frame_worst_ms= peak_mb=
// over16 and worst_ms leave out each screen's first frame, which first_frame_worst_ms gives.
void BM_session(benchmark::State& state, DisplaySize size) {
  for (auto _ : state) {
    const fs::path dir = fresh_dir("session_" + std::to_string(size.w));
    double wall = 0;
    for (const char* start : {"first", "later"}) {
      const ChildResult r = run_child(
          {self_exe().string(), "--play", std::to_string(size.w), std::to_string(size.h), dir.string(), start});
      if (r.status != 0) {
        state.SkipWithError("the session did not play");
        return;
      }
      wall += r.wall_ms;
      const std::string tag = start;
      for (const char* f : {"over16", "worst_ms", "first_frame_worst_ms", "peak_mb"})
        state.counters[tag + "_" + f] = field(r.out, f);
      std::printf(
          "session=%dx%d start=%s frames=%.0f over16=%.0f worst_ms=%.2f first_frame_worst_ms=%.2f peak_mb=%.1f\n",
          size.w, size.h, start, field(r.out, "frames"), field(r.out, "over16"), field(r.out, "worst_ms"),
          field(r.out, "first_frame_worst_ms"), field(r.out, "peak_mb"));
      std::fflush(stdout);
    }
    state.SetIterationTime(wall / 1000);
  }
}

// The game's own executable, started fresh, until it has drawn its first city frame (frame 2:
// frame 1 belongs to the start-up screen): the time its log says so reached us, and the time
// it took to end (an upper bound, the exit included). A first start has neither a save nor
// cached art; a later start has both.
void BM_start(benchmark::State& state) {
  const fs::path game_exe = self_exe().parent_path() / "wheeltown";
  offscreen_environment();
  std::vector<double> first, later, first_exit, later_exit;
  const std::string marker = "start: first city frame";
  for (auto _ : state) {
    const fs::path dir = fresh_dir("start");
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const std::vector<std::string> args{game_exe.string(),      "--display", "1080x1920", "--frames", "2", "--save-dir",
                                        (dir / "save").string()};
    const ChildResult a = run_child(args, marker);
    const ChildResult b = run_child(args, marker);
    if (a.status != 0 || b.status != 0 || a.marker_ms < 0 || b.marker_ms < 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    first.push_back(a.marker_ms);
    later.push_back(b.marker_ms);
    first_exit.push_back(a.wall_ms);
    later_exit.push_back(b.wall_ms);
    state.SetIterationTime(b.marker_ms / 1000);
  }
  unsetenv("XDG_CACHE_HOME");
  state.counters["first_start_ms"] = percentile(first, 0.5);
  state.counters["later_start_ms"] = percentile(later, 0.5);
  std::printf("start size=1080x1920 first_start_ms=%.1f later_start_ms=%.1f first_exit_ms=%.1f later_exit_ms=%.1f\n",
              percentile(first, 0.5), percentile(later, 0.5), percentile(first_exit, 0.5), percentile(later_exit, 0.5));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "--shot") == 0)
    return shot_child(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
  if (argc == 6 && std::strcmp(argv[1], "--play") == 0)
    return play_child(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], std::strcmp(argv[5], "later") == 0);
  for (const ScreenCase& screen : screens)
    for (const DisplaySize& size : sizes)
      benchmark::RegisterBenchmark(
          (std::string("BM_screen/") + screen.name + "/" + std::to_string(size.w) + "x" + std::to_string(size.h))
              .c_str(),
          BM_screen, screen, size)
          ->Iterations(screen.frames)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_session/1080x1920", BM_session, DisplaySize{1080, 1920})
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_session/1536x2048", BM_session, DisplaySize{1536, 2048})
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_start/1080x1920", BM_start)
      ->Iterations(5)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(fs::temp_directory_path() / ("wt_bench_screens_" + std::to_string(::getpid())));
  return 0;
}
