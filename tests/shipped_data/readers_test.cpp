// The two readers of the shipped files: plain files (headless, tools) and SDL's file streams
// (the windowed game; a phone's app package). Both read the same bytes for the same name and
// refuse every name that would reach outside the bundle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/files.h"
#include "engine/sprites.h"
#include "platform/headless/folder_data.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_shipped_data.h"
#include "support/test_dir.h"

namespace fs = std::filesystem;

namespace wt::test {
namespace {

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A bundle of three files, a secret beside it, and a replacement data folder.
struct SmallBundle {
  fs::path dir = fresh_test_dir("bundle");
  fs::path root = dir / "bundle", other_data = dir / "mine";
  SmallBundle() {
    write(root / "settings.ini", "[storage]\nstore_key=1\n");
    write(root / "data/zoo.ini", "[Zoo]\nd1de=L\xC3\x96WE\r\n");
    write(root / "art/a.manifest", "a a.svg 10 10 0 0 1\n");
    write(root / "empty.txt", "");
    write(dir / "secret.txt", "outside");
    write(other_data / "zoo.ini", "[Zoo]\nmine=1\n");
    fs::create_directories(root / "data/folder.ini");
  }
};

struct Readers {
  FolderData folder;
  SdlShippedData sdl;
  Readers(const fs::path& root, const fs::path& data = {}) : folder(root, data), sdl(root.string(), data) {}
};

TEST(ShippedReaders, BothReadTheSameBytesAndRefuseNamesOutsideTheBundle) {
  SmallBundle b;
  Readers r(b.root);
  const struct {
    std::string name;
    std::optional<std::string> bytes;
  } cases[] = {
      {"settings.ini", "[storage]\nstore_key=1\n"},
      {"data/zoo.ini", "[Zoo]\nd1de=L\xC3\x96WE\r\n"},  // bytes as they are: no line-end change
      {"empty.txt", ""},
      {"data/missing.ini", std::nullopt},
      {"data/folder.ini", std::nullopt},  // a folder is no file
      {"../secret.txt", std::nullopt},
      {"data/../../secret.txt", std::nullopt},
      {"data/./zoo.ini", std::nullopt},
      {"data//zoo.ini", std::nullopt},
      {"data\\zoo.ini", std::nullopt},
      {"", std::nullopt},
      {"/etc/hostname", std::nullopt},
      {(b.dir / "secret.txt").string(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.folder.read(c.name), c.bytes) << "plain files: " << c.name;
    EXPECT_EQ(r.sdl.read(c.name), c.bytes) << "SDL streams: " << c.name;
  }
}

TEST(ShippedReaders, AGivenDataFolderReplacesOnlyTheBundlesDataFolder) {
  SmallBundle b;
  Readers r(b.root, b.other_data);
  for (const ShippedData* s : {static_cast<const ShippedData*>(&r.folder), static_cast<const ShippedData*>(&r.sdl)}) {
    EXPECT_EQ(s->read("data/zoo.ini"), "[Zoo]\nmine=1\n");
    EXPECT_EQ(s->read("settings.ini"), "[storage]\nstore_key=1\n");
    EXPECT_EQ(s->read("data/../secret.txt"), std::nullopt);
    const auto ini = s->read_ini("data/zoo.ini");
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->get_string("Zoo", "mine", ""), "1");
  }
}

TEST(ShippedReaders, APhonesReaderAsksSdlForNamesRelativeToThePackage) {
  // On a phone the root is empty: SDL looks a relative name up inside the app package.
  const SdlShippedData phone("");
  EXPECT_EQ(phone.location_of("data/zoo.ini"), "data/zoo.ini");
  EXPECT_EQ(phone.location_of("../zoo.ini"), "");
  const SdlShippedData desktop("/opt/wheeltown/assets");
  EXPECT_EQ(desktop.location_of("fonts/Quicksand-Bold.ttf"), "/opt/wheeltown/assets/fonts/Quicksand-Bold.ttf");
}

// A phone's reader gives SDL the bare name; on the desktop SDL takes it relative to the
// working folder, which stands in for the package here.
TEST(ShippedReaders, AnEmptyRootReadsNamesRelativeToWhereSdlLooks) {
  SmallBundle b;
  const fs::path before = fs::current_path();
  fs::current_path(b.root);
  const SdlShippedData phone("");
  const auto settings = phone.read("settings.ini");
  const auto outside = phone.read("../secret.txt");
  fs::current_path(before);
  EXPECT_EQ(settings, "[storage]\nstore_key=1\n");
  EXPECT_EQ(outside, std::nullopt);
}

// The build's bundle is what a phone's package would hold: every shipped file, byte for byte,
// and the fonts of the installed Debian package.
TEST(ShippedBundle, HoldsEveryShippedFileAndTheFonts) {
  const fs::path source = fs::path(std::getenv("WT_SOURCE_DIR") ? std::getenv("WT_SOURCE_DIR") : ".") / "assets";
  ASSERT_TRUE(fs::is_directory(source)) << source;
  const SdlShippedData bundle(default_asset_dir().string());
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(source)) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), source).generic_string();
    EXPECT_EQ(bundle.read(name), read_file(e.path())) << name << " differs in the bundle";
    ++files;
  }
  EXPECT_GT(files, 20);
  // Nothing else: a file removed from assets/ leaves the bundle too.
  for (const auto& e : fs::recursive_directory_iterator(default_asset_dir())) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), default_asset_dir()).generic_string();
    EXPECT_TRUE(name.starts_with("fonts/") || fs::is_regular_file(source / name)) << name << " is not shipped";
  }
  for (const char* font : {"Quicksand-Bold.ttf", "Quicksand-Medium.ttf"}) {
    const auto bytes = bundle.read(std::string("fonts/") + font);
    ASSERT_TRUE(bytes) << font;
    EXPECT_EQ(bytes, read_file(fs::path("/usr/share/fonts/truetype/quicksand") / font)) << font;
  }
}

// An app package cannot be searched, so the list must name every manifest of the art folder.
TEST(ShippedBundle, TheManifestListNamesEveryManifest) {
  const fs::path art = fs::path(std::getenv("WT_SOURCE_DIR") ? std::getenv("WT_SOURCE_DIR") : ".") / "assets/art";
  const FolderData shipped({}, {}, art);
  const auto listed = shipped.read_lines(sprite_manifest_list);
  ASSERT_TRUE(listed);
  std::set<std::string> in_list, in_folder;
  for (const auto& l : *listed)
    if (!l.empty() && l[0] != '#') in_list.insert(l);
  for (const auto& e : fs::directory_iterator(art))
    if (e.path().extension() == ".manifest") in_folder.insert(e.path().filename().string());
  EXPECT_EQ(in_list, in_folder);
  std::string errors;
  const SpriteManifest m = SpriteManifest::load(shipped, &errors);
  EXPECT_TRUE(errors.empty()) << errors;
  EXPECT_NE(m.find("city_bg"), nullptr);
}

TEST(ShippedBundle, AListedManifestThatIsMissingIsReportedAndTheRestLoads) {
  SmallBundle b;
  write(b.root / "art/manifests.list", "# two\na.manifest\ngone.manifest\n");
  std::string errors;
  const SpriteManifest m = SpriteManifest::load(FolderData(b.root), &errors);
  EXPECT_NE(m.find("a"), nullptr);
  EXPECT_NE(errors.find("gone.manifest: listed but missing"), std::string::npos) << errors;
}

}  // namespace
}  // namespace wt::test
