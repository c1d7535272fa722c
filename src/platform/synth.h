#pragma once
// The game's sounds, made by our own code from oscillators and envelopes at start-up.
// Pure computation: no device, so it runs (and is tested) headless.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace wt {

enum class Wave { sine, triangle, square, saw, noise };

// Attack and decay times in seconds; the decay falls exponentially towards the sustain level
// (a time constant of `decay`); after the note's end the level falls to 0 over `release`.
struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.6, release = 0.1;
  double level(double t, double length) const;
};

// One voice: a note from `start` (seconds) held for `length`, at `freq` Hz; `slide` multiplies
// the frequency smoothly over the note (1 keeps the pitch).
struct Note {
  double start = 0, length = 0.1, freq = 440, gain = 0.5;
  Wave wave = Wave::sine;
  Envelope env;
  double pan = 0;  // -1 left .. 1 right
  double slide = 1;
  double vibrato = 0;     // depth as a fraction of the frequency, at 5.5 Hz
  double brightness = 1;  // 0..1: a one-pole low-pass softens square, saw and noise voices
};

// Stereo float samples (interleaved), `rate` frames per second.
struct Mix {
  int rate = 44100;
  std::vector<float> samples;
  std::size_t frames() const { return samples.size() / 2; }
};

// Renders the notes into a buffer of `seconds`. With `wrap`, sound that runs past the end is
// folded back to the start, so the buffer loops without a click or a cut tail.
Mix render_notes(const std::vector<Note>& notes, double seconds, bool wrap, int rate);
// Adds a soft echo (delay in seconds, feedback 0..1), wrapping when the mix is a loop.
void add_echo(Mix& m, double delay, double feedback, double wet, bool wrap);

// 16-bit interleaved stereo, scaled so the loudest sample reaches `peak` (0..1 of full scale).
struct Pcm {
  int rate = 44100;
  std::vector<std::int16_t> samples;
  bool loop = false;
  std::size_t frames() const { return samples.size() / 2; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};
Pcm to_pcm(const Mix& m, double peak);
double peak_level(const Pcm& p);  // 0..1 of full scale
double rms_level(const Pcm& p);   // 0..1 of full scale

double midi_freq(double note);  // 69 = A4 = 440 Hz

// The noise voice's generator: a fixed sequence, so a sound is the same at every start.
struct NoiseSource {
  std::uint32_t state = 0x9E3779B9u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// How a game sound is made: its notes rendered into a buffer, an optional echo, the level.
struct Echo {
  double delay = 0, feedback = 0, wet = 0;
};
struct Recipe {
  std::vector<Note> notes;
  double seconds = 0;
  bool wrap = false;  // a seamless loop (the music)
  int rate = 44100;
  std::optional<Echo> echo;
  double peak = 0.3;
};

// Makes one game sound a few notes at a time, so the making can be spread over the idle time
// of many frames; the result is the same as synth_sound's.
class SoundMaker {
 public:
  SoundMaker(SoundId id, int rate = 44100);
  // Renders up to `notes` more notes, or, after the notes, a slice of the echo and of the
  // levelling of about that cost; false once done.
  bool step(std::size_t notes);
  bool done() const { return done_; }
  // Finishes the sound and hands it over.
  Pcm take();

 private:
  enum class Stage { notes, echo_start, echo_feedback, echo_mix, peak, convert };
  Recipe recipe_;
  Mix mix_;
  Stage stage_ = Stage::notes;
  std::size_t next_ = 0, pos_ = 0, delay_ = 0, echo_len_ = 0;
  std::vector<float> echo_;
  float loudest_ = 0;
  NoiseSource noise_;
  bool done_ = false;
  Pcm pcm_;
};

// The sound of a game sound id: effects are short one-shots, the two music ids seamless loops.
Pcm synth_sound(SoundId id, int rate = 44100);

// A RIFF/WAVE file image of the samples, for audio libraries that load from memory.
std::vector<std::uint8_t> wav_bytes(const Pcm& p);

}  // namespace wt
