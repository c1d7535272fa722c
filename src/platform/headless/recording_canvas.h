#pragma once
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace wt {

// One thing drawn during a frame, as the headless canvas keeps it.
struct DrawRecord {
  enum class Type { sprite, text, rect, circle, line };
  Type type = Type::sprite;
  std::string name;  // sprite name, or the text's string
  int frame = 0;
  double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, alpha = 1;
  double w = 0, h = 0;  // stretched sprites, rectangles
  Font font = Font::body;
  Color color = white;
};

// Records what a frame drew, so tests can ask what the player would see.
class RecordingCanvas final : public Canvas {
 public:
  void clear() { records_.clear(); }
  const std::vector<DrawRecord>& records() const { return records_; }
  const DrawRecord* find_text(std::string_view s) const;
  const DrawRecord* find_sprite(std::string_view name) const;
  bool has_text(std::string_view s) const { return find_text(s) != nullptr; }
  std::size_t count_sprite(std::string_view name) const;

  void sprite(std::string_view name, int frame, double x, double y, double xscale, double yscale, double angle,
              double alpha, Color tint) override;
  void sprite_stretched(std::string_view name, int frame, double x, double y, double w, double h,
                        double alpha) override;
  void text(std::string_view text, double x, double y, const TextStyle& style) override;
  double text_width(std::string_view text, Font font, double scale) override;
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) override;
  void circle(double x, double y, double radius, Color color, double alpha, bool outline) override;
  void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override;

  bool recording = true;  // off: calls cost nothing (benchmarks of logic)

 private:
  std::vector<DrawRecord> records_;
};

}  // namespace wt
