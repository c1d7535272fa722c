/*
 * Turns lists of notes into 16-bit stereo sound. A recipe holds the notes, duration, loop flag,
 * echo and target peak of one sound; its notes are added into a float mix, the echo is laid over
 * it, and the result is scaled to the peak. SoundMaker does this in slices through step(), while
 * render_notes, add_echo and to_pcm do the same stages in one go, so a change to one path belongs
 * in the other too. Notes have to be rendered in list order, because they draw from one shared
 * noise source.
 */
#include "platform/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace wt {
namespace {

constexpr double two_pi = 6.283185307179586;

// Band-limited step correction, so square and saw voices do not alias into a hiss.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// sin(2π·phase) for phase in [0, 1) from a table: the synthesis calls it millions of times.
struct SineTable {
  static constexpr int size = 4096;
  std::array<float, size + 1> v{};
  SineTable() {
    for (int i = 0; i <= size; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(two_pi * i / size));
  }
  double operator()(double phase) const {
    const double x = phase * size;
    const auto i = static_cast<std::size_t>(x);
    const double f = x - static_cast<double>(i);
    return v[i] + (v[i + 1] - v[i]) * f;
  }
};
const SineTable sine_table;

// Also brings negative values into range: -0.25 becomes 0.75.
double wrap01(double p) { return p - std::floor(p); }

double oscillator(Wave w, double phase, double dt, NoiseSource& noise) {
  switch (w) {
    case Wave::sine: return sine_table(phase);
    // Starts at -1 for phase 0, crosses 0 at 0.25, peaks at 1 for 0.5 and falls back.
    case Wave::triangle: return 4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0;
    case Wave::square: {
      // The wave jumps up at phase 0 and down at 0.5, so it needs two corrections of opposite
      // sign, the second shifted by half a cycle. At phase 0 the sum is 1 - 1 = 0, the middle of
      // the jump.
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += poly_blep(phase, dt);
      v -= poly_blep(std::fmod(phase + 0.5, 1.0), dt);
      return v * 0.7;
    }
    // The saw jumps down at the wrap, so the correction is subtracted: phase 0 gives -1 + 1 = 0.
    case Wave::saw: return (2.0 * phase - 1.0 - poly_blep(phase, dt)) * 0.7;
    // Only this wave advances the noise source, one value per rendered sample, so adding or
    // reordering noise notes changes the later ones.
    case Wave::noise: return noise.next();
  }
  return 0;
}

}  // namespace

