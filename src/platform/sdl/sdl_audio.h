#pragma once
// The game's sounds on SDL_mixer: one mixer channel per sound, samples synthesised at start-up.
#include <SDL_mixer.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/synth.h"

namespace wt {

class SdlAudio {
 public:
  using LogFn = std::function<void(std::string_view)>;
  // Opens the audio device (or SDL's silent dummy driver when there is none) and synthesises
  // every sound. Never fails: without any device the calls below do nothing.
  explicit SdlAudio(LogFn log);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(SoundId s, bool loop);
  void stop(SoundId s);
  void pause_all();
  void resume_all();
  void set_gain(SoundId s, double gain);
  double gain(SoundId s) const { return gain_[index(s)]; }
  bool is_playing(SoundId s) const;

  bool open() const { return open_; }
  bool paused() const { return paused_; }
  const std::string& driver() const { return driver_; }

  // Makes sounds for about `budget_ms` (at least one step): the game calls this in the idle
  // time between frames, so no frame waits for a whole sound. Effects come first, then the
  // city music, then the wheel music. False once every sound is made.
  bool prepare(double budget_ms);
  bool ready(SoundId s) const { return made_[index(s)]; }
  double synth_ms() const { return synth_ms_; }  // time spent making sounds so far

 private:
  static std::size_t index(SoundId s) { return static_cast<std::size_t>(s); }
  bool try_open();
  Mix_Chunk* chunk(SoundId s);  // finishes the sound's making at once if it is not made yet
  void finish(SoundId s);
  void start(SoundId s, bool loop);
  LogFn log_;
  bool open_ = false, paused_ = false, logged_done_ = false;
  std::string driver_;
  double synth_ms_ = 0;
  std::size_t next_ = 0;  // index into the making order
  std::unique_ptr<SoundMaker> maker_;
  // Music asked to play before it was made: it starts, looped, as soon as it is.
  std::array<bool, sound_count> waiting_{};
  struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  std::array<std::unique_ptr<Mix_Chunk, ChunkDeleter>, sound_count> chunks_;
  std::array<bool, sound_count> made_{};
  std::array<double, sound_count> gain_{1, 1, 1, 1, 1, 1};
};

}  // namespace wt
