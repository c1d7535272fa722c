#pragma once
// Turning a large image straight into 32-bit pixels: the software renderer's own turning
// builds a turned copy of the whole image on every draw and then blends all of it, corners
// included. Here each target row maps back into the image in fixed point, only over the part
// of the row the image can reach, with bilinear filtering so the edges of a slowly turning
// wheel do not crawl. Plain pixel buffers: no SDL, so tests can check the arithmetic.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace wt {

// An image made ready for turning: premultiplied ARGB with a transparent border one pixel
// wide, so the filter never reads outside it.
struct TurnSource {
  int w = 0, h = 0;               // the image, without the border
  std::vector<std::uint32_t> px;  // (w + 2) x (h + 2)
  // The farthest pixel with any coverage from `reach_x`, `reach_y` (image pixels): a round
  // image is drawn only over that circle, not over its empty corners.
  double reach_x = -1, reach_y = -1, reach = 0;
  bool empty() const { return px.empty(); }
  std::size_t bytes() const { return px.size() * sizeof(std::uint32_t); }
};

// `argb`: straight (not premultiplied) ARGB8888 rows, `pitch` bytes apart.
TurnSource make_turn_source(const void* argb, int pitch, int w, int h);
// Sets the reach about a pivot (image pixels); cheap when it is already known.
void set_reach(TurnSource& s, double pivot_x, double pivot_y);

// 32-bit target pixels with red, green and blue at bits 16, 8 and 0 (the top byte is blended
// like a channel, which is right for ARGB and harmless for XRGB).
struct TurnTarget {
  std::uint32_t* px = nullptr;
  int pitch = 0;  // bytes
  int w = 0, h = 0;
  // Only the pixels of columns [x0, x1) and rows [y0, y1) are drawn (none set: all). Every
  // pixel inside comes out as it would unclipped.
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int left() const { return std::max(0, x0); }
  int top() const { return std::max(0, y0); }
  int right() const { return x1 < 0 ? w : std::min(w, x1); }   // one past the last column
  int bottom() const { return y1 < 0 ? h : std::min(h, y1); }  // one past the last row
};

struct Turn {
  double pivot_x = 0, pivot_y = 0;  // in the image, pixels
  double x = 0, y = 0;              // where the pivot lands on the target, pixels
  double angle = 0;                 // degrees, counterclockwise on screen
  double scale = 1;                 // target pixels per image pixel
  double scale_y = 0;               // down, when it differs (0: `scale`); unturned and unfiltered only
  std::uint8_t alpha = 255;
  std::uint8_t r = 255, g = 255, b = 255;  // tint
  bool smooth = true;                      // bilinear; else the nearest pixel
};

// Blends the turned image over the target (source over, premultiplied). Returns the pixels
// written, for the benchmark's curiosity.
long turn_blit(const TurnSource& src, const Turn& t, const TurnTarget& dst);

bool same_turn(const Turn& a, const Turn& b);

// An image turned once and kept while it stands still (a wheel at rest): drawing it again is
// a copy of its opaque runs and a blend of the rest, with no filtering.
struct TurnedImage {
  Turn turn;                         // what it was made with
  int x0 = 0, y0 = 0, w = 0, h = 0;  // its box on the target
  struct Row {
    int first = 0, last = -1;  // columns with any coverage, from x0
    std::size_t runs = 0, run_count = 0;
  };
  struct Run {
    int from = 0, to = 0;  // fully opaque columns [from, to), from x0
  };
  std::vector<Row> rows;
  std::vector<Run> runs;
  std::vector<std::uint32_t> px;  // w x h, premultiplied
  int rows_made = 0;              // rows turned so far (made in steps: see turn_more)
  bool complete() const { return rows_made >= h; }
  std::size_t bytes() const {
    return px.capacity() * 4 + runs.capacity() * sizeof(Run) + rows.capacity() * sizeof(Row);
  }
};
// Turns `src` as `t` says into `out` for a target of `target_w` x `target_h` pixels.
void make_turned(const TurnSource& src, const Turn& t, int target_w, int target_h, TurnedImage& out);
// The same in steps, for the pauses between frames: begin_turned sets out's box and clears its
// pixels, each turn_more turns up to `rows` more of its rows, true once all are made. The result
// is make_turned's.
void begin_turned(const TurnSource& src, const Turn& t, int target_w, int target_h, TurnedImage& out);
bool turn_more(const TurnSource& src, TurnedImage& out, int rows);
void draw_turned(const TurnedImage& img, const TurnTarget& dst);

// A turned image kept to be drawn again at other places and a further 0, 90, 180 or 270
// degrees: a ring of rays, one picture turned about the ring's middle, needs a copy for each
// angle up to a quarter turn only. Turning by quarters moves whole pixels when the pivot lies
// on a pixel corner, so the copy is made with its pivot at `pivot` (whole pixels) and drawn
// with it on the target pixel corner `x`, `y`.
struct QuarterImage {
  TurnedImage image;  // made for a target of its own, the pivot at (pivot, pivot)
  int pivot = 0;
  std::vector<TurnedImage::Row> columns;  // rows and columns with any coverage, from the box
};
void make_quarter_image(const TurnSource& src, double pivot_x, double pivot_y, double angle, QuarterImage& out);
// Draws it turned by a further `quarters` × 90 degrees (counterclockwise), faded and tinted.
void draw_quarter_image(const QuarterImage& q, int quarters, int x, int y, std::uint8_t alpha, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, const TurnTarget& dst);

}  // namespace wt
