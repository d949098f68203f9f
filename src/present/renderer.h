#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/types.h"
#include "present/image.h"
#include "present/window_mode.h"

namespace ac::present {

enum class Blend { Normal, Additive };

// A point in window pixels.
struct Px {
  float x = 0, y = 0;
};

// The window and its SDL renderer. Prefers GLES2, then OpenGL; without GL it takes the
// software renderer. Cairo art is premultiplied: the GL renderers draw it with a premultiplied
// blend mode, the software renderer gets un-premultiplied copies and ordinary blending.
// Everything is laid out in the 1850 x 900 reference frame and letterboxed into the window.
class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Opens the window (`hidden` for screenshots nobody needs to see); `software` skips the GL
  // renderers. False with a logged reason.
  bool open(int width, int height, bool vsync, bool hidden = false, bool software = false);
  void close();
  bool is_open() const { return renderer_ != nullptr; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* sdl() const { return renderer_; }
  const std::string& driver() const { return driver_; }
  bool premultiplied() const { return premultiplied_; }

  void toggle_fullscreen();
  // Recomputes the letterbox from the current output size (call after a resize).
  void update_viewport();

  // The letterboxed game area in window pixels and the reference-to-pixel factor.
  SDL_FRect viewport() const { return viewport_; }
  float scale() const { return scale_; }
  // Reference pixels (x right, y up, origin bottom-left) to window pixels (y down).
  Px to_px(Vec2 ref) const {
    return {viewport_.x + ref.x * scale_, viewport_.y + (900.f - ref.y) * scale_};
  }
  // Window pixels back to reference pixels; false when outside the game area.
  bool to_ref(float px, float py, Vec2& out) const;

  void begin_frame();
  void end_frame();

  // A texture made from art. Its blend mode fits the renderer (see above).
  SDL_Texture* make_texture(const Image& image);
  // A texture for straight-alpha pixels (rendered text).
  SDL_Texture* make_straight_texture(SDL_Surface* surface);

  // Draws a texture region onto an arbitrary parallelogram: corners top-left, top-right,
  // bottom-right, bottom-left in window pixels; uv in 0..1.
  void draw_quad(SDL_Texture* t, const Px corners[4], float u0, float v0, float u1, float v1, Color c,
                 Blend blend = Blend::Normal, bool straight_alpha = false);
  // An axis-aligned rectangle in window pixels.
  void draw_rect(SDL_Texture* t, SDL_FRect r, Color c, bool straight_alpha = false);
  void fill_rect(SDL_FRect r, Color c);

  // A straight-alpha texture (rendered text) as it is at a place in window pixels, `alpha` opaque.
  void copy(SDL_Texture* t, SDL_FRect dst, float alpha = 1);

  // A frame can be measured before it is drawn: from begin_fingerprint() to end_fingerprint()
  // every draw call above only adds what it would draw (which texture, where, colour, blend) to
  // a fingerprint and reaches no SDL. Equal fingerprints draw equal pictures, so the window
  // draws nothing when the picture on screen is already the one it would draw. Every drawing
  // call of this class must add itself while fingerprinting.
  void begin_fingerprint();
  uint64_t end_fingerprint();

  // Reads the frame drawn so far (call before end_frame) into an image.
  bool read_frame(Image& out);

  // Quads are gathered while they share a texture and a blend, and go to SDL as one geometry
  // call: effects draw hundreds of small quads a frame and each call costs the GL driver far
  // more than its vertices. Anything drawn past the batch (text, fills) flushes it first.
  void flush();
  int draw_calls() const { return draw_calls_; }
  // Waits until the driver has drawn everything queued (a one-pixel read).
  void finish();

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string driver_;
  bool premultiplied_ = false;
  bool fullscreen_ = false;
  WindowedPlace windowed_;
  SDL_BlendMode premul_blend_{};
  SDL_BlendMode premul_add_{};
  SDL_FRect viewport_{0, 0, 1850, 900};
  float scale_ = 1;
  int out_w_ = 0, out_h_ = 0;

  SDL_Texture* batch_texture_ = nullptr;
  SDL_BlendMode batch_blend_{};
  std::vector<SDL_Vertex> batch_vertices_;
  std::vector<int> batch_indices_;
  int draw_calls_ = 0;

  void name_texture(SDL_Texture* t);
  void mix(const void* data, size_t bytes);
  void mix_texture(SDL_Texture* t);
  bool fingerprinting_ = false;
  uint64_t fingerprint_ = 0;
  uint64_t textures_made_ = 0;
  bool finish_each_frame_ = false;
};

}  // namespace ac::present
