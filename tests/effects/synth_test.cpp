// The synthesised sounds: audible but not loud, the right lengths, music that loops cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/synth.h"

namespace wt::test {
namespace {

TEST(Synth, EverySoundIsAudibleShortOrLoopingAndNotLoud) {
  struct Case {
    SoundId id;
    double min_s, max_s;
    bool loop;
  };
  const Case cases[] = {
      {SoundId::tick, 0.02, 0.1, false}, {SoundId::coin_flip, 0.2, 0.8, false}, {SoundId::wrong, 0.3, 1.0, false},
      {SoundId::award, 0.8, 2.0, false}, {SoundId::music_city, 8, 40, true},    {SoundId::music_wheel, 8, 40, true},
  };
  for (const Case& c : cases) {
    const Pcm p = synth_sound(c.id, 22050);
    SCOPED_TRACE(std::string(sound_name(c.id)));
    EXPECT_EQ(p.rate, 22050);
    EXPECT_GE(p.seconds(), c.min_s);
    EXPECT_LE(p.seconds(), c.max_s);
    EXPECT_EQ(p.loop, c.loop);
    EXPECT_GT(peak_level(p), 0.2);
    EXPECT_LE(peak_level(p), 0.5) << "well below full scale";
    EXPECT_GT(rms_level(p), 0.01);
    EXPECT_LT(rms_level(p), 0.2);
  }
}

TEST(Synth, SoundsAreDeterministicAndEffectsEndInSilence) {
  for (SoundId id : {SoundId::tick, SoundId::coin_flip, SoundId::wrong, SoundId::award}) {
    const Pcm a = synth_sound(id, 22050), b = synth_sound(id, 22050);
    EXPECT_EQ(a.samples, b.samples);
    // The last hundredth of a second is quiet: no click when the sound stops.
    const std::size_t tail = a.samples.size() / 100 * 2;
    int loudest = 0;
    for (std::size_t i = a.samples.size() - tail; i < a.samples.size(); ++i)
      loudest = std::max(loudest, std::abs(static_cast<int>(a.samples[i])));
    EXPECT_LT(loudest, 600) << sound_name(id);
  }
}

TEST(Synth, MusicLoopsWithoutAJumpAtTheSeam) {
  for (SoundId id : {SoundId::music_city, SoundId::music_wheel}) {
    const Pcm p = synth_sound(id, 22050);
    const auto& s = p.samples;
    // The step from the last frame to the first is no larger than steps inside the loop.
    int largest = 0;
    for (std::size_t i = 2; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
    const int seam = std::max(std::abs(s[0] - s[s.size() - 2]), std::abs(s[1] - s[s.size() - 1]));
    EXPECT_LE(seam, largest) << sound_name(id);
    // Sound at the very start: the tails of the last bar ring on into the first.
    int start = 0;
    for (std::size_t i = 0; i < 200; ++i) start = std::max(start, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(start, 100) << sound_name(id);
  }
}

TEST(Synth, EnvelopeAndRendering) {
  const Envelope e{0.01, 0.05, 0.5, 0.1};
  EXPECT_DOUBLE_EQ(e.level(0, 1), 0);
  EXPECT_NEAR(e.level(0.01, 1), 1, 1e-9);
  EXPECT_NEAR(e.level(0.9, 1), 0.5, 0.01);
  EXPECT_NEAR(e.level(1.05, 1), 0.5 * 0.25, 0.01);
  EXPECT_DOUBLE_EQ(e.level(1.2, 1), 0);
  EXPECT_NEAR(midi_freq(69), 440, 1e-9);
  EXPECT_NEAR(midi_freq(81), 880, 1e-9);

  // A note past the end of a loop folds back to the start; without wrap it is cut.
  Note n;
  n.start = 0.9;
  n.length = 0.3;
  n.env = Envelope{0.001, 1, 1, 0.001};
  const Mix wrapped = render_notes({n}, 1.0, true, 1000);
  const Mix cut = render_notes({n}, 1.0, false, 1000);
  ASSERT_EQ(wrapped.frames(), 1000u);
  EXPECT_GT(std::abs(wrapped.samples[2 * 100 + 0]) + std::abs(wrapped.samples[2 * 101]), 0.01);
  EXPECT_EQ(cut.samples[2 * 100], 0.0f);
}

TEST(Synth, WavImage) {
  Pcm p;
  p.rate = 8000;
  p.samples = {1, -1, 300, -300};
  const auto w = wav_bytes(p);
  ASSERT_EQ(w.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(w.data() + 8, "WAVE", 4), 0);
  EXPECT_EQ(w[24] | w[25] << 8, 8000);
  EXPECT_EQ(w[40] | w[41] << 8, 8);  // data bytes
  EXPECT_EQ(static_cast<std::int16_t>(w[48] | w[49] << 8), 300);
}

}  // namespace
}  // namespace wt::test