double Envelope::level(double t, double length) const {
  auto held = [&](double u) {
    if (u < 0) return 0.0;
    if (u < attack) return u / attack;
    const double d = std::max(decay, 1e-4);
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / d);
  };
  if (t < length) return held(t);
  if (release <= 0) return 0.0;
  const double r = (t - length) / release;
  if (r >= 1) return 0.0;
  return held(length) * (1.0 - r) * (1.0 - r);
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 is 880 Hz.
double midi_freq(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

namespace {

// Adds one note into the mix. `noise` is shared by the notes of a sound, in order, so a sound
// comes out the same however its notes are spread over calls.
void render_note(const Note& n, Mix& m, bool wrap, NoiseSource& noise) {
  const int rate = m.rate;
  const std::size_t total = m.frames();
  if (total == 0) return;
  // The release sounds after the held length, so a note takes up more time than n.length.
  const double span = n.length + std::max(0.0, n.env.release);
  const auto first = static_cast<long long>(std::llround(n.start * rate));
  const auto count = static_cast<long long>(span * rate);
  // Equal-power panning: pan -1 to 1 maps to a quarter turn. Pan 0 gives both sides about 0.707,
  // and -1 gives left 1 and right 0.
  const double l = std::cos((n.pan + 1.0) * two_pi / 8.0), r = std::sin((n.pan + 1.0) * two_pi / 8.0);
  const double cutoff = 150.0 + std::clamp(n.brightness, 0.0, 1.0) * 14000.0;
  // Coefficient of a one-pole low-pass filter. A brightness of 1 or more makes it 1, which passes
  // the wave through unchanged.
  const double a = n.brightness >= 1 ? 1.0 : 1.0 - std::exp(-two_pi * cutoff / rate);
  double phase = 0, lp = 0;
  // The envelope and the pitch move by a constant factor per sample: stepped, not recomputed.
  const Envelope& env = n.env;
  const double attack = std::max(env.attack, 1e-6), decay = std::max(env.decay, 1e-4);
  const double decay_step = std::exp(-1.0 / (decay * rate));
  // Slide is the ratio of end pitch to start pitch over the whole span, release included, so each
  // sample takes an equal root of it. With 0.97 the note ends 3 percent lower; with 1 it stays
  // level.
  const double slide_step = std::pow(n.slide, 1.0 / std::max(1.0, span * rate));
  const double vib_step = 5.5 / rate;  // cycles per sample
  const auto stotal = static_cast<long long>(total);
  // The second modulo handles a negative start: -10 in a loop of 100 frames becomes 90. Without
  // wrapping, pos may be negative, and the loop below skips those samples.
  long long pos = wrap ? ((first % stotal) + stotal) % stotal : first;
  const auto held_samples = static_cast<long long>(n.length * rate);
  double decay_term = 1, held_level = 0, f = n.freq;
  for (long long k = 0; k < count; ++k) {
    const double t = static_cast<double>(k) / rate;
    double level;
    if (k < held_samples) {
      if (t < attack) {
        level = t / attack;
      } else {
        // The decay term is stepped only after the attack, so it is still 1 when the decay begins
        // and the level continues from the full attack.
        level = env.sustain + (1.0 - env.sustain) * decay_term;
        decay_term *= decay_step;
      }
      // Remembered for the release, which fades from the last held level. A note too short to hold
      // a single sample stays at 0 and is silent.
      held_level = level;
    } else {
      const double rr = env.release > 0 ? (t - n.length) / env.release : 1;
      level = rr >= 1 ? 0 : held_level * (1 - rr) * (1 - rr);
    }
    // Stepped before the range check, so the slide keeps its timing through samples outside the
    // mix. Phase, filter and noise stand still for those samples.
    f *= slide_step;
    const long long idx = pos;
    if (++pos == stotal && wrap) pos = 0;
    if (idx < 0 || idx >= stotal) continue;
    // Vibrato is a fraction of the pitch, swinging 5.5 times a second: 0.004 moves it by 0.4
    // percent either way.
    const double fv = n.vibrato > 0 ? f * (1.0 + n.vibrato * sine_table(wrap01(vib_step * static_cast<double>(k)))) : f;
    const double dt = fv / rate;
    const double raw = oscillator(n.wave, phase, dt, noise);
    // Advanced after the oscillator has read it, so the first sample uses phase 0. Taking off the
    // floor also covers steps larger than one cycle.
    phase += dt;
    if (phase >= 1) phase -= std::floor(phase);
    lp += a * (raw - lp);
    const double v = lp * level * n.gain;
    // Samples are interleaved left and right. Notes add up without a limit here; the conversion to
    // 16 bits scales the sum afterwards.
    m.samples[static_cast<std::size_t>(idx) * 2] += static_cast<float>(v * l);
    m.samples[static_cast<std::size_t>(idx) * 2 + 1] += static_cast<float>(v * r);
  }
}

Mix silent_mix(double seconds, int rate) {
  Mix m;
  m.rate = rate;
  // Two floats per frame, so half a second at a rate of 1000 gives 500 frames and 1000 floats. A
  // negative duration gives an empty mix.
  m.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * rate) * 2, 0.0f);
  return m;
}

}  // namespace

Mix render_notes(const std::vector<Note>& notes, double seconds, bool wrap, int rate) {
  Mix m = silent_mix(seconds, rate);
  NoiseSource noise;
  for (const Note& n : notes) render_note(n, m, wrap, noise);
  return m;
}

