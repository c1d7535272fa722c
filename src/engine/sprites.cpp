/*
 * Builds a table of sprites from text manifests. load reads the list of manifest names and hands
 * each text to add_text, which parses it line by line and stores the results by name. Unreadable
 * files and bad lines are skipped and, if the caller gave an errors string, reported there, so the
 * good entries survive. A later entry replaces an earlier one of the same name, even from another
 * manifest.
 */
#include "engine/sprites.h"

#include <sstream>
#include <vector>

#include "engine/shipped_data.h"

namespace wt {

std::string SpriteInfo::file_for(int frame) const {
  std::string f = file;
  const auto pos = f.find('#');
  // Just the first '#' is replaced: "hero_#.svg" with frame 2 gives "hero_2.svg".
  if (pos != std::string::npos) f.replace(pos, 1, std::to_string(frame));
  return f;
}

SpriteManifest SpriteManifest::load(const ShippedData& shipped, std::string* errors) {
  SpriteManifest m;
  const auto list = shipped.read_lines(sprite_manifest_list);
  if (!list) {
    if (errors) *errors += std::string(sprite_manifest_list) + ": missing\n";
    return m;
  }
  for (const std::string& line : *list) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string file = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    const auto text = shipped.read(std::string(shipped_art_folder) + file);
    if (!text) {
      if (errors) *errors += file + ": listed but missing\n";
      continue;
    }
    m.add_text(*text, file, errors);
  }
  return m;
}

bool SpriteManifest::add_text(std::string_view text, std::string_view source, std::string* errors) {
  std::istringstream in{std::string(text)};
  std::string line;
  int n = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++n;
    // Without this, a blank line ending in CR LF would count as a bad sprite line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    SpriteInfo s;
    if (!(ls >> s.name >> s.file >> s.width >> s.height >> s.origin_x >> s.origin_y >> s.frames) || s.frames < 1 ||
        s.width <= 0 || s.height <= 0) {
      if (errors) *errors += std::string(source) + ":" + std::to_string(n) + ": bad sprite line\n";
      ok = false;
      continue;
    }
    Rect b;
    // The box needs all four numbers; with three, the whole image is used.
    if (ls >> b.left >> b.top >> b.right >> b.bottom) s.bbox = b;
    else s.bbox = Rect{0, 0, s.width, s.height};
    add(std::move(s));
  }
  return ok;
}

const SpriteInfo* SpriteManifest::find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteManifest::add(SpriteInfo info) {
  // Copied first, because the call below moves info away, name included.
  std::string key = info.name;
  sprites_.insert_or_assign(std::move(key), std::move(info));
}

}  // namespace wt
