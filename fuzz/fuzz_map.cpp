// The encrypted map reader must reject any bytes that are not a sealed map under the key, and
// read any sealed text without crashing: the first byte picks raw bytes or sealed plaintext.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/files.h"
#include "storage/side_stores.h"

namespace {
wt::StoreKey fuzz_key() {
  wt::StoreKey k{};
  for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return k;
}

// The plaintext sealed the way the store writes it, so the fuzzer reaches the JSON reader.
std::string seal_text(std::string_view plain, const wt::StoreKey& key) {
  std::string out = "WTM1";
  unsigned char nonce[crypto_secretbox_NONCEBYTES] = {};
  out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
  std::string cipher(plain.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(cipher.data()),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.data());
  return out + cipher;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = sodium_init() >= 0;
  if (!ready || size == 0) return 0;
  static const wt::StoreKey key = fuzz_key();
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool sealed = data[0] & 1;
  const auto map = wt::open_map(sealed ? seal_text(rest, key) : std::string(rest), key);
  if (!map) return 0;
  if (!sealed) std::abort();  // forged bytes must never open
  if (!map->is_object()) std::abort();
  for (const char* k : {"Load", "Games", "music", "effects"}) {
    const auto v = wt::map_counter(*map, k);
    if (v && !(*v >= 0)) std::abort();
  }
  // A map read back from a store seals and opens again to the same map.
  const auto round = wt::open_map(wt::seal_map(*map, key), key);
  if (!round || *round != *map) std::abort();
  return 0;
}
