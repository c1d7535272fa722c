#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/datetime.h"
#include "platform/device_setup.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_dialog.h"
#include "platform/sdl/sdl_phone_events.h"
#include "platform/sdl/sdl_shipped_data.h"
#include "platform/sdl/raster_cache.h"

namespace wt {

// SDL's set-up is the process's, not one platform's: two platforms alive at once (a test that
// starts a game again beside the first) share it, and only the last to go shuts it down, or
// the other's renderer and window would be torn down under it.
struct SdlHandles {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool ttf = false, img = false, sdl = false;
  static inline int alive = 0;
  SdlHandles() { ++alive; }
  ~SdlHandles() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    const bool last = --alive == 0;
    if (ttf) TTF_Quit();  // counted by SDL_ttf itself
    if (img && last) IMG_Quit();
    if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);  // counted per subsystem
    if (sdl && last) SDL_Quit();
  }
  SdlHandles(const SdlHandles&) = delete;
  SdlHandles& operator=(const SdlHandles&) = delete;
};

namespace {

constexpr Color clear_color{38, 10, 40};
constexpr int background_wait_ms = 250;  // the longest sleep in the background between frames
constexpr double idle_slice_ms = 2;      // sound making per frame when frames are not paced
constexpr double ahead_slice_ms = 4;     // art made ahead per frame when frames are not paced,
constexpr double unpaced_frame_ms = 12;  // up to this much of the frame's time

// "de_DE", "de-AT", "de" -> "de"; anything else (C, POSIX, empty) -> "".
std::string two_letter(const char* s) {
  if (!s || !std::isalpha(static_cast<unsigned char>(s[0])) || !std::isalpha(static_cast<unsigned char>(s[1])))
    return {};
  if (std::isalpha(static_cast<unsigned char>(s[2]))) return {};
  return {static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))),
          static_cast<char>(std::tolower(static_cast<unsigned char>(s[1])))};
}

std::string detect_language() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string found;
    for (const SDL_Locale* l = locales; l->language && found.empty(); ++l) found = two_letter(l->language);
    SDL_free(locales);
    if (!found.empty()) return found;
  }
  if (std::string l = two_letter(std::getenv("LANG")); !l.empty()) return l;
  return "en";
}

}  // namespace

Color Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return black;
  const std::uint32_t p =
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

