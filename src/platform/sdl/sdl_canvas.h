#pragma once
// Drawing on an SDL renderer. Logical units (1440 across) are mapped to pixels here, and every
// image is rasterised at the pixel size it is drawn at: no renderer-wide scale, which makes
// rotation many times slower in the software renderer. The canvas owns the mapping, the
// frame's clear and the choice of how each draw is made; its parts own the rest: the art as
// pixels (ArtSource), the rasters in memory (RasterStore), the faces (FontFaces), the window
// surface our blitters draw into (WindowSurface), the turned copies (TurnedCopies) and the
// software renderer's reuse of earlier frames (FrameReuse).
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/canvas.h"
#include "platform/platform.h"
#include "engine/shipped_data.h"
#include "engine/sprites.h"
#include "platform/sdl/art_source.h"
#include "platform/sdl/font_faces.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/frame_reuse.h"
#include "platform/sdl/raster_store.h"
#include "platform/sdl/turned_copies.h"
#include "platform/sdl/window_surface.h"
#include "platform/sdl/svg_bands.h"
#include "platform/sdl/turning_blit.h"

namespace wt {

class RasterCache;

// Blends `h` rows of `w` 32-bit pixels (8 bits a channel) towards a colour: each channel
// becomes channel × keep / 255 plus that channel of `add` (the colour premultiplied by its
// alpha), with SDL's own rounding.
void blend_rows(std::uint8_t* first, int pitch, int w, int h, std::uint32_t add, std::uint8_t keep);

class SdlCanvas final : public Canvas, private FrameReuse::Host {
 public:
  using LogFn = std::function<void(std::string_view)>;
  SdlCanvas(SDL_Renderer* renderer, const ShippedData& shipped, FontFiles fonts, LogFn log);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Sets the mapping for the frame: the logical space is fitted into the output and centred.
  // `logical_left` is the logical x at the left edge of that space.
  void begin_frame(int output_w, int output_h, double logical_w, double logical_h, Color clear,
                   double logical_left = 0);
  // Completes the frame's drawing (the clear, if nothing covered the screen); call before
  // reading the frame back or presenting it.
  void finish_frame();
  void end_frame();
  // Frees, after the next frame has been drawn, every texture that frame did not use.
  // With `new_screen`, the largest images (a screen's backgrounds) go at once, and the saved
  // lower layers with them.
  void release_unused(bool new_screen = false);
  // Frees every image and text texture now (the OS warns of low memory); they are made again
  // when next drawn.
  void release_all();
  // The renderer lost every texture (a render device or targets reset): all are dropped, and
  // each is made again from its raster when next drawn. Returns how many were dropped.
  std::size_t drop_textures();

  SDL_Renderer* renderer() const { return renderer_; }
  double pixels_per_unit() const { return ppu_; }
  double offset_x() const { return ox_; }
  double offset_y() const { return oy_; }
  // Pixel position of a logical point, and back.
  double to_px_x(double x) const { return ox_ + x * ppu_; }
  double to_px_y(double y) const { return oy_ + y * ppu_; }
  double to_logical_x(double px) const { return ppu_ > 0 ? (px - ox_) / ppu_ : 0; }
  double to_logical_y(double py) const { return ppu_ > 0 ? (py - oy_) / ppu_ : 0; }

  // Keeps rasterised art in `dir` between runs (empty: no disk cache).
  void set_raster_cache(const std::filesystem::path& dir) { art_.set_raster_cache(dir); }
  const RasterCache* raster_cache() const { return art_.raster_cache(); }
  // Writes rasterised art to the disk cache for about `budget_ms`; false when none waits.
  bool write_raster_cache(double budget_ms) { return art_.write_raster_cache(budget_ms); }
  void flush_raster_cache() { art_.flush_raster_cache(); }
  // Makes art named ahead (prepare_sprite) into the disk cache for about `budget_ms`, then
  // reads the art to hold (hold_sprite) into memory; false when none waits. Without a disk
  // cache nothing is made ahead.
  bool make_art_ahead(double budget_ms);

  std::size_t sprite_textures() const;
  std::size_t text_textures() const;
  std::uint64_t rasterised() const { return art_.rasterised(); }  // SVG rasterisations so far
  // Textures created so far: on a GPU renderer each is an upload, which steady frames should not need.
  std::uint64_t textures_made() const { return textures_made_; }
  // Pixels of art rasterised within frames so far (made ahead or read back not counted).
  std::uint64_t rasterised_pixels() const { return art_.rasterised_pixels(); }
  // Pixels of art read back from the disk cache so far, within frames or ahead of them.
  std::uint64_t read_back_pixels() const { return art_.read_back_pixels(); }
  bool fonts_ok() const { return faces_.files().complete(); }
  const FontFiles& fonts() const { return faces_.files(); }

