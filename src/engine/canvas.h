#pragma once
#include <cstdint>
#include <string_view>

namespace wt {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255;
  friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color white{255, 255, 255};
inline constexpr Color black{0, 0, 0};

// The four faces of the game: titles, running text, large figures, the letters of tiles and keys.
enum class Font { heading, body, value, letter };
enum class Align { left, center, right };
enum class VAlign { top, middle, bottom };
enum class TextEffect { none, outline, shadow };

// Nominal line height of each font at scale 1, in logical units; both canvases use these.
constexpr double font_size(Font f) {
  switch (f) {
    case Font::heading: return 88;
    case Font::body: return 56;
    case Font::value: return 72;
    case Font::letter: return 84;
  }
  return 56;
}

struct TextStyle {
  Font font = Font::body;
  Align align = Align::center;
  VAlign valign = VAlign::middle;
  double scale = 1;
  double xscale = 1;  // extra horizontal factor on top of scale (a letter flipping over)
  double angle = 0;   // degrees, counterclockwise
  Color color = white;
  double alpha = 1;
  TextEffect effect = TextEffect::none;
  Color effect_color = black;
  double effect_size = 4;  // outline thickness or shadow offset, logical units
};

// What on_draw draws with. All positions and sizes are logical units (1440 across).
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A sprite frame with its origin at (x, y), scaled, rotated about the origin, tinted.
  virtual void sprite(std::string_view name, int frame, double x, double y, double xscale = 1, double yscale = 1,
                      double angle = 0, double alpha = 1, Color tint = white) = 0;
  // A sprite frame stretched to fill the box with top-left (x, y) and size w × h.
  virtual void sprite_stretched(std::string_view name, int frame, double x, double y, double w, double h,
                                double alpha = 1) = 0;
  virtual void text(std::string_view text, double x, double y, const TextStyle& style) = 0;
  virtual double text_width(std::string_view text, Font font, double scale = 1) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline = false) = 0;
  virtual void circle(double x, double y, double radius, Color color, double alpha, bool outline = false) = 0;
  virtual void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) = 0;
  // The sprite will be drawn turned (a wheel's face): a canvas may make its image ready for
  // turning when it is first made, so the first turned frame does not stall.
  virtual void prepare_turning(std::string_view /*name*/) {}
  // The sprite will be drawn soon, though not in this frame (the next screen's art), as
  // sprite() and sprite_stretched() would draw it: a canvas may make its image in idle time,
  // so the frame that first draws it does not stall. Cheap to repeat every frame.
  virtual void prepare_sprite(std::string_view /*name*/, int /*frame*/, double /*xscale*/ = 1, double /*yscale*/ = 1) {}
  virtual void prepare_sprite_stretched(std::string_view /*name*/, int /*frame*/, double /*w*/, double /*h*/) {}
  // The sprite will be drawn as soon as a tap lets it (what a start screen covers): besides
  // being made ahead, its image may be read into memory in idle time, so that frame does not
  // stall reading it back on a later start either.
  virtual void hold_sprite(std::string_view name, int frame, double xscale = 1, double yscale = 1) {
    prepare_sprite(name, frame, xscale, yscale);
  }
  virtual void hold_sprite_stretched(std::string_view name, int frame, double w, double h) {
    prepare_sprite_stretched(name, frame, w, h);
  }
  // Whether art named ahead is made here in idle time between frames, and whether some of it
  // is still to be made: a screen may wait for it rather than have its first frame make it.
  virtual bool makes_art_ahead() const { return false; }
  virtual bool art_ahead_waiting() const { return false; }
  // Once a frame, before its draws, as the popups and dialogs open declare it: whether one
  // covers the whole screen (nothing under it is drawn), and whether any is open at all (its
  // card may hide part of what lies below). A canvas may skip drawing what a card hides.
  virtual void set_covers(bool /*screen_covered*/, bool /*popup_open*/) {}
};

// A canvas that draws nothing and names every sprite drawn on it to the canvas underneath as
// one to prepare (or, with `hold`, to hold in memory): a screen's own drawing code, run on it,
// names that screen's art ahead.
class PreparingCanvas final : public Canvas {
 public:
  explicit PreparingCanvas(Canvas& under, bool hold = false) : under_(under), hold_(hold) {}
  void sprite(std::string_view name, int frame, double, double, double xscale, double yscale, double, double,
              Color) override {
    if (hold_) under_.hold_sprite(name, frame, xscale, yscale);
    else under_.prepare_sprite(name, frame, xscale, yscale);
  }
  void sprite_stretched(std::string_view name, int frame, double, double, double w, double h, double) override {
    if (hold_) under_.hold_sprite_stretched(name, frame, w, h);
    else under_.prepare_sprite_stretched(name, frame, w, h);
  }
  void text(std::string_view, double, double, const TextStyle&) override {}
  double text_width(std::string_view text, Font font, double scale) override {
    return under_.text_width(text, font, scale);
  }
  void rect(double, double, double, double, Color, double, bool) override {}
  void circle(double, double, double, Color, double, bool) override {}
  void line(double, double, double, double, double, Color, double) override {}

 private:
  Canvas& under_;
  bool hold_;
};

}  // namespace wt