bool save_png(const Image& image, const std::filesystem::path& file, std::string* error) {
  if (image.empty()) {
    if (error) *error = "no image";
    return false;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                                  image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Written beside the target and renamed over it, so a reader never sees half a file.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  if (IMG_SavePNG(s.get(), tmp.string().c_str()) != 0) {
    if (error) *error = IMG_GetError();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    if (error) *error = ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

std::unique_ptr<Platform> make_sdl_platform(const Options& options, std::string& error) {
  SdlOptions o;
  o.options = options;
  return make_sdl_platform(o, error);
}

std::unique_ptr<SdlPlatform> make_sdl_platform(const SdlOptions& options, std::string& error, bool* no_display) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform(options));
  if (no_display) *no_display = false;
  if (!p->start(error)) {
    if (no_display) *no_display = p->no_display_;
    return nullptr;
  }
  return p;
}

SdlPlatform::SdlPlatform(const SdlOptions& o) : opt_(o) {}

SdlPlatform::~SdlPlatform() {
  phone_.reset();
  canvas_.reset();
  audio_.reset();
  sdl_.reset();
}

bool SdlPlatform::start(std::string& error) {
  const Options& op = opt_.options;
#if defined(__GLIBC__)
  // Rasters of more than a few pixels rows each get pages of their own, given back to the
  // system when freed. Left to itself glibc raises this bound after the first large free,
  // and a screen's freed images then stay resident as holes in the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  save_dir_ = !op.save_dir.empty() ? op.save_dir : running_on_phone() ? phone_save_dir() : default_save_dir();
  if (opt_.offscreen) {
    // Defaults only: the environment still decides when it names a driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  sdl_ = std::make_unique<SdlHandles>();
  sdl_->sdl = true;  // SDL_Quit also undoes a half-done SDL_Init
  // Without a display SDL settles on a driver that shows nothing, and a game nobody can see
  // would run for ever; that is only wanted when someone asked for such a driver by name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool driver_asked = opt_.offscreen || (asked && *asked);
  constexpr const char* no_display = "no display found; use --headless or run under a desktop session";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (!driver_asked) {
      error = std::string(no_display) + " (" + SDL_GetError() + ")";
      no_display_ = true;
    } else {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
    }
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  headless_video_ = driver == "offscreen" || driver == "dummy";
  if (headless_video_ && !driver_asked) {
    error = no_display;
    no_display_ = true;
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(save_dir_, ec);
  log_file_.open(save_dir_ / "debug.log", std::ios::trunc);
  if (!op.record.empty()) {
    record_file_.open(op.record, std::ios::trunc);
    if (!record_file_) {
      error = "cannot write the record file " + op.record.string();
      return false;
    }
    record_file_ << "# wheeltown session: frame event [x y]\n" << std::flush;
    input_.set_recorder([this](const ScriptEvent& e) { record_file_ << format_script_event(e) << '\n' << std::flush; });
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return false;
  }
  sdl_->ttf = true;
  IMG_Init(IMG_INIT_PNG);
  sdl_->img = true;
  // The app package on a phone (names relative to it), the bundle on the desktop.
  const std::string root = !opt_.asset_dir.empty() ? opt_.asset_dir.string()
                           : running_on_phone()    ? std::string()
                                                   : desktop_bundle_root();
  shipped_ = std::make_unique<SdlShippedData>(root, op.data_dir, opt_.art_dir);
  // Its own seed, so the game's draws from clock_seed() stay those of a headless replay.
  // The network and the attribution by their interfaces: an SDK's bridge where the build has
  // one, else the desktop stand-ins.
  if (opt_.ads) {
    ad_network_ = opt_.ads;
  } else {
    auto stand_in = std::make_shared<DesktopAdNetwork>([this](std::string_view l) { log(l); });
    if (auto ini = shipped_->read_ini("settings.ini"))
      stand_in->configure(*ini, op.seed ? *op.seed : SDL_GetPerformanceCounter());
    ad_network_ = std::move(stand_in);
  }
  attribution_ = opt_.attribution ? opt_.attribution
                                  : std::make_shared<LoggingAttribution>(
                                        [this](std::string_view l) { log(l); },
                                        install_id(save_dir_, [this](std::string_view l) { log(l); }));
  // Phones and tablets are held upright; the back key asks before the game ends, so Android
  // must hand it to the game instead of closing the app. The desktop ignores both.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  // The device: the phone or tablet SDL runs on, an emulated one, or the desktop.
  std::optional<std::pair<int, int>> screen;
  if (SDL_DisplayMode mode{}; SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    screen = std::pair{mode.w, mode.h};
    // On the desktop the screen the window must fit is what panels and docks leave of it.
    SDL_Rect usable{};
    if (!running_on_phone() && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      screen = std::pair{std::min(mode.w, usable.w), std::min(mode.h, usable.h)};
  }
  const DeviceSetup device = detect_device(SDL_GetPlatform(), op, screen);
  emulated_ = device.emulated;
  os_ = device.os;
  device_ = device.device;
  const int dw = device.display_w, dh = device.display_h;
  // The pixels the system covers: emulated on the desktop, the device's own on a phone.
  insets_ = op.safe_area ? *op.safe_area : phone_safe_area();
  // The game's area is the whole screen: its backgrounds reach the edges, and the game keeps
  // its buttons and texts out of the insets.
  display_w_ = dw;
  display_h_ = dh;
  // The desktop window is the size start-up will ask for, so it need not jump.
  const auto [desk_w, desk_h] = desktop_window_size(dw, dh);
  const int ww = emulated_ ? dw : desk_w, wh = emulated_ ? dh : desk_h;
  // Made at its place: without a window manager a hidden window moved before it is first
  // shown opens where it was made (an emulated phone centred at its full size lay partly
  // above the screen).
  const WindowPlace place = window_place(ww, wh);
  sdl_->window =
      SDL_CreateWindow("Wheeltown", place.x, place.y, place.w, place.h, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!sdl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  fit_window(ww, wh);

  const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool want_software = wanted && std::string_view(wanted) == "software";
  if (!want_software) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!sdl_->renderer) {
    // Without this the software renderer pushes every frame through a hidden GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_->renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_ShowWindow(sdl_->window);
  if (!headless_video_) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(sdl_->window, &x, &y);
    SDL_GetWindowSize(sdl_->window, &w, &h);
    log("window: " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," +
        std::to_string(y));
  }

  FontFiles fonts = bundled_then_system_fonts(*shipped_);
  if (!fonts.complete()) log("font: " + fonts.error);
  int bundled = 0;
  for (const auto& f : fonts.shipped) bundled += f.empty() ? 0 : 1;
  log("font: " + std::to_string(bundled) + " of 4 faces from the bundle");
  canvas_ =
      std::make_unique<SdlCanvas>(sdl_->renderer, *shipped_, std::move(fonts), [this](std::string_view l) { log(l); });
  phone_ = std::make_unique<PhoneEvents>([this] {
    if (!pause_writer_) return false;
    pause_writer_();
    return true;
  });
  canvas_->set_raster_cache(opt_.art_cache ? *opt_.art_cache : art_cache_dir(save_dir_));
  // Unpaced runs (scripts, screenshots, tests) make art ahead in thin slices only.
  canvas_->set_idle_pauses(opt_.paced);
  language_ = op.lang.empty() ? detect_language() : op.lang;
  input_.dialog().set_language(language_);
  if (opt_.audio) {
    audio_ = std::make_unique<SdlAudio>([this](std::string_view l) { log(l); });
  }

  logical_w_ = 1440;
  logical_h_ = display_h_ * 1440.0 / display_w_;
  clock_base_ = op.clock ? *op.clock : 0;
  clock_start_ticks_ = SDL_GetTicks64();
  SDL_EnableScreenSaver();
  log("platform: " + driver + " video, " + renderer_name() + " renderer, " + std::to_string(output_width()) + "x" +
      std::to_string(output_height()) + " px, audio " + audio_driver() + ", language " + language_);
  return true;
}

std::string SdlPlatform::renderer_name() const {
  SDL_RendererInfo info{};
  if (sdl_ && sdl_->renderer && SDL_GetRendererInfo(sdl_->renderer, &info) == 0) return info.name;
  return "none";
}

std::string SdlPlatform::audio_driver() const {
  if (!audio_ || !audio_->open()) return "off";
  return audio_->driver();
}

int SdlPlatform::output_width() const {
  int w = 0, h = 0;
  if (sdl_ && sdl_->renderer) SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  return w;
}

int SdlPlatform::output_height() const {
  int w = 0, h = 0;
  if (sdl_ && sdl_->renderer) SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);
  return h;
}

bool SdlPlatform::dialog_open() const { return input_.dialog().open(); }

SdlPlatform::WindowPlace SdlPlatform::window_place(int w, int h) const {
  WindowPlace r{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w, h};
  SDL_Rect usable{};
  if (headless_video_ || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return r;
  // An emulated display larger than the screen is shown scaled down, keeping its shape; with
  // no screen at all (offscreen driver) it gets its full size, so screenshots are true size.
  if (emulated_) {
    const double k = std::min({1.0, 0.92 * usable.w / w, 0.92 * usable.h / h});
    r.w = std::max(1, static_cast<int>(std::lround(w * k)));
    r.h = std::max(1, static_cast<int>(std::lround(h * k)));
  }
  // Centred in what panels and docks leave of the screen, never above or left of it.
  r.x = usable.x + std::max(0, (usable.w - r.w) / 2);
  r.y = usable.y + std::max(0, (usable.h - r.h) / 2);
  return r;
}

void SdlPlatform::fit_window(int w, int h) {
  const WindowPlace r = window_place(w, h);
  SDL_SetWindowSize(sdl_->window, r.w, r.h);
  if (!headless_video_) SDL_SetWindowPosition(sdl_->window, r.x, r.y);
}

void SdlPlatform::set_window_size(int w, int h) {
  if (w <= 0 || h <= 0) return;
  display_w_ = w;
  display_h_ = h;
  fit_window(w, h);
}

void SdlPlatform::set_logical_size(double w, double h) {
  if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) logical_w_ = w, logical_h_ = h;
}

double SdlPlatform::local_datetime() const {
  if (opt_.options.clock) return clock_base_ + static_cast<double>(SDL_GetTicks64() - clock_start_ticks_) / 86400000.0;
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return datetime_from_parts(DateParts{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                       tm.tm_sec + static_cast<double>(ms) / 1000.0});
}

std::uint64_t SdlPlatform::clock_seed() {
  if (opt_.options.seed) return *opt_.options.seed + seed_calls_++;
  return SDL_GetPerformanceCounter() ^ (static_cast<std::uint64_t>(std::time(nullptr)) << 20) ^
         (++seed_calls_ * 0x9E3779B97F4A7C15ull);
}

void SdlPlatform::to_logical(double wx, double wy, double& lx, double& ly) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const double sx = static_cast<double>(output_width()) / std::max(1, ww);
  const double sy = static_cast<double>(output_height()) / std::max(1, wh);
  lx = canvas_->to_logical_x(wx * sx);
  ly = canvas_->to_logical_y(wy * sy);
}

void SdlPlatform::record(ScriptEvent::Type type) {
  if (!record_file_.is_open()) return;
  ScriptEvent e;
  e.frame = polls_;
  e.type = type;
  record_file_ << format_script_event(e) << '\n' << std::flush;
}

namespace {
// Letters by what the layout prints on the key, so a German layout gives its umlauts.
std::string key_name(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  switch (k) {
    case 0xE4: return "\xC3\x84";  // ä
    case 0xF6: return "\xC3\x96";  // ö
    case 0xFC: return "\xC3\x9C";  // ü
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "enter";
    case SDLK_DELETE: return "delete";
    default: return {};
  }
}
}  // namespace

void SdlPlatform::poll(std::vector<InputEvent>& out) {
  frame_start_ = SDL_GetPerformanceCounter();
  ++polls_;
  input_.begin_poll(polls_);
  const bool was_paused = os_paused();
  pressed_this_poll_ = false;
  if (held_release_) {
    input_.release(held_release_->first, held_release_->second, out);
    held_release_.reset();
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (PhoneEvents::made_from_touch(ev)) continue;
    if (const PhoneAction a = phone_->handle(ev); a.kind != PhoneAction::Kind::none) {
      phone_action(a, out);
      continue;
    }
    switch (ev.type) {
      case SDL_QUIT: input_.quit(out); break;
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET: {
        // The GL context was lost (an Android resume): every texture is gone with it. Each is
        // made again from its raster when next drawn (read back from the art cache).
        const std::size_t n = canvas_->drop_textures();
        textures_to_remake_ += n;
        log(std::string("platform: render ") + (ev.type == SDL_RENDER_DEVICE_RESET ? "device" : "targets") +
            " reset; " + std::to_string(n) + " textures to make again");
        break;
      }
      case SDL_WINDOWEVENT:
        // A window made anew, resized or shown again may have a new surface, even at the same
        // place in memory: the next frame is drawn whole.
        if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST && ev.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
            ev.window.event != SDL_WINDOWEVENT_ENTER && ev.window.event != SDL_WINDOWEVENT_LEAVE &&
            ev.window.event != SDL_WINDOWEVENT_MOVED)
          canvas_->forget_last_frame();
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
          minimized_ = true;
        else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
          minimized_ = false;
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost_ = true;
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_lost_ = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // While a finger is down the pointer is the finger's.
        if (ev.button.button == SDL_BUTTON_LEFT && !phone_->finger_down())
          pointer_pressed(ev.button.x, ev.button.y, out);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && !phone_->finger_down())
          pointer_released(ev.button.x, ev.button.y, out);
        break;
      case SDL_MOUSEMOTION:
        if ((ev.motion.state & SDL_BUTTON_LMASK) && !phone_->finger_down()) pointer_moved(ev.motion.x, ev.motion.y);
        break;
      case SDL_KEYDOWN: {
        if (ev.key.repeat) break;
        const SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input_.back(out);
        else if (dialog_open() && (k == SDLK_y || k == SDLK_j || k == SDLK_RETURN || k == SDLK_KP_ENTER))
          input_.answer(true, out);
        else if (dialog_open() && (k == SDLK_n || k == SDLK_ESCAPE)) input_.answer(false, out);
        else if (k == SDLK_ESCAPE && ad_network_->stand_in_video()) {
          // The desktop's way to close the stand-in's video early (recorded like the input line).
          record(ScriptEvent::Type::video_close);
          ad_network_->close_stand_in();
        } else if (const std::string name = key_name(k); !name.empty()) input_.key(name, out);
        if (k == SDLK_F12)
          capture_next_frame(save_dir_ / ("screenshot-" + std::to_string(++screenshot_count_) + ".png"));
        break;
      }
      default: break;
    }
  }

  // The replayed script, at its frame numbers (frames count polls, as headless runs do),
  // through the same path as the mouse and the keys.
  auto [lo, hi] = script_.equal_range(polls_);
  for (auto it = lo; it != hi; ++it) {
    const ScriptEvent& e = it->second;
    switch (e.type) {
      case ScriptEvent::Type::press: input_.press(e.x, e.y, out); break;
      case ScriptEvent::Type::release: input_.release(e.x, e.y, out); break;
      case ScriptEvent::Type::hold: input_.hold(e.x, e.y); break;
      case ScriptEvent::Type::back: input_.back(out); break;
      case ScriptEvent::Type::quit: input_.quit(out); break;
      case ScriptEvent::Type::answer: input_.answer(e.yes, out); break;
      case ScriptEvent::Type::key: input_.key(e.key, out); break;
      case ScriptEvent::Type::pause: script_paused_ = true; break;
      case ScriptEvent::Type::resume: script_paused_ = false; break;
      case ScriptEvent::Type::video_close: ad_network_->close_stand_in(); break;
    }
  }
  script_.erase(lo, hi);
  input_.end_poll();
  window_paused_ = minimized_ || focus_lost_;
  const bool paused = os_paused();
  if (paused != was_paused) {
    record(paused ? ScriptEvent::Type::pause : ScriptEvent::Type::resume);
    log(paused ? "platform: paused" : "platform: resumed");
    // Sounds wait while the game is away; sounds the game itself paused stay paused.
    if (audio_ && paused && !audio_->paused()) {
      audio_->pause_all();
      sounds_paused_by_os_ = true;
    } else if (audio_ && !paused && sounds_paused_by_os_) {
      audio_->resume_all();
      sounds_paused_by_os_ = false;
    }
  }
  ad_network_->tick(out);
}