  // Canvas.
  void sprite(std::string_view name, int frame, double x, double y, double xscale, double yscale, double angle,
              double alpha, Color tint) override;
  void sprite_stretched(std::string_view name, int frame, double x, double y, double w, double h,
                        double alpha) override;
  void text(std::string_view text, double x, double y, const TextStyle& style) override;
  double text_width(std::string_view text, Font font, double scale) override;
  void rect(double x1, double y1, double x2, double y2, Color color, double alpha, bool outline) override;
  void circle(double x, double y, double radius, Color color, double alpha, bool outline) override;
  void line(double x1, double y1, double x2, double y2, double width, Color color, double alpha) override;
  void prepare_turning(std::string_view name) override;
  void prepare_sprite(std::string_view name, int frame, double xscale, double yscale) override;
  void prepare_sprite_stretched(std::string_view name, int frame, double w, double h) override;
  void hold_sprite(std::string_view name, int frame, double xscale, double yscale) override;
  void hold_sprite_stretched(std::string_view name, int frame, double w, double h) override;
  // Art is made ahead in the pauses of paced frames; unpaced frames have none to speak of.
  void set_idle_pauses(bool on) {
    idle_pauses_ = on;
    turned_.set_stills_between_frames(on);
  }
  // The pause the frame just drawn leaves before the next one is due.
  void set_last_pause(double ms) { turned_.set_last_pause(ms); }
  bool makes_art_ahead() const override { return art_.caching() && idle_pauses_; }
  bool art_ahead_waiting() const override { return art_.art_ahead_waiting() || !held_.empty(); }
  void set_covers(bool screen_covered, bool popup_open) override {
    reuse_.set_popup_open(popup_open && !screen_covered);
  }

  // Filtering of images made from now on: smooth (linear) or nearest. Smooth turning costs
  // more in the software renderer; see bench_render.
  void set_smooth(bool smooth) { smooth_ = smooth; }
  // Large translucent rectangles blended by our own loop into the window surface (software
  // renderer only); off, the renderer blends them. Both give the same pixels.
  void set_direct_fill(bool on) { direct_fill_ = on; }
  // Steady translucent images blitted run-length encoded into the window surface (software
  // renderer only); off, the renderer blends their textures. SDL's two blenders round
  // differently: pixels may differ by one or two steps of a channel.
  void set_direct_blit(bool on) { direct_blit_ = on; }
  // Large turned images (and turned texts) turned by our own blitter straight into the
  // window surface (software renderer only); off, the renderer turns them.
  void set_direct_turn(bool on) { direct_turn_ = on; }
  bool smooth() const { return smooth_; }
  // The unchanged lower layers of a frame (the same draws as in the frames before, from the
  // first one on) restored from a saved picture instead of drawn again (software renderer
  // only). Off, every draw is drawn; both give the same pixels.
  void set_layer_cache(bool on) { reuse_.set_enabled(on); }
  // How many frames the saved picture has been used in.
  std::uint64_t layer_restores() const { return reuse_.restores(); }
  // Frames drawn only where they changed from the last (off: none; the same pixels).
  void set_changes_only(bool on) { reuse_.set_changes_only(on); }
  std::uint64_t changed_only_frames() const { return reuse_.changed_only_frames(); }
  // The window surface may no longer show the last frame: the next is drawn whole.
  void forget_last_frame() { reuse_.forget_last_frame(); }
  // How many frames left what lay under a large opaque inside (a panel's card) undrawn.
  std::uint64_t occluded_frames() const { return reuse_.occluded_frames(); }
  // Bytes held for turning: the turned copies of small images and texts, the turning sources
  // of the images drawn turned, and the still copies of those standing.
  std::size_t turning_bytes() const;
  // About how many bytes each image (or text) holds, largest first, `n` of them: for finding
  // where memory goes.
  std::vector<std::pair<std::string, std::size_t>> largest_holders(std::size_t n) const;
  // About how many bytes the rasters in memory hold, their copies included.
  std::size_t raster_bytes() const { return rasters_.bytes(); }

  // A filled rectangle with rounded corners (dialogs drawn by the platform itself).
  void rounded_rect(double x1, double y1, double x2, double y2, double radius, Color color, double alpha);

