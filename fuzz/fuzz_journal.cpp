// The journal of an interrupted save, the check that tells a whole save file from a damaged
// one and the round snapshot's reader read whatever a start finds on disk: they must survive
// any bytes; a journal that parses must encode back to the same bytes, and a snapshot that
// reads must write back to the same text. Any text a round holds writes a snapshot that reads
// back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files.h"
#include "storage/round_snapshot.h"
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

  wt::CheckWords checks;
  checks.salt = "fuzzsalt01";
  checks.round_snapshot = "fuzzword";
  const std::string id = "0123456789abcdef0123456789abcdef";
  wt::RoundSnapshot read;
  if (wt::round_snapshot_problem(checks, bytes, id, &read).empty() &&
      wt::round_snapshot_text(checks, id, read) != bytes)
    std::abort();
  wt::RoundSnapshot made_round;
  made_round.phrase = bytes.empty() ? std::string("A") : bytes;
  made_round.typed_answer = bytes.substr(0, size / 3);
  made_round.category = bytes.substr(size / 3);
  if (!bytes.empty()) made_round.letters_used = {bytes.substr(0, 1), bytes.substr(size - 1)};
  wt::RoundSnapshot back_round;
  const std::string text = wt::round_snapshot_text(checks, id, made_round);
  if (!wt::round_snapshot_problem(checks, text, id, &back_round).empty() || !(back_round == made_round)) std::abort();
  return 0;
}