void add_echo(Mix& m, double delay, double feedback, double wet, bool wrap) {
  const std::size_t n = m.frames();
  const auto d = static_cast<std::size_t>(delay * m.rate);
  // Feedback has to lie strictly between 0 and 1: the logarithm below needs a positive value, and
  // at 1 or more the repeats would not die away.
  if (n == 0 || d == 0 || feedback <= 0 || feedback >= 1) return;
  // The number of repeats until the echo has dropped to a thousandth. Feedback 0.5 gives about
  // 9.97, so a delay of 100 frames needs a tail of 996.
  const double repeats = std::log(0.001) / std::log(feedback);
  const std::size_t tail = static_cast<std::size_t>(repeats * static_cast<double>(d));
  std::vector<float> e(2 * (n + tail), 0.0f);
  std::copy(m.samples.begin(), m.samples.end(), e.begin());
  // A ping-pong echo: each repeat swaps sides, which widens the sound without a reverb.
  for (std::size_t i = d; i < n + tail; ++i) {
    // Going forward matters: the frame d earlier already contains its own echoes, which is how
    // repeats of repeats arise.
    e[2 * i] += static_cast<float>(feedback * e[2 * (i - d) + 1]);
    e[2 * i + 1] += static_cast<float>(feedback * e[2 * (i - d)]);
  }
  for (std::size_t i = 0; i < n + tail; ++i) {
    // Subtracting the dry sound leaves the echo alone. For i below n the dry sample is read before
    // the same frame is changed, and folding back starts only once those reads are over.
    const float el = e[2 * i] - (i < n ? m.samples[2 * i] : 0.0f);
    const float er = e[2 * i + 1] - (i < n ? m.samples[2 * i + 1] : 0.0f);
    std::size_t j = i;
    if (j >= n) {
      // A one-shot sound loses the tail beyond its end. A loop folds it back to the start, so with
      // n = 100 frame 250 lands on 50 and the echo carries across the seam.
      if (!wrap) continue;
      j %= n;
    }
    m.samples[2 * j] += static_cast<float>(wet) * el;
    m.samples[2 * j + 1] += static_cast<float>(wet) * er;
  }
}

Pcm to_pcm(const Mix& m, double peak) {
  Pcm p;
  p.rate = m.rate;
  float loudest = 0;
  for (float s : m.samples) loudest = std::max(loudest, std::abs(s));
  // Scales the loudest sample to the wanted peak: loudest 2.0 and peak 0.5 give a factor of
  // 8191.75, so that sample becomes 16384. A silent mix gets 0, which avoids dividing by zero.
  const double k = loudest > 0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;
  p.samples.resize(m.samples.size());
  for (std::size_t i = 0; i < m.samples.size(); ++i)
    p.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(m.samples[i] * k, -32767.0, 32767.0)));
  return p;
}

