// The journal of an interrupted save and the check that tells a whole save file from a damaged
// one read whatever a start finds on disk: they must survive any bytes, and a journal that
// parses must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto journal = wt::parse_journal(bytes)) {
    if (journal->files.empty() || wt::encode_journal(*journal) != bytes) std::abort();
  }
  // Every journal the writer makes of these bytes parses back to them.
  const wt::Journal made{"fuzz", {{"player_data.ini", bytes}, {"build_data.ini", bytes.substr(0, size / 2)}}};
  const auto back = wt::parse_journal(wt::encode_journal(made));
  if (!back || back->files != made.files) std::abort();

  (void)wt::whole_ini_text(bytes);
  (void)wt::whole_save_text(bytes);
  (void)wt::whole_stamps_text(bytes);
  return 0;
}
