#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

class SoftCanvas;
class SoftTexture;

// The window and its SDL renderer. Prefers GLES2, then OpenGL; without GL it takes the
// software renderer. Cairo art is premultiplied: the GL renderers draw it with a premultiplied
// blend mode. Without GL the frame is composited on the CPU (SoftCanvas) from the same
// premultiplied pixels and handed to SDL's software renderer in one copy.
// Everything is laid out in the 1850 x 900 reference frame and letterboxed into the window.
class Renderer {
 public:
  Renderer();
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
  // The letterbox bars beside or above and below the game area in window pixels (whole pixels,
  // as the clip has them): none, or two.
  int bars(SDL_Rect out[2]) const;
  // Drawing is clipped to the game area. Art meant for the bars is drawn clipped to one bar
  // (`r`) instead, then the clip goes back to the game area (nullptr).
  void clip_to(const SDL_Rect* r);
  // Window pixels back to reference pixels; false when outside the game area.
  bool to_ref(float px, float py, Vec2& out) const;

  void begin_frame();
  void end_frame();

  // A texture made from art. Its blend mode fits the renderer (see above).
  SDL_Texture* make_texture(const Image& image);
  // The same, taking the pixels over where it can (without GL they are kept as they are).
  SDL_Texture* make_texture(Image&& image);
  // A texture for straight-alpha pixels (rendered text).
  SDL_Texture* make_straight_texture(SDL_Surface* surface);
  // Lets a texture of either kind go (whatever is batched is drawn first).
  void destroy_texture(SDL_Texture* t);

  // Draws a texture region onto an arbitrary parallelogram: corners top-left, top-right,
  // bottom-right, bottom-left in window pixels; uv in 0..1.
  // Without GL, straight_alpha is moot: every texture holds premultiplied pixels there.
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
  // Pixels held in textures (art, text and, without GL, the frame being composited), in bytes.
  size_t texture_bytes() const;
  size_t texture_count() const { return soft_ ? soft_textures_.size() : gl_bytes_.size(); }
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

  // Without GL: the frame being composited, the window-sized texture it goes out in (where the
  // window's surface cannot take it directly), and every texture's pixels (hung on an SDL
  // texture of one pixel that serves as its handle).
  SoftTexture* soft_texture(SDL_Texture* t) const;
  SDL_Texture* soft_handle(SoftTexture* t);
  void begin_soft_frame(int w, int h);
  std::unique_ptr<SoftCanvas> soft_;
  SDL_Texture* canvas_ = nullptr;
  int canvas_w_ = 0, canvas_h_ = 0;
  uint32_t* canvas_pixels_ = nullptr;  // the frame being composited, while it is
  int canvas_pitch_ = 0;
  bool canvas_direct_ = false;  // into the window's surface itself
  int frame_w_ = 0, frame_h_ = 0;
  std::unordered_set<SoftTexture*> soft_textures_;
  std::unordered_map<SDL_Texture*, size_t> gl_bytes_;  // with GL: each texture's size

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
