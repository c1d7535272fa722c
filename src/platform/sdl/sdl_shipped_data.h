#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/shipped_data.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_canvas.h"

namespace wt {

// The shipped files through SDL's file streams. On a phone the root is empty: a relative name
// is looked up inside the app package (Android's assets folder, the iOS bundle's resources).
// On the desktop the root is the build's asset bundle; the data and art folders may each be
// given apart (--data-dir, a test's own copy).
class SdlShippedData final : public ShippedData {
 public:
  SdlShippedData(std::string root, std::filesystem::path data_dir = {}, std::filesystem::path art_dir = {});
  std::optional<std::string> read(std::string_view name) const override;
  const std::string& root() const { return root_; }
  // What SDL_RWFromFile is given for a valid name.
  std::string location_of(std::string_view name) const;

 private:
  std::string root_;
  std::filesystem::path data_dir_, art_dir_;
};

// The root of the desktop's bundle: $WT_ASSET_DIR, else an "assets" folder beside the program
// that holds the settings file (a build or an unpacked package), else the build's own bundle.
std::string desktop_bundle_root();

// Built for Android or iOS: the shipped files lie in the app package, and the player's files
// in the app's own storage.
bool running_on_phone();
// The app's private, writable folder on a phone (SDL's preferences path).
std::filesystem::path phone_save_dir();
// The insets a phone's system covers (a notch, the status bar, the home indicator), from the
// OS's own call (native_insets.h); none on the desktop.
Insets phone_safe_area();
// The folder for the rasterised-art cache: the app's cache folder on a phone (the system may
// empty it), the user's cache folder on the desktop, else one beside the save folder.
std::filesystem::path art_cache_dir(const std::filesystem::path& save_dir);

// The fonts of each face from the bundle's fonts/ folder, where the bundled file is there and
// has every German letter the game shows; the faces it lacks stay empty, for the system's.
FontFiles bundled_fonts(const ShippedData& shipped);
// The bundled faces, and on the desktop the system's fonts for the faces the bundle lacks.
FontFiles bundled_then_system_fonts(const ShippedData& shipped);

}  // namespace wt