 private:
  using Turned = RasterStore::Turned;
  using Raster = RasterStore::Raster;
  using Sized = RasterStore::Sized;
  // `blit_whole`: a sprite, which may be blitted directly when drawn at its own size.
  // `for_turning`: only the turning source is kept (software renderer), no other copy.
  Raster make_raster(SDL_Surface* surface, int size, bool blit_whole = false, bool for_turning = false);
  SDL_Texture* make_texture(SDL_Surface* surface);  // counted in textures_made
  void set_up_texture(SDL_Texture* t) const;
  SDL_Texture* texture_of(const Raster& r);  // made from the runs when first needed

  const SpriteInfo* shape_info(std::string_view name) const;
  // The sprite's entry (built-in shape or manifest), with `frame` wrapped into its frames;
  // nullptr, logged once, when there is none.
  const SpriteInfo* lookup(std::string_view name, int& frame);
  const Raster* sprite_raster(std::string_view name, int frame, const SpriteInfo& info, double px_per_unit);
  // The raster sprite_stretched draws (out of its aspect, a stretched one).
  const Raster* stretched_sprite_raster(std::string_view name, int frame, const SpriteInfo& info, double w, double h);
  // A raster of exactly w_px x h_px for an image stretched out of its aspect.
  const Raster* stretched_raster(std::string_view name, int frame, const SpriteInfo& info, int w_px, int h_px);
  // `filter`: for a turn, as TurnedCopies::choose_filter chose when it was asked for.
  void draw_raster(const Raster& r, const SpriteInfo& info, double x, double y, double sx, double sy, double angle,
                   double alpha, Color tint, int filter = -1);
  const Raster* text_raster(std::string_view text, Font f, int px, int outline, Align align);
  void geometry(const std::vector<SDL_Vertex>& v);
  void clear_if_pending();
  bool clip_is_area() const;  // the clip is the game's area alone
  // Our own blending of a large translucent rectangle, or blit of a run-length image, when on.
  bool fill_direct(const SDL_FRect& f, Color c, std::uint8_t alpha);
  bool blit_runs(const Raster& r, float x, float y);
  void log_once(const std::string& line);
  void draw_rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline);
  void draw_text(std::string_view str, double x, double y, const TextStyle& st, const Raster* fill,
                 const Raster* outlined, int fill_filter, int outline_filter);
  FrameReuse::Box pixel_box(double x0, double y0, double x1, double y1) const;
  FrameReuse::Box sprite_box(const SpriteInfo& info, double x, double y, double xscale, double yscale,
                             double angle) const;
  // FrameReuse::Host.
  SDL_Surface* reuse_surface() override;
  bool flush() override;
  void set_clip(const SDL_Rect* r) override;
  void fill_clear(const SDL_Rect* rects, int n) override;  // with the clear colour, whatever the clip
  bool take_pending_clear() override;

  SDL_Renderer* renderer_;
  const ShippedData& shipped_;
  SpriteManifest manifest_;
  LogFn log_;
  RasterStore rasters_;
  WindowSurface surface_;
  TurnedCopies turned_;
  ArtSource art_;
  FontFaces faces_;
  std::unordered_set<std::string> turning_;  // sprites announced as turning
  // Art to hold in memory ahead (hold_sprite): what sprite() takes (scales) or
  // sprite_stretched() (a size), waiting in order, and every one named so far.
  struct HeldArt {
    std::string name;
    int frame = 0;
    double a = 1, b = 1;
    bool stretched = false;
  };
  std::deque<HeldArt> held_;
  std::set<std::tuple<std::string, int, double, double, bool>> held_named_;
  std::map<std::string, bool, std::less<>> logged_;
  std::string key_;
  std::array<SpriteInfo, 4> shapes_;
  double ppu_ = 1, ox_ = 0, oy_ = 0;
  int out_w_ = 0, out_h_ = 0;
  SDL_Rect area_{};         // the game's area in pixels
  bool area_clip_ = false;  // it leaves bars: draws are clipped to it
  std::uint64_t frame_ = 0, textures_made_ = 0;
  bool idle_pauses_ = false, software_ = false, smooth_ = false, direct_fill_ = true, direct_blit_ = true,
       direct_turn_ = true;
  Color clear_{};
  bool clear_pending_ = false;

  std::uint64_t frame_digest_ = 0;
  FrameReuse reuse_{*this};
};

}  // namespace wt