void SdlPlatform::pointer_pressed(double wx, double wy, std::vector<InputEvent>& out) {
  if (held_release_) return;  // a second tap within one frame: the first one is still ending
  double x, y;
  to_logical(wx, wy, x, y);
  const bool question = input_.dialog().open();
  input_.press(x, y, out);
  if (!question) pressed_this_poll_ = true;
}

void SdlPlatform::pointer_released(double wx, double wy, std::vector<InputEvent>& out) {
  double x, y;
  to_logical(wx, wy, x, y);
  if (pressed_this_poll_ && input_.down()) {
    // A quick tap's press and release came in one frame: the release waits for the next, so
    // a button armed by the press sees it.
    held_release_ = std::make_pair(x, y);
    return;
  }
  input_.release(x, y, out);
}

void SdlPlatform::pointer_moved(double wx, double wy) {
  if (held_release_) return;
  double x, y;
  to_logical(wx, wy, x, y);
  input_.hold(x, y);
}

void SdlPlatform::phone_action(const PhoneAction& a, std::vector<InputEvent>& out) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const double wx = a.x * ww, wy = a.y * wh;
  switch (a.kind) {
    case PhoneAction::Kind::press: pointer_pressed(wx, wy, out); break;
    case PhoneAction::Kind::hold: pointer_moved(wx, wy); break;
    case PhoneAction::Kind::release: pointer_released(wx, wy, out); break;
    case PhoneAction::Kind::background:
      minimized_ = true;
      in_background_ = true;
      if (a.written) log("platform: lists written on going to the background");
      break;
    case PhoneAction::Kind::foreground:
      minimized_ = false;
      in_background_ = false;
      break;
    case PhoneAction::Kind::terminate:
      log(a.written ? "platform: terminated by the system; lists written" : "platform: terminated by the system");
      input_.quit(out);
      break;
    case PhoneAction::Kind::low_memory:
      canvas_->release_all();
      log("platform: low memory; textures released");
      break;
    case PhoneAction::Kind::none: break;
  }
}

