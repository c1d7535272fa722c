#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// One entry of the manifest: sizes are logical units at scale 1.
struct SpriteInfo {
  std::string name;
  std::string file;  // SVG file in the art folder; "#" stands for the frame number
  double width = 0, height = 0;
  double origin_x = 0, origin_y = 0;
  int frames = 1;
  Rect bbox;  // collision area relative to the image's top-left corner
  std::string file_for(int frame) const;
};

class ShippedData;

// The shipped list of the art folder's manifests, one file name a line: a phone's app package
// cannot be searched for files, so the bundle names them.
inline constexpr std::string_view sprite_manifest_list = "art/manifests.list";

// Reads every manifest that the list names. A manifest line:
//   name file width height origin_x origin_y frames [bbox_left bbox_top bbox_right bbox_bottom]
// Blank lines and lines starting with # are skipped; without a bbox the whole image collides.
class SpriteManifest {
 public:
  static SpriteManifest load(const ShippedData& shipped, std::string* errors = nullptr);
  // Parses one manifest text; returns false with a message naming the line on a bad line.
  bool add_text(std::string_view text, std::string_view source, std::string* errors);
  const SpriteInfo* find(std::string_view name) const;
  void add(SpriteInfo info);
  const std::map<std::string, SpriteInfo, std::less<>>& all() const { return sprites_; }

 private:
  std::map<std::string, SpriteInfo, std::less<>> sprites_;
};

}  // namespace wt