double peak_level(const Pcm& p) {
  int loudest = 0;
  for (std::int16_t s : p.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest / 32767.0;
}

// Root mean square over both channels together, with full scale as 1. The sum is a double because
// squares of 16-bit samples would soon overflow an int.
double rms_level(const Pcm& p) {
  if (p.samples.empty()) return 0;
  double sum = 0;
  for (std::int16_t s : p.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(p.samples.size())) / 32767.0;
}

namespace {

// With a sustain of 0 the note dies away even while it is held, so decay rather than length sets
// how long it rings.
Envelope pluck(double decay, double release = 0.05) { return Envelope{0.003, decay, 0.0, release}; }

// A bell-like voice: a sine with a quieter octave and a touch of triangle for body.
void bell(std::vector<Note>& out, double start, double length, double midi, double gain, double pan) {
  Envelope env{0.004, length * 0.7, 0.25, 0.25};
  out.push_back(Note{start, length, midi_freq(midi), gain, Wave::sine, env, pan, 1, 0.003, 1});
  out.push_back(Note{start, length, midi_freq(midi + 12), gain * 0.25, Wave::sine, pluck(0.12), pan, 1, 0, 1});
  out.push_back(Note{start, length, midi_freq(midi), gain * 0.2, Wave::triangle, env, pan, 1, 0, 1});
}

// Start and duration are counted in beats, and the tunes multiply them by their beat length: beat
// 13.5 at 0.6 seconds starts at 8.1 seconds.
struct MelodyNote {
  double beat, beats, midi;
};

Recipe sound_tick(int rate) {
  std::vector<Note> n;
  n.push_back(Note{0, 0.004, 2600, 0.6, Wave::triangle, pluck(0.008, 0.01), 0, 0.7, 0, 1});
  // The frequency is 0 because noise does not depend on the phase.
  n.push_back(Note{0, 0.003, 0, 0.25, Wave::noise, pluck(0.004, 0.004), 0, 1, 0, 0.6});
  n.push_back(Note{0, 0.01, 1300, 0.3, Wave::sine, pluck(0.015, 0.01), 0, 1, 0, 1});
  // The final scaling brings the loudest sample to 0.30 of full scale, so the gains above set only
  // the balance between the layers.
  return Recipe{std::move(n), 0.05, false, rate, {}, 0.30};
}

Recipe sound_coin_flip(int rate) {
  std::vector<Note> n;
  // The two-note "ding" of a coin: a short low note, then a ringing higher one.
  n.push_back(Note{0, 0.06, midi_freq(83), 0.4, Wave::square, pluck(0.05, 0.03), -0.1, 1, 0, 0.45});
  n.push_back(Note{0, 0.06, midi_freq(83), 0.5, Wave::sine, pluck(0.06, 0.03), -0.1, 1, 0, 1});
  n.push_back(Note{0.07, 0.25, midi_freq(88), 0.35, Wave::square, Envelope{0.002, 0.12, 0.1, 0.15}, 0.1, 1, 0, 0.45});
  n.push_back(Note{0.07, 0.25, midi_freq(88), 0.5, Wave::sine, Envelope{0.002, 0.18, 0.2, 0.2}, 0.1, 1, 0.004, 1});
  n.push_back(Note{0.07, 0.2, midi_freq(100), 0.12, Wave::sine, pluck(0.08, 0.05), 0.2, 1, 0, 1});
  return Recipe{std::move(n), 0.55, false, rate, {}, 0.42};
}

Recipe sound_wrong(int rate) {
  std::vector<Note> n;
  // Two falling notes with a soft buzz: clearly "no", never harsh.
  const Envelope env{0.01, 0.15, 0.5, 0.08};
  // Each of the two tones is a square wave with a sine an octave below it: 63 over 51, then 58
  // over 46.
  n.push_back(Note{0, 0.16, midi_freq(63), 0.45, Wave::square, env, -0.1, 0.97, 0, 0.3});
  n.push_back(Note{0, 0.16, midi_freq(51), 0.4, Wave::sine, env, 0, 0.97, 0, 1});
  n.push_back(Note{0.2, 0.3, midi_freq(58), 0.45, Wave::square, env, 0.1, 0.9, 0.01, 0.28});
  n.push_back(Note{0.2, 0.3, midi_freq(46), 0.4, Wave::sine, env, 0, 0.9, 0, 1});
  return Recipe{std::move(n), 0.65, false, rate, {}, 0.40};
}

Recipe sound_award(int rate) {
  std::vector<Note> n;
  // A rising major arpeggio into a held chord with a little sparkle on top.
  const double arp[] = {72, 76, 79, 84};
  // The notes start 0.085 seconds apart while the pan moves from -0.3 to 0.3. The last one begins
  // at 0.255 and still sounds when the chord enters at 0.36.
  for (int i = 0; i < 4; ++i) bell(n, i * 0.085, 0.16, arp[i], 0.4, -0.3 + 0.2 * i);
  const double chord[] = {72, 76, 79, 84};
  for (double c : chord) {
    n.push_back(Note{0.36, 0.55, midi_freq(c), 0.16, Wave::triangle, Envelope{0.01, 0.4, 0.5, 0.45}, 0, 1, 0.004, 1});
  }
  bell(n, 0.36, 0.6, 88, 0.3, 0.2);
  const double sparkle[] = {96, 100, 103, 108, 103};
  for (int i = 0; i < 5; ++i) bell(n, 0.42 + i * 0.07, 0.08, sparkle[i], 0.09, i % 2 ? 0.6 : -0.6);
  return Recipe{std::move(n), 1.6, false, rate, Echo{0.12, 0.3, 0.3}, 0.45};
}

// Calm, friendly city loop: 100 bpm, eight bars of C Am F G C Am Dm G.
Recipe music_city(int rate) {
  const double beat = 0.6;
  const int bars = 8;
  std::vector<Note> n;
  const int roots[bars] = {48, 45, 41, 43, 48, 45, 50, 43};
  const int chords[bars][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62},
                               {60, 64, 67}, {57, 60, 64}, {57, 62, 65}, {55, 59, 62}};
  for (int b = 0; b < bars; ++b) {
    // Start of the bar in seconds. The loop is 8 * 4 * 0.6 = 19.2 seconds long, and roots and
    // chords need one entry per bar.
    const double t0 = b * 4 * beat;
    // Bass on one and three, with a passing fifth.
    n.push_back(
        Note{t0, beat * 1.6, midi_freq(roots[b]), 0.5, Wave::triangle, Envelope{0.01, 0.5, 0.4, 0.15}, 0, 1, 0, 1});
    n.push_back(Note{t0 + 2 * beat, beat * 1.6, midi_freq(roots[b] + 7), 0.4, Wave::triangle,
                     Envelope{0.01, 0.5, 0.4, 0.15}, 0, 1, 0, 1});
    // Soft chord plucks on two and four.
    for (int off : {1, 3})
      for (int k = 0; k < 3; ++k)
        n.push_back(Note{t0 + off * beat + k * 0.012, beat * 0.5, midi_freq(chords[b][k]), 0.12, Wave::triangle,
                         pluck(0.25, 0.12), -0.35 + 0.35 * k, 1, 0, 1});
    // A quiet shaker on the off-beats.
    for (int e = 0; e < 4; ++e)
      n.push_back(Note{t0 + (e + 0.5) * beat, 0.02, 0, 0.05, Wave::noise, pluck(0.03, 0.02), 0.3, 1, 0, 0.8});
  }
  const MelodyNote mel[] = {{0, 1, 76},     {1, .5, 79},   {1.5, .5, 81},  {2, 1, 79},    {3, 1, 76},  {4, 1, 72},
                            {5, 1, 76},     {6, 2, 74},    {8, .5, 69},    {8.5, .5, 72}, {9, 1, 74},  {10, 1, 72},
                            {11, 1, 69},    {12, 1.5, 67}, {13.5, .5, 69}, {14, 2, 74},   {16, 1, 76}, {17, .5, 79},
                            {17.5, .5, 81}, {18, 1, 84},   {19, 1, 81},    {20, 1, 79},   {21, 1, 76}, {22, 1, 72},
                            {23, 1, 76},    {24, 1, 74},   {25, 1, 77},    {26, 1, 81},   {27, 1, 77}, {28, 1, 79},
                            {29, 1, 74},    {30, 1, 71},   {31, 1, 74}};
  // Holding each note for 90 percent of its beats separates it from the next. The melody ends on
  // beat 32, where the loop ends; releases running past that wrap to the start.
  for (const auto& m : mel) bell(n, m.beat * beat, m.beats * beat * 0.9, m.midi, 0.3, 0.15);
  return Recipe{std::move(n), bars * 4 * beat, true, rate, Echo{beat * 0.75, 0.35, 0.35}, 0.32};
}

// Livelier wheel loop: 126 bpm, eight bars of G Em C D, with an arpeggio and hats.
Recipe music_wheel(int rate) {
  const double beat = 60.0 / 126.0;
  const int bars = 8;
  std::vector<Note> n;
  const int roots[bars] = {43, 40, 48, 50, 43, 40, 48, 50};
  const int chords[bars][3] = {{67, 71, 74}, {64, 67, 71}, {64, 67, 72}, {66, 69, 74},
                               {67, 71, 74}, {64, 67, 71}, {64, 67, 72}, {66, 69, 74}};
  for (int b = 0; b < bars; ++b) {
    const double t0 = b * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      // The fourth and eighth half-beats jump up an octave, so a root of 43 plays 55 there.
      const int note = roots[b] + (e % 4 == 3 ? 12 : 0);
      n.push_back(
          Note{t0 + e * beat / 2, beat * 0.35, midi_freq(note), 0.4, Wave::square, pluck(0.12, 0.05), 0, 1, 0, 0.18});
      n.push_back(
          Note{t0 + e * beat / 2, beat * 0.35, midi_freq(note), 0.3, Wave::sine, pluck(0.15, 0.05), 0, 1, 0, 1});
      n.push_back(Note{t0 + e * beat / 2 + beat / 4, 0.015, 0, e % 2 ? 0.07 : 0.045, Wave::noise, pluck(0.02, 0.02),
                       0.25, 1, 0, 0.9});
    }
    for (int s = 0; s < 16; ++s) {
      // Walks the chord up and back as 0, 1, 2, 1. The first bar therefore repeats 79, 83, 86, 83
      // after the octave is added.
      const int k = (s % 4 == 3) ? 1 : s % 4;
      n.push_back(Note{t0 + s * beat / 4, beat * 0.2, midi_freq(chords[b][k] + 12), 0.08, Wave::triangle,
                       pluck(0.08, 0.05), s % 2 ? 0.45 : -0.45, 1, 0, 1});
    }
  }
  const MelodyNote mel[] = {{0, .5, 74},    {0.5, .5, 79}, {1, 1, 83},   {2, .5, 81},    {2.5, .5, 79}, {3, 1, 76},
                            {4, 1.5, 79},   {5.5, .5, 76}, {6, 2, 71},   {8, .5, 72},    {8.5, .5, 76}, {9, 1, 79},
                            {10, 1, 76},    {11, 1, 72},   {12, 1, 74},  {13, 1, 78},    {14, 2, 81},   {16, .5, 74},
                            {16.5, .5, 79}, {17, 1, 83},   {18, .5, 86}, {18.5, .5, 83}, {19, 1, 79},   {20, 1.5, 81},
                            {21.5, .5, 79}, {22, 2, 76},   {24, .5, 72}, {24.5, .5, 76}, {25, 1, 79},   {26, 1, 84},
                            {27, 1, 83},    {28, 1, 81},   {29, 1, 78},  {30, 2, 79}};
  for (const auto& m : mel) {
    const double t = m.beat * beat, len = m.beats * beat * 0.85;
    n.push_back(
        Note{t, len, midi_freq(m.midi), 0.18, Wave::square, Envelope{0.005, 0.2, 0.45, 0.08}, 0.1, 1, 0.004, 0.35});
    bell(n, t, len, m.midi, 0.16, 0.1);
  }
  return Recipe{std::move(n), bars * 4 * beat, true, rate, Echo{beat * 0.5, 0.25, 0.25}, 0.32};
}

