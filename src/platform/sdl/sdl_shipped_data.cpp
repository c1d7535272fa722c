#include "platform/sdl/sdl_shipped_data.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/sdl/native_insets.h"
#include "platform/sdl/raster_cache.h"

namespace wt {
namespace {

// Heading, body, large value, flying letter: the order of Font.
constexpr std::array<std::string_view, 4> bundled_face_files{"Quicksand-Bold.ttf", "Quicksand-Medium.ttf",
                                                             "Quicksand-Bold.ttf", "Quicksand-Bold.ttf"};

// The letters the system font lookup demands too: umlauts, sharp s, euro, German quotes, dash.
constexpr std::array<std::uint32_t, 11> german_letters{0xC4, 0xD6,   0xDC,   0xE4,   0xF6,  0xFC,
                                                       0xDF, 0x20AC, 0x201E, 0x201C, 0x2013};

bool font_covers_german(const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, 20) : nullptr;
  if (!f) return false;
  bool ok = true;
  for (std::uint32_t c : german_letters)
    if (!TTF_GlyphIsProvided32(f, c)) ok = false;
  TTF_CloseFont(f);
  return ok;
}

}  // namespace

SdlShippedData::SdlShippedData(std::string root, std::filesystem::path data_dir, std::filesystem::path art_dir)
    : root_(std::move(root)), data_dir_(std::move(data_dir)), art_dir_(std::move(art_dir)) {
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

std::string SdlShippedData::location_of(std::string_view name) const {
  if (!valid_shipped_name(name)) return {};
  if (!data_dir_.empty() && name.starts_with(shipped_data_folder))
    return (data_dir_ / name.substr(shipped_data_folder.size())).string();
  if (!art_dir_.empty() && name.starts_with(shipped_art_folder))
    return (art_dir_ / name.substr(shipped_art_folder.size())).string();
  return root_ + std::string(name);
}

std::optional<std::string> SdlShippedData::read(std::string_view name) const {
  const std::string where = location_of(name);
  if (where.empty()) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(where.c_str(), "rb");
  if (!rw) return std::nullopt;
  // Read to the end rather than trusting the size: a stream may not know it.
  std::string bytes;
  const Sint64 size = SDL_RWsize(rw);
  // Only a hint: a folder opened as a file reports an absurd size.
  if (size > 0 && size < (Sint64{1} << 26)) bytes.reserve(static_cast<std::size_t>(size));
  char buf[16384];
  bool failed = false;
  for (;;) {
    const std::size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
    if (n == 0) {
      // SDL 2 returns 0 both at the end and on an error: nothing read from a stream that
      // claims bytes (or a folder opened as a file) is a failure.
      failed = bytes.empty() && size != 0;
      break;
    }
    bytes.append(buf, n);
  }
  SDL_RWclose(rw);
  if (failed) return std::nullopt;
  return bytes;
}

std::string desktop_bundle_root() {
  if (const char* env = std::getenv("WT_ASSET_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside / shipped_settings_file, ec)) return beside.string();
  }
  return default_asset_dir().string();
}

bool running_on_phone() {
  const std::string_view os = SDL_GetPlatform();
  return os == "Android" || os == "iOS";
}

Insets phone_safe_area() { return native_safe_area(); }

std::filesystem::path art_cache_dir(const std::filesystem::path& save_dir) {
  std::filesystem::path dir;
#if defined(__ANDROID__)
  // Beside the app's internal files folder lies its cache folder.
  if (const char* files = SDL_AndroidGetInternalStoragePath())
    dir = std::filesystem::path(files).parent_path() / "cache";
#else
  if (SDL_GetPlatform() == std::string_view("iOS")) {
    if (const char* home = SDL_getenv("HOME"); home && *home) dir = std::filesystem::path(home) / "Library" / "Caches";
  }
#endif
  if (!dir.empty()) return dir / "art";
  if (std::filesystem::path desk = RasterCache::default_dir(); !desk.empty() && !running_on_phone()) return desk;
  return save_dir.empty() ? std::filesystem::path() : save_dir / "art-cache";
}

std::filesystem::path phone_save_dir() {
  std::filesystem::path dir;
  if (char* pref = SDL_GetPrefPath("Wheeltown", "wheeltown")) {
    dir = pref;
    SDL_free(pref);
  }
  return dir.empty() ? default_save_dir() : dir;
}

FontFiles bundled_fonts(const ShippedData& shipped) {
  FontFiles out;
  for (std::size_t face = 0; face < bundled_face_files.size(); ++face) {
    const std::string name = std::string(shipped_font_folder) + std::string(bundled_face_files[face]);
    const auto bytes = shipped.read(name);
    if (bytes && font_covers_german(*bytes)) out.shipped[face] = name;
    else out.error += name + " is not in the bundle or lacks German letters; ";
  }
  return out;
}

FontFiles bundled_then_system_fonts(const ShippedData& shipped) {
  FontFiles out = bundled_fonts(shipped);
  // A phone has no font packages: its fonts are the bundle's or none.
  if (out.complete() || running_on_phone()) return out;
  const std::string bundle_error = out.error;
  FontFiles system = find_font_files();
  out.error.clear();
  for (std::size_t face = 0; face < out.files.size(); ++face)
    if (out.shipped[face].empty()) out.files[face] = system.files[face];
  if (!out.complete()) out.error = bundle_error + system.error;
  return out;
}

}  // namespace wt