const ShippedData& SdlPlatform::shipped() const { return *shipped_; }

bool SdlPlatform::sounds_paused() const { return audio_ && audio_->paused(); }

void SdlPlatform::load_script(const std::vector<ScriptEvent>& events) {
  for (const ScriptEvent& e : events) script_.emplace(e.frame, e);
}

void SdlPlatform::begin_frame() {
  ++frames_;
  draw_start_ = SDL_GetPerformanceCounter();
  const int ow = output_width(), oh = output_height();
  canvas_->begin_frame(ow, oh, logical_w_, logical_h_, clear_color, logical_left_);
}

Canvas& SdlPlatform::canvas() { return *canvas_; }

void SdlPlatform::read_frame(Image& out) {
  const int w = output_width(), h = output_height();
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) {
    log(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    out = Image{};
  }
}

void SdlPlatform::end_frame() {
  // The question stands in the middle of the game's layout; its shade reaches the screen's edges.
  input_.dialog().set_screen(logical_w_ + 2 * logical_left_, logical_h_);
  draw_question(*canvas_, input_.dialog(), logical_left_);
  canvas_->finish_frame();
  if (!opt_.screenshot.empty() && frames_ == opt_.screenshot_frame) capture_next_frame(opt_.screenshot);
  if (capture_) {
    // Read before presenting: afterwards the back buffer's content is undefined.
    capture_ = false;
    read_frame(captured_);
    if (!capture_png_.empty()) {
      std::string err;
      if (save_png(captured_, capture_png_, &err)) log("screenshot: " + capture_png_.string());
      else log("screenshot: cannot write " + capture_png_.string() + ": " + err);
      capture_png_.clear();
    }
  }
  SDL_RenderPresent(sdl_->renderer);
  canvas_->end_frame();
  draw_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - draw_start_) * 1000.0 /
             static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::capture_next_frame(std::filesystem::path png) {
  capture_ = true;
  capture_png_ = std::move(png);
}

