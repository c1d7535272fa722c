#pragma once
// Draws in a range and shuffles computed by our own code, so a seed gives the same game on
// every device. The standard's engines (std::mt19937_64) are specified to the bit, but its
// distributions and std::shuffle are not: libstdc++ and libc++ (Android, iOS) give different
// sequences from the same engine.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

namespace wt {

template <class Engine>
concept random_bits_64 = requires(Engine& e) {
  { e() } -> std::convertible_to<std::uint64_t>;
}
&&Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max();

// Uniform in [0, 1): the engine's top 53 bits as the fraction of a double, exactly.
template <random_bits_64 Engine>
double draw_unit(Engine& engine) {
  return static_cast<double>(static_cast<std::uint64_t>(engine()) >> 11) * 0x1.0p-53;
}

// Uniform in [lo, hi) (lo when they are equal).
template <random_bits_64 Engine>
double draw_real(Engine& engine, double lo, double hi) {
  return lo + (hi - lo) * draw_unit(engine);
}

// A whole number in [lo, hi], every one equally likely (hi < lo gives lo). Values below
// 2^64 mod n are drawn again, so the remainder carries no bias.
template <random_bits_64 Engine>
std::int64_t draw_int(Engine& engine, std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
  if (span == std::numeric_limits<std::uint64_t>::max())
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(engine()));
  const std::uint64_t n = span + 1;
  const std::uint64_t threshold = (0 - n) % n;
  for (;;) {
    const std::uint64_t r = engine();
    if (r >= threshold) return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + r % n);
  }
}

// An index into a container of `size` elements (size > 0).
template <random_bits_64 Engine>
std::size_t draw_index(Engine& engine, std::size_t size) {
  return static_cast<std::size_t>(draw_int(engine, 0, static_cast<std::int64_t>(size) - 1));
}

// Fisher–Yates from the back: every order equally likely.
template <std::random_access_iterator It, random_bits_64 Engine>
void draw_shuffle(It first, It last, Engine& engine) {
  const auto n = last - first;
  for (auto i = n - 1; i > 0; --i) {
    const auto j = draw_int(engine, 0, static_cast<std::int64_t>(i));
    using std::swap;
    swap(first[i], first[j]);
  }
}

}  // namespace wt