// Lowest byte first, as WAV files require: 0x01020304 is written as 04 03 02 01.
void put_u32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

namespace {

Recipe recipe(SoundId id, int rate) {
  switch (id) {
    case SoundId::tick: return sound_tick(rate);
    case SoundId::coin_flip: return sound_coin_flip(rate);
    case SoundId::wrong: return sound_wrong(rate);
    case SoundId::award: return sound_award(rate);
    case SoundId::music_city: return music_city(rate);
    case SoundId::music_wheel: return music_wheel(rate);
  }
  return {};
}

}  // namespace

// The mix is sized from the recipe, so recipe_ has to be initialized before mix_; C++ follows the
// order of declaration in the class.
SoundMaker::SoundMaker(SoundId id, int rate) : recipe_(recipe(id, rate)), mix_(silent_mix(recipe_.seconds, rate)) {}

// Does one portion of the current stage and returns true while work remains. Positions,
// filter-independent noise state and the stage live in members, so the portion size does not
// change the sound. notes has to be at least 1, or the note stage would not advance.
bool SoundMaker::step(std::size_t notes) {
  if (done_) return false;
  // Work that is not notes goes in slices of this many sample frames, each about as long
  // to compute as a few notes: the echo's two passes and the conversion to 16 bits.
  const std::size_t slice = 16384 * std::max<std::size_t>(1, notes / 4);
  const std::size_t n = mix_.frames();
  switch (stage_) {
    case Stage::notes:
      for (std::size_t i = 0; i < notes && next_ < recipe_.notes.size(); ++i)
        render_note(recipe_.notes[next_++], mix_, recipe_.wrap, noise_);
      if (next_ < recipe_.notes.size()) return true;
      stage_ = Stage::echo_start;
      return true;
    case Stage::echo_start: {
      // The same passes as add_echo, cut into slices.
      stage_ = Stage::peak;
      if (!recipe_.echo || n == 0) return true;
      const Echo& e = *recipe_.echo;
      delay_ = static_cast<std::size_t>(e.delay * mix_.rate);
      if (delay_ == 0 || e.feedback <= 0 || e.feedback >= 1) return true;
      const double repeats = std::log(0.001) / std::log(e.feedback);
      echo_len_ = n + static_cast<std::size_t>(repeats * static_cast<double>(delay_));
      echo_.assign(2 * echo_len_, 0.0f);
      std::copy(mix_.samples.begin(), mix_.samples.end(), echo_.begin());
      // Frames before the first delay have no earlier frame to repeat.
      pos_ = delay_;
      stage_ = Stage::echo_feedback;
      return true;
    }
    case Stage::echo_feedback: {
      // A ping-pong echo: each repeat swaps sides, which widens the sound without a reverb.
      const auto feedback = recipe_.echo->feedback;
      const std::size_t end = std::min(echo_len_, pos_ + slice);
      for (std::size_t i = pos_; i < end; ++i) {
        echo_[2 * i] += static_cast<float>(feedback * echo_[2 * (i - delay_) + 1]);
        echo_[2 * i + 1] += static_cast<float>(feedback * echo_[2 * (i - delay_)]);
      }
      pos_ = end;
      if (pos_ == echo_len_) {
        pos_ = 0;
        stage_ = Stage::echo_mix;
      }
      return true;
    }
    case Stage::echo_mix: {
      const auto wet = static_cast<float>(recipe_.echo->wet);
      const std::size_t end = std::min(echo_len_, pos_ + slice);
      for (std::size_t i = pos_; i < end; ++i) {
        // Slices run in ascending order, so the dry samples have all been read before the tail is
        // folded onto the start.
        const float el = echo_[2 * i] - (i < n ? mix_.samples[2 * i] : 0.0f);
        const float er = echo_[2 * i + 1] - (i < n ? mix_.samples[2 * i + 1] : 0.0f);
        std::size_t j = i;
        if (j >= n) {
          if (!recipe_.wrap) continue;
          j %= n;
        }
        mix_.samples[2 * j] += wet * el;
        mix_.samples[2 * j + 1] += wet * er;
      }
      pos_ = end;
      if (pos_ == echo_len_) {
        pos_ = 0;
        echo_ = {};
        stage_ = Stage::peak;
      }
      return true;
    }
    case Stage::peak: {
      // This stage and the next count single samples rather than frames, hence twice the slice.
      const std::size_t end = std::min(mix_.samples.size(), pos_ + 2 * slice);
      for (std::size_t i = pos_; i < end; ++i) loudest_ = std::max(loudest_, std::abs(mix_.samples[i]));
      pos_ = end;
      if (pos_ == mix_.samples.size()) {
        pos_ = 0;
        pcm_.rate = mix_.rate;
        pcm_.loop = recipe_.wrap;
        pcm_.samples.resize(mix_.samples.size());
        stage_ = Stage::convert;
      }
      return true;
    }
    case Stage::convert: {
      // The scale depends on the loudest sample of the whole mix, so conversion waits for the peak
      // stage to finish. Each slice computes the same factor.
      const double k = loudest_ > 0 ? std::clamp(recipe_.peak, 0.0, 1.0) * 32767.0 / loudest_ : 0.0;
      const std::size_t end = std::min(mix_.samples.size(), pos_ + 2 * slice);
      for (std::size_t i = pos_; i < end; ++i)
        pcm_.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_.samples[i] * k, -32767.0, 32767.0)));
      pos_ = end;
      if (pos_ < mix_.samples.size()) return true;
      mix_ = Mix{};
      done_ = true;
      return false;
    }
  }
  return false;
}