void SdlPlatform::wait_for_next_frame() {
  if (in_background_) {
    // Nothing is drawn in the background (the system may take the GL context away): the loop
    // sleeps until an event comes, the one that brings the app back among them.
    SDL_WaitEventTimeout(nullptr, background_wait_ms);
    next_frame_due_ = 0;
    return;
  }
  if (!opt_.paced) {
    // Unpaced runs (tests, benchmarks) have no idle time: short slices of sound making and
    // of writing the art cache.
    if (audio_) audio_->prepare(idle_slice_ms);
    canvas_->write_raster_cache(idle_slice_ms);
    // Art ahead only in what a paced frame would have left: it must not make a frame late.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start_) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    canvas_->make_art_ahead(std::min(ahead_slice_ms, unpaced_frame_ms - spent));
    return;
  }
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  const std::uint64_t period = freq / static_cast<std::uint64_t>(frame_rate());
  std::uint64_t now = SDL_GetPerformanceCounter();
  if (next_frame_due_ == 0 || now > next_frame_due_ + 2 * period) next_frame_due_ = now;  // start, or fell behind
  next_frame_due_ += period;
  const double left_ms =
      now < next_frame_due_ ? static_cast<double>(next_frame_due_ - now) * 1000.0 / static_cast<double>(freq) : 0.0;
  canvas_->set_last_pause(left_ms);
  // The time left before the next frame makes sounds, keeping a margin for the wake-up.
  if (audio_ && left_ms > 3) audio_->prepare(std::min(left_ms - 3, 8.0));
  // Then art made this frame goes to the disk cache, a few megabytes a pause.
  if (const std::uint64_t t = SDL_GetPerformanceCounter(); t + freq / 250 < next_frame_due_)
    canvas_->write_raster_cache(
        std::min(static_cast<double>(next_frame_due_ - t) * 1000.0 / static_cast<double>(freq) - 3, 8.0));
  // Then the art of what comes next, in bands that fit the rest of the pause.
  if (const std::uint64_t t = SDL_GetPerformanceCounter(); t + freq / 250 < next_frame_due_)
    canvas_->make_art_ahead(
        std::min(static_cast<double>(next_frame_due_ - t) * 1000.0 / static_cast<double>(freq) - 3, 8.0));
  while ((now = SDL_GetPerformanceCounter()) < next_frame_due_) {
    const std::uint64_t ms = (next_frame_due_ - now) * 1000 / freq;
    if (ms >= 2) SDL_Delay(static_cast<Uint32>(ms - 1));
  }
}

