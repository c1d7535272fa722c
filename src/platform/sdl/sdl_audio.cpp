#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device_setup.h"
#include "platform/synth.h"

namespace wt {
namespace {

// The drivers worth trying here, in order. Without a sound card or a sound server, trying the
// real drivers only makes the ALSA library print errors, so ALSA is tried only when there are
// sound devices, and the silent dummy driver always comes last. On a phone SDL chooses.
std::vector<std::string> likely_drivers() {
  std::error_code ec;
  bool pulse = std::getenv("PULSE_SERVER") != nullptr, pipewire = false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    const std::filesystem::path r(run);
    pulse = pulse || std::filesystem::exists(r / "pulse/native", ec);
    pipewire = std::filesystem::exists(r / "pipewire-0", ec);
  }
  bool alsa = false;
  for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
    if (e.path().filename().string().rfind("pcm", 0) == 0) {
      alsa = true;
      break;
    }
  return audio_drivers_to_try(SDL_GetPlatform(), pipewire, pulse, alsa);
}

}  // namespace

bool SdlAudio::try_open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

SdlAudio::SdlAudio(LogFn log) : log_(std::move(log)) {
  const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  const std::vector<std::string> drivers = chosen && *chosen ? std::vector<std::string>{} : likely_drivers();
  if ((chosen && *chosen) || drivers.empty()) {
    open_ = try_open();  // the environment's choice, or on a phone SDL's own
  } else {
    for (const std::string& d : drivers) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, d.c_str());
      if ((open_ = try_open())) break;
    }
  }
  if (!open_) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open_ = try_open();
  }
  if (!open_) {
    log_(std::string("audio: no audio device: ") + Mix_GetError());
    return;
  }
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  Mix_AllocateChannels(sound_count);
  // Sounds are made later, between frames (prepare), on the game's one thread.
}

namespace {
constexpr SoundId making_order[] = {SoundId::tick,  SoundId::coin_flip,  SoundId::wrong,
                                    SoundId::award, SoundId::music_city, SoundId::music_wheel};
}

bool SdlAudio::prepare(double budget_ms) {
  if (!open_) return false;
  const Uint64 t0 = SDL_GetPerformanceCounter();
  const auto elapsed_ms = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  bool more = true;
  do {
    while (next_ < std::size(making_order) && made_[index(making_order[next_])]) ++next_;
    if (next_ == std::size(making_order)) {
      more = false;
      break;
    }
    const SoundId s = making_order[next_];
    if (!maker_) maker_ = std::make_unique<SoundMaker>(s);
    // A few notes at a time: a note is well under a millisecond to render.
    if (!maker_->step(4)) finish(s);
  } while (elapsed_ms() < budget_ms);
  synth_ms_ += elapsed_ms();
  if (!more && !logged_done_) {
    logged_done_ = true;
    log_("audio: sounds made in " + std::to_string(static_cast<int>(synth_ms_)) + " ms between frames");
  }
  return more;
}

void SdlAudio::finish(SoundId s) {
  const std::size_t i = index(s);
  if (made_[i]) return;
  Pcm pcm;
  if (next_ < std::size(making_order) && making_order[next_] == s && maker_) {
    pcm = maker_->take();
    maker_.reset();
  } else {
    pcm = synth_sound(s);  // needed before its turn
  }
  made_[i] = true;  // a sound that fails to load is not made again every time it is played
  const std::vector<std::uint8_t> wav = wav_bytes(pcm);
  chunks_[i].reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
  if (!chunks_[i]) log_(std::string("audio: cannot load ") + std::string(sound_name(s)) + ": " + Mix_GetError());
  if (waiting_[i]) {
    waiting_[i] = false;
    start(s, true);
  }
}

Mix_Chunk* SdlAudio::chunk(SoundId s) {
  if (!made_[index(s)]) finish(s);
  return chunks_[index(s)].get();
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& c : chunks_) c.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(SoundId s, bool loop) {
  if (!open_) return;
  // Music not made yet starts when it is: the city music fades in from a whisper anyway,
  // and a frame that waited for a whole loop would stall the screen.
  if (loop && !made_[index(s)]) {
    waiting_[index(s)] = true;
    return;
  }
  start(s, loop);
}

void SdlAudio::start(SoundId s, bool loop) {
  Mix_Chunk* c = chunk(s);
  if (!c) return;
  const int ch = static_cast<int>(index(s));
  Mix_Volume(ch, static_cast<int>(std::lround(gain_[index(s)] * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return;
  // Started while everything is paused: it waits with the rest.
  if (paused_) Mix_Pause(ch);
}

void SdlAudio::stop(SoundId s) {
  waiting_[index(s)] = false;
  if (open_) Mix_HaltChannel(static_cast<int>(index(s)));
}

void SdlAudio::pause_all() {
  paused_ = true;
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resume_all() {
  paused_ = false;
  if (open_) Mix_Resume(-1);
}

void SdlAudio::set_gain(SoundId s, double g) {
  const std::size_t i = index(s);
  gain_[i] = std::isfinite(g) ? std::clamp(g, 0.0, 1.0) : 0.0;
  if (open_) Mix_Volume(static_cast<int>(i), static_cast<int>(std::lround(gain_[i] * MIX_MAX_VOLUME)));
}

bool SdlAudio::is_playing(SoundId s) const {
  return open_ && (waiting_[index(s)] || Mix_Playing(static_cast<int>(index(s))) != 0);
}

}  // namespace wt