// Finishes whatever step() has not done yet, then moves the result out, so it is meant to be
// called once per object.
Pcm SoundMaker::take() {
  while (step(64)) {
  }
  return std::move(pcm_);
}

Pcm synth_sound(SoundId id, int rate) { return SoundMaker(id, rate).take(); }

std::vector<std::uint8_t> wav_bytes(const Pcm& p) {
  std::vector<std::uint8_t> b;
  const auto data = static_cast<std::uint32_t>(p.samples.size() * 2);
  b.reserve(44 + data);
  for (char c : std::string_view("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
  // The size field leaves out the first 8 bytes of the 44-byte header. For 100 stereo frames data
  // is 400, this field 436 and the whole file 444 bytes.
  put_u32(b, 36 + data);
  for (char c : std::string_view("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  put_u32(b, 16);
  put_u16(b, 1);  // PCM
  put_u16(b, 2);
  put_u32(b, static_cast<std::uint32_t>(p.rate));
  // Bytes per second: two channels of two bytes make 4 bytes per frame, which is also the block
  // size written next.
  put_u32(b, static_cast<std::uint32_t>(p.rate) * 4);
  put_u16(b, 4);
  put_u16(b, 16);
  for (char c : std::string_view("data")) b.push_back(static_cast<std::uint8_t>(c));
  put_u32(b, data);
  for (std::int16_t s : p.samples) put_u16(b, static_cast<std::uint16_t>(s));
  return b;
}

}  // namespace wt
