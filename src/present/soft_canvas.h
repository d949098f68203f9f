#pragma once
// The drawing of the software renderer: every quad of a frame is composited on the CPU with
// pixman (the rasteriser under Cairo, with SIMD paths for the common cases) into one picture
// that goes to the window in a single copy.
//
// SDL's own software renderer costs four times the frame budget on a fight: it stretches a
// scaled sprite through a temporary surface of the sprite's whole size (off-screen parts
// included) and rasterises every rotated quad per pixel through barycentric sums. Here a
// texture keeps the premultiplied pixels the art was drawn in (as the GL renderers do), a quad
// is one affine composite over its bounding rows, and a sprite drawn at its own size is a plain
// copy.
#include <cstdint>
#include <vector>

#include "platform/types.h"

typedef union pixman_image pixman_image_t;

namespace ac::present {

struct Px;
enum class Blend;

// A picture held for the canvas: premultiplied ARGB32, row-major.
class SoftTexture {
 public:
  SoftTexture(std::vector<uint32_t> pixels, int width, int height);
  ~SoftTexture();
  SoftTexture(const SoftTexture&) = delete;
  SoftTexture& operator=(const SoftTexture&) = delete;

  int width() const { return w_; }
  int height() const { return h_; }
  bool opaque() const { return opaque_; }
  pixman_image_t* image() const { return image_; }
  // A view of the texels [x0, x1) x [y0, y1) (an atlas region), shared; the whole picture when
  // the region is all of it.
  pixman_image_t* region(int x0, int y0, int x1, int y1);
  // The region [x0, x1) x [y0, y1) filtered to w x h pixels, once it has been asked for on two
  // frames running, and kept while it is asked for: upright opaque art (the arena's backdrop)
  // under a camera that pans and seldom zooms is then copied, not filtered, frame after frame.
  // Null otherwise (a zooming camera, the same art at many sizes): the caller filters it as
  // it draws.
  pixman_image_t* scaled(int x0, int y0, int x1, int y1, int w, int h, uint64_t frame);
  // The region [x0, x1) x [y0, y1) with every channel multiplied by (r, g, b) / 63, kept while
  // it is drawn: an effect's tint stays the same frame after frame, so a tinted quad is one plain
  // composite instead of two. Null when the copies drawn this frame already hold kTintedBytes.
  pixman_image_t* tinted(int x0, int y0, int x1, int y1, int r, int g, int b, uint64_t frame);
  static constexpr size_t kTintedBytes = size_t(4) << 20;
  size_t bytes() const;
  const uint32_t* texels() const { return pixels_.data(); }
  uint64_t number = 0;  // stands for the pixels in a frame's fingerprint

 private:
  std::vector<uint32_t> pixels_;
  int w_, h_;
  bool opaque_;
  pixman_image_t* image_ = nullptr;
  struct View {
    int x0, y0, x1, y1;
    pixman_image_t* image;
  };
  std::vector<View> views_;  // few per texture: the parts of a character, the effect pictures
  struct Scaled {
    int x0, y0, x1, y1, w, h;
    std::vector<uint32_t> pixels;
    pixman_image_t* image;  // null until asked for twice
    uint64_t used, asked;
  };
  std::vector<Scaled> scaled_;
  struct Tinted {
    int x0, y0, x1, y1, r, g, b;
    std::vector<uint32_t> pixels;
    pixman_image_t* image;
    uint64_t used;
  };
  std::vector<Tinted> tinted_;
};

class SoftCanvas {
 public:
  SoftCanvas() = default;
  ~SoftCanvas();
  SoftCanvas(const SoftCanvas&) = delete;
  SoftCanvas& operator=(const SoftCanvas&) = delete;

  // Draws into `pixels` (w x h, `pitch` bytes a row, 32-bit xRGB) until the next begin.
  void begin(uint32_t* pixels, int w, int h, int pitch);
  // Nothing is drawn outside the clip (window pixels).
  void set_clip(int x, int y, int w, int h);

  // The texture region (uv 0..1) onto the parallelogram of corners top-left, top-right,
  // bottom-right, bottom-left, multiplied by `c` (straight alpha).
  void quad(SoftTexture& t, const Px corners[4], float u0, float v0, float u1, float v1, Color c, Blend blend);
  // A rectangle of flat colour, blended.
  void fill(float x, float y, float w, float h, Color c);
  // A rectangle of flat colour, replacing what is there.
  void clear(int x, int y, int w, int h, Color c);

  // Off: every quad goes through pixman, none through the canvas's own loop (which draws the
  // same bits; a test compares the two).
  void set_own_paths(bool on) { own_paths_ = on; }

  int composites() const { return composites_; }
  void reset_count() { composites_ = 0; }

 private:
  pixman_image_t* dst_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int stride_px_ = 0;
  int w_ = 0, h_ = 0;
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_ = 0, clip_y1_ = 0;
  int composites_ = 0;
  uint64_t frame_ = 0;
  bool own_paths_ = true;
};

}  // namespace ac::present
