/*
 * Keeps each drawing call as a record, in drawing order, and answers searches over them. Shapes
 * share one record layout, so the meaning of its position and size fields depends on the type.
 * Records pile up until clear() is called, which the headless platform does at the start of a
 * frame.
 */
#include "platform/headless/recording_canvas.h"

#include "engine/text_util.h"

namespace wt {

// Matches the whole string and returns the earliest record. The pointer goes into the vector, so
// it must not be kept past clear() or further drawing.
const DrawRecord* RecordingCanvas::find_text(std::string_view s) const {
  for (const auto& r : records_)
    if (r.type == DrawRecord::Type::text && r.name == s) return &r;
  return nullptr;
}

// Finds stretched sprites too, since they are recorded under the same type.
const DrawRecord* RecordingCanvas::find_sprite(std::string_view name) const {
  for (const auto& r : records_)
    if (r.type == DrawRecord::Type::sprite && r.name == name) return &r;
  return nullptr;
}

std::size_t RecordingCanvas::count_sprite(std::string_view name) const {
  std::size_t n = 0;
  for (const auto& r : records_)
    if (r.type == DrawRecord::Type::sprite && r.name == name) ++n;
  return n;
}

void RecordingCanvas::sprite(std::string_view name, int frame, double x, double y, double xscale, double yscale,
                             double angle, double alpha, Color tint) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::sprite;
  r.name = name;
  r.frame = frame;
  r.x = x;
  r.y = y;
  r.xscale = xscale;
  r.yscale = yscale;
  r.angle = angle;
  r.alpha = alpha;
  r.color = tint;
  records_.push_back(std::move(r));
}

// The size goes into w and h while both scales stay at 1; a plain sprite leaves w and h at 0.
void RecordingCanvas::sprite_stretched(std::string_view name, int frame, double x, double y, double w, double h,
                                       double alpha) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::sprite;
  r.name = name;
  r.frame = frame;
  r.x = x;
  r.y = y;
  r.w = w;
  r.h = h;
  r.alpha = alpha;
  records_.push_back(std::move(r));
}

// The horizontal scale is the product of both: scale 2 with xscale 0.5 is recorded as 1 across and
// 2 down.
void RecordingCanvas::text(std::string_view text, double x, double y, const TextStyle& style) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::text;
  r.name = text;
  r.x = x;
  r.y = y;
  r.xscale = style.scale * style.xscale;
  r.yscale = style.scale;
  r.angle = style.angle;
  r.alpha = style.alpha;
  r.font = style.font;
  r.color = style.color;
  records_.push_back(std::move(r));
}

// Works with recording off as well, as layout still needs widths. Ten letters at font size 40 and
// scale 1 measure 10 * 40 * 0.55 = 220.
double RecordingCanvas::text_width(std::string_view text, Font font, double scale) {
  // Without glyphs, an average advance of 0.55 of the line height is close enough for layout.
  return static_cast<double>(utf8_length(text)) * font_size(font) * 0.55 * scale;
}

// The outline flag is not kept, so filled and outlined shapes look alike in the records.
void RecordingCanvas::rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::rect;
  r.x = x1;
  r.y = y1;
  r.w = x2 - x1;
  r.h = y2 - y1;
  r.color = color;
  r.alpha = alpha;
  records_.push_back(std::move(r));
}

// Here x and y are the centre, not a corner, and w and h the diameter: radius 30 gives 60.
void RecordingCanvas::circle(double x, double y, double radius, Color color, double alpha, bool) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::circle;
  r.x = x;
  r.y = y;
  r.w = r.h = radius * 2;
  r.color = color;
  r.alpha = alpha;
  records_.push_back(std::move(r));
}

// w and h are the signed run from the start point, so (10, 50) to (40, 20) gives 30 and -30; the
// thickness is held in xscale.
void RecordingCanvas::line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) {
  if (!recording) return;
  DrawRecord r;
  r.type = DrawRecord::Type::line;
  r.x = x1;
  r.y = y1;
  r.w = x2 - x1;
  r.h = y2 - y1;
  r.xscale = width;
  r.color = color;
  r.alpha = alpha;
  records_.push_back(std::move(r));
}

}  // namespace wt