void SdlPlatform::release_textures() { canvas_->release_unused(false); }
void SdlPlatform::release_screen_images() { canvas_->release_unused(true); }

void SdlPlatform::play_sound(SoundId s, bool loop) {
  if (audio_) audio_->play(s, loop);
}
void SdlPlatform::stop_sound(SoundId s) {
  if (audio_) audio_->stop(s);
}
void SdlPlatform::pause_all_sounds() {
  if (audio_) audio_->pause_all();
}
void SdlPlatform::resume_all_sounds() {
  if (audio_) audio_->resume_all();
}
void SdlPlatform::set_gain(SoundId s, double g) {
  if (audio_) audio_->set_gain(s, g);
}
double SdlPlatform::gain(SoundId s) const { return audio_ ? audio_->gain(s) : 1.0; }
bool SdlPlatform::is_playing(SoundId s) const { return audio_ && audio_->is_playing(s); }

int SdlPlatform::show_question(std::string_view text) { return input_.ask(text); }

void SdlPlatform::open_url(std::string_view url) {
  // Only web pages: a configured address must never start a local program or open a file.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log("open_url: refused " + std::string(url));
    return;
  }
  log("open_url: " + std::string(url));
  SDL_OpenURL(std::string(url).c_str());
}

void SdlPlatform::set_power_saving(bool allowed) {
  if (allowed) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

void SdlPlatform::log(std::string_view line) {
  if (log_file_.is_open()) log_file_ << line << '\n' << std::flush;
  log_unsaved(line);
}

void SdlPlatform::log_unsaved(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  log_lines_.emplace_back(line);
  if (log_lines_.size() > 2000) log_lines_.erase(log_lines_.begin(), log_lines_.begin() + 1000);
}

}  // namespace wt
