// The INI reader (player_data.ini, build_data.ini and every shipped INI file) must survive any
// bytes, and what it writes back must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const wt::IniFile ini = wt::IniFile::parse(text);
  const wt::IniFile again = wt::IniFile::parse(ini.serialize());
  if (again.sections() != ini.sections()) std::abort();

  // What a load does with the values: numbers, texts, their checks and the stamps.
  wt::CheckWords w;
  w.salt = "0123456789";
  w.rounds = 1;
  int budget = 8;  // enough entries to reach every path, few enough to keep the runs fast
  for (const auto& [section, entries] : ini.sections())
    for (const auto& [key, value] : entries) {
      if (--budget < 0) return 0;
      const double v = ini.get_real(section, key, 0);
      if (wt::check_value(w, v, key).size() != 32 || wt::check_value(w, value, key).size() != 32) std::abort();
      (void)wt::datetime_from_string(value);
    }
  return 0;
}
