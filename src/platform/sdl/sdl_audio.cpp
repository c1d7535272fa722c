#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/synth.h"

namespace wt {
namespace {

// The drivers worth trying here, in order. Without a sound card or a sound server, trying the
// real drivers only makes the ALSA library print errors, so ALSA is tried only when there are
// sound devices, and the silent dummy driver always comes last.
std::vector<std::string> likely_drivers() {
  std::vector<std::string> out;
  std::error_code ec;
  bool pulse = std::getenv("PULSE_SERVER") != nullptr, pipewire = false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    const std::filesystem::path r(run);
    pulse = pulse || std::filesystem::exists(r / "pulse/native", ec);
    pipewire = std::filesystem::exists(r / "pipewire-0", ec);
  }
  if (pipewire) out.push_back("pipewire");
  if (pulse || pipewire) out.push_back("pulseaudio");
  for (const auto& e : std::filesystem::directory_iterator("/dev/snd", ec))
    if (e.path().filename().string().rfind("pcm", 0) == 0) {
      out.push_back("alsa");
      break;
    }
  out.push_back("dummy");
  return out;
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
  if (chosen && *chosen) {
    open_ = try_open();  // the environment's choice
  } else {
    for (const std::string& d : likely_drivers()) {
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
  // The game runs on one thread, so sounds are made here: the effects and the city music at
  // start-up (about 0.1 s together), the wheel music when it is first played, at the change
  // of screen into the first round.
  const Uint64 t0 = SDL_GetPerformanceCounter();
  for (SoundId s : {SoundId::tick, SoundId::coin_flip, SoundId::wrong, SoundId::award, SoundId::music_city}) chunk(s);
  synth_ms_ = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

Mix_Chunk* SdlAudio::chunk(SoundId s) {
  const std::size_t i = index(s);
  if (!chunks_[i] && !made_[i]) {
    made_[i] = true;  // a sound that fails to load is not made again every time it is played
    const std::vector<std::uint8_t> wav = wav_bytes(synth_sound(s));
    chunks_[i].reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunks_[i]) log_(std::string("audio: cannot load ") + std::string(sound_name(s)) + ": " + Mix_GetError());
  }
  return chunks_[i].get();
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& c : chunks_) c.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(SoundId s, bool loop) {
  const std::size_t i = index(s);
  if (!open_) return;
  Mix_Chunk* c = chunk(s);
  if (!c) return;
  const int ch = static_cast<int>(i);
  Mix_Volume(ch, static_cast<int>(std::lround(gain_[i] * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return;
  // Started while everything is paused: it waits with the rest.
  if (paused_) Mix_Pause(ch);
}

void SdlAudio::stop(SoundId s) {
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

bool SdlAudio::is_playing(SoundId s) const { return open_ && Mix_Playing(static_cast<int>(index(s))) != 0; }

}  // namespace wt
