#include "present/renderer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/log.h"
#include "platform/widgets.h"
#include "present/soft_canvas.h"
#include "present/window_mode.h"

namespace ac::present {

Renderer::Renderer() = default;
Renderer::~Renderer() { close(); }

namespace {
// Whether GL here could only be Mesa's CPU rasteriser (llvmpipe): a Linux desktop without a DRI
// device has no GPU for Mesa to drive. There the game's own compositor draws a fight in a fraction
// of llvmpipe's time and without its 90 MB (LLVM's code, the driver's buffers). SDL_RENDER_DRIVER,
// when set, still decides.
bool gl_would_run_on_the_cpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (SDL_getenv("SDL_RENDER_DRIVER")) return false;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.starts_with("card") || n.starts_with("renderD")) return false;
  }
  return true;
#else
  return false;
#endif
}
}  // namespace

bool Renderer::open(int width, int height, bool vsync, bool hidden, bool software) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow("Aura Clash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    log().error("window: cannot create the window: {}", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A software-drawn frame reaches the window through the video driver's own framebuffer.
  // Left to itself SDL uploads it every frame into a GL texture instead (3 ms a frame at
  // 1850x900 on Mesa's llvmpipe, and the GL driver's 80 MB). Wayland has no framebuffer of its
  // own and keeps SDL's way.
  const std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (video == "x11" || video == "offscreen" || video == "dummy" || video == "windows")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  const bool cpu_gl = !software && gl_would_run_on_the_cpu();
  // Everything is drawn back to front: the GL framebuffer needs no depth or stencil buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  if (cpu_gl) log().info("window: no GPU device (/dev/dri); drawing with the game's own compositor");
  for (const char* drv : {"opengles2", "opengl"}) {
    if (software || cpu_gl) break;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, drv);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (renderer_) break;
  }
  if (!renderer_) {
    if (!software && !cpu_gl) log().warn("window: no GL renderer ({}); drawing in software", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // (the next window chooses afresh)
  }
  if (!renderer_) {
    log().error("window: no renderer works: {}", SDL_GetError());
    close();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  driver_ = info.name ? info.name : "?";
  premultiplied_ = driver_ != "software";
  premul_blend_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  premul_add_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // With SDL's offscreen video driver nothing ever waits for a frame to be drawn, and the GL
  // driver keeps every queued frame's memory (about 1 MB a frame, without end): each frame is
  // waited for there. A real window's present waits by itself.
  finish_each_frame_ = video == "offscreen" && premultiplied_;
  if (!premultiplied_) soft_ = std::make_unique<SoftCanvas>();
  update_viewport();
  // The size drawn to, in pixels: a browser's canvas or a high-density screen is not the size
  // asked for.
  log().info("window: {}x{} with the {} renderer", out_w_, out_h_, driver_);
  return true;
}

void Renderer::close() {
  batch_vertices_.clear();
  batch_indices_.clear();
  batch_texture_ = nullptr;
  // (Destroying the renderer lets every SDL texture go; the pixels hung on them go here.)
  for (SoftTexture* t : soft_textures_) delete t;
  soft_textures_.clear();
  gl_bytes_.clear();
  soft_.reset();
  canvas_ = nullptr;
  canvas_w_ = canvas_h_ = 0;
  canvas_pixels_ = nullptr;
  canvas_direct_ = false;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void Renderer::toggle_fullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  set_window_fullscreen(window_, fullscreen_, windowed_);
  update_viewport();
}

void Renderer::update_viewport() {
  if (!renderer_) return;
  SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_);
  float w = float(std::max(out_w_, 1)), h = float(std::max(out_h_, 1));
  scale_ = std::min(w / kReferenceWidth, h / kReferenceHeight);
  float vw = kReferenceWidth * scale_, vh = kReferenceHeight * scale_;
  viewport_ = {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

bool Renderer::to_ref(float px, float py, Vec2& out) const {
  out = {(px - viewport_.x) / scale_, kReferenceHeight - (py - viewport_.y) / scale_};
  return out.x >= 0 && out.x <= kReferenceWidth && out.y >= 0 && out.y <= kReferenceHeight;
}

void Renderer::begin_frame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != out_w_ || h != out_h_) update_viewport();
  draw_calls_ = 0;
  if (soft_) {
    begin_soft_frame(w, h);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The game area starts dark blue so an empty screen is visibly the game's; the letterbox
  // bars, if any, are black.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 14, 18, 34, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  float right = viewport_.x + viewport_.w, bottom = viewport_.y + viewport_.h;
  if (viewport_.x >= 0.5f) {
    SDL_FRect l{0, 0, viewport_.x, float(h)}, r{right, 0, float(w) - right, float(h)};
    SDL_RenderFillRectF(renderer_, &l);
    SDL_RenderFillRectF(renderer_, &r);
  }
  if (viewport_.y >= 0.5f) {
    SDL_FRect t{0, 0, float(w), viewport_.y}, b{0, bottom, float(w), float(h) - bottom};
    SDL_RenderFillRectF(renderer_, &t);
    SDL_RenderFillRectF(renderer_, &b);
  }
  SDL_Rect clip{int(viewport_.x), int(viewport_.y), int(viewport_.w + 0.5f), int(viewport_.h + 0.5f)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::begin_soft_frame(int w, int h) {
  // The frame is composited straight into the window's own surface when its pixels are laid out
  // as the compositor's (32-bit xRGB, as on X11 and offscreen): no copy at all. Otherwise into a
  // texture that goes to the window in one copy.
  if (!canvas_pixels_) {
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (ws && ws->w == w && ws->h == h && ws->format->BytesPerPixel == 4 && ws->format->Rmask == 0xff0000u &&
        ws->format->Gmask == 0xff00u && ws->format->Bmask == 0xffu && !SDL_MUSTLOCK(ws)) {
      if (canvas_) SDL_DestroyTexture(canvas_);
      canvas_ = nullptr;
      canvas_w_ = canvas_h_ = 0;
      canvas_direct_ = true;
      canvas_pixels_ = static_cast<uint32_t*>(ws->pixels);
      canvas_pitch_ = ws->pitch;
    } else {
      canvas_direct_ = false;
    }
  }
  frame_w_ = w;
  frame_h_ = h;
  if (!canvas_direct_ && (!canvas_ || canvas_w_ != w || canvas_h_ != h)) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_pixels_ = nullptr;
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvas_w_ = w;
    canvas_h_ = h;
  }
  if (!canvas_pixels_) {  // (still locked when a frame was begun twice)
    void* pixels = nullptr;
    canvas_direct_ = false;
    if (!canvas_ || SDL_LockTexture(canvas_, nullptr, &pixels, &canvas_pitch_) != 0) {
      log().error("window: cannot draw the frame: {}", SDL_GetError());
      return;
    }
    canvas_pixels_ = static_cast<uint32_t*>(pixels);
  }
  soft_->begin(canvas_pixels_, w, h, canvas_pitch_);
  soft_->reset_count();
  // As on GL: the game area dark blue, the letterbox bars black, nothing drawn outside the game.
  SDL_Rect clip{int(viewport_.x), int(viewport_.y), int(viewport_.w + 0.5f), int(viewport_.h + 0.5f)};
  const Color bar{0, 0, 0, 1};
  soft_->clear(0, 0, w, clip.y, bar);
  soft_->clear(0, clip.y + clip.h, w, h - clip.y - clip.h, bar);
  soft_->clear(0, clip.y, clip.x, clip.h, bar);
  soft_->clear(clip.x + clip.w, clip.y, w - clip.x - clip.w, clip.h, bar);
  soft_->clear(clip.x, clip.y, clip.w, clip.h, {14 / 255.f, 18 / 255.f, 34 / 255.f, 1});
  soft_->set_clip(clip.x, clip.y, clip.w, clip.h);
}

void Renderer::finish() {
  if (soft_) return;  // drawn as it was asked for
  flush();
  uint32_t px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
}

void Renderer::end_frame() {
  if (soft_) {
    draw_calls_ = soft_->composites();
    if (!canvas_pixels_) return;
    canvas_pixels_ = nullptr;
    if (!canvas_direct_) {
      SDL_UnlockTexture(canvas_);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);  // the same size: one copy
    }
    SDL_RenderPresent(renderer_);  // (the window's surface to the screen)
    return;
  }
  flush();
  if (finish_each_frame_) finish();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

void Renderer::flush() {
  if (soft_ || batch_indices_.empty()) return;
  SDL_BlendMode keep = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(batch_texture_, &keep);
  if (keep != batch_blend_) SDL_SetTextureBlendMode(batch_texture_, batch_blend_);
  SDL_RenderGeometry(renderer_, batch_texture_, batch_vertices_.data(), int(batch_vertices_.size()),
                     batch_indices_.data(), int(batch_indices_.size()));
  // The queued call keeps the blend it was given; the texture goes back to its usual one.
  if (keep != batch_blend_) SDL_SetTextureBlendMode(batch_texture_, keep);
  ++draw_calls_;
  batch_vertices_.clear();
  batch_indices_.clear();
  batch_texture_ = nullptr;
}

SoftTexture* Renderer::soft_texture(SDL_Texture* t) const {
  return t && soft_ ? static_cast<SoftTexture*>(SDL_GetTextureUserData(t)) : nullptr;
}

// The handle of a texture without GL: an SDL texture of one pixel, its pixels hung on it.
SDL_Texture* Renderer::soft_handle(SoftTexture* t) {
  SDL_Texture* h = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!h) {
    log().warn("window: texture {}x{} failed: {}", t->width(), t->height(), SDL_GetError());
    delete t;
    return nullptr;
  }
  t->number = ++textures_made_;
  SDL_SetTextureUserData(h, t);
  soft_textures_.insert(t);
  return h;
}

void Renderer::destroy_texture(SDL_Texture* t) {
  if (!t || !renderer_) return;
  if (t == batch_texture_) flush();
  if (SoftTexture* st = soft_texture(t)) {
    soft_textures_.erase(st);
    delete st;
  }
  gl_bytes_.erase(t);
  SDL_DestroyTexture(t);
}

SDL_Texture* Renderer::make_texture(Image&& image) {
  if (soft_ && !image.empty() && renderer_) {
    const int w = image.width, h = image.height;
    return soft_handle(new SoftTexture(std::move(image.pixels), w, h));
  }
  return make_texture(static_cast<const Image&>(image));
}

SDL_Texture* Renderer::make_texture(const Image& image) {
  if (image.empty() || !renderer_) return nullptr;
  if (soft_) return soft_handle(new SoftTexture(image.pixels, image.width, image.height));
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) {
    log().warn("window: texture {}x{} failed: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  // Opaque art (backgrounds) is copied without blending: a software rasteriser saves reading
  // back every pixel under it.
  bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
  if (opaque) {
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  } else {
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, premul_blend_);
  }
  name_texture(t);
  gl_bytes_[t] = size_t(image.width) * size_t(image.height) * 4;
  return t;
}

SDL_Texture* Renderer::make_straight_texture(SDL_Surface* surface) {
  if (!surface || !renderer_) return nullptr;
  if (soft_) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    std::vector<uint32_t> px(size_t(argb->w) * size_t(argb->h));
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        uint32_t p = row[x], a = p >> 24;
        auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
        px[size_t(y) * size_t(argb->w) + size_t(x)] =
            (a << 24) | (pre(p >> 16 & 255) << 16) | (pre(p >> 8 & 255) << 8) | pre(p & 255);
      }
    }
    auto* t = new SoftTexture(std::move(px), argb->w, argb->h);
    SDL_FreeSurface(argb);
    return soft_handle(t);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  name_texture(t);
  if (t) gl_bytes_[t] = size_t(surface->w) * size_t(surface->h) * 4;
  return t;
}

size_t Renderer::texture_bytes() const {
  size_t n = size_t(canvas_w_) * size_t(canvas_h_) * 4;
  for (const SoftTexture* t : soft_textures_) n += t->bytes();
  for (const auto& [t, bytes] : gl_bytes_) n += bytes;
  return n;
}

void Renderer::name_texture(SDL_Texture* t) {
  // A texture's number stands for its pixels in a fingerprint: a new texture at the address of
  // a freed one gets a new number.
  if (t) SDL_SetTextureUserData(t, reinterpret_cast<void*>(uintptr_t(++textures_made_)));
}

void Renderer::mix(const void* data, size_t bytes) {
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) fingerprint_ = (fingerprint_ ^ b[i]) * 0x100000001b3ull;  // FNV-1a
}

void Renderer::mix_texture(SDL_Texture* t) {
  const SoftTexture* st = soft_texture(t);
  auto number = st ? uintptr_t(st->number) : uintptr_t(SDL_GetTextureUserData(t));
  mix(&number, sizeof number);
}

void Renderer::begin_fingerprint() {
  fingerprinting_ = true;
  fingerprint_ = 0xcbf29ce484222325ull;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float frame[] = {float(w), float(h), viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  mix(frame, sizeof frame);
}

uint64_t Renderer::end_fingerprint() {
  fingerprinting_ = false;
  return fingerprint_;
}

void Renderer::copy(SDL_Texture* t, SDL_FRect dst, float alpha) {
  if (!t) return;
  auto a8 = Uint8(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f);
  if (fingerprinting_) {
    const char kind = 'c';
    mix(&kind, 1);
    mix_texture(t);
    mix(&dst, sizeof dst);
    mix(&a8, 1);
    return;
  }
  if (soft_) {
    Px q[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    if (SoftTexture* st = soft_texture(t); st && canvas_pixels_) soft_->quad(*st, q, 0, 0, 1, 1, {1, 1, 1, alpha}, Blend::Normal);
    return;
  }
  flush();
  SDL_SetTextureAlphaMod(t, a8);
  SDL_RenderCopyF(renderer_, t, nullptr, &dst);
}

void Renderer::draw_quad(SDL_Texture* t, const Px corners[4], float u0, float v0, float u1, float v1, Color c,
                         Blend blend, bool straight_alpha) {
  if (!t) return;
  if (fingerprinting_) {
    const char kind = 'q';
    mix(&kind, 1);
    mix_texture(t);
    const float f[] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y, corners[2].x, corners[2].y,
                       corners[3].x, corners[3].y, u0, v0, u1, v1, c.r, c.g, c.b, c.a,
                       float(blend == Blend::Additive), float(straight_alpha)};
    mix(f, sizeof f);
    return;
  }
  if (soft_) {
    if (SoftTexture* st = soft_texture(t); st && canvas_pixels_) soft_->quad(*st, corners, u0, v0, u1, v1, c, blend);
    return;
  }
  bool premul = premultiplied_ && !straight_alpha;
  float a = std::clamp(c.a, 0.f, 1.f);
  float k = premul ? a : 1.f;  // premultiplied art needs its colour scaled by the fade too
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_Color col{to8(c.r * k), to8(c.g * k), to8(c.b * k), to8(a)};
  SDL_BlendMode mode = blend == Blend::Additive ? (premul ? premul_add_ : SDL_BLENDMODE_ADD)
                                                : (premul ? premul_blend_ : SDL_BLENDMODE_BLEND);
  if (blend == Blend::Normal && a >= 1.f) {
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &own);
    if (own == SDL_BLENDMODE_NONE) mode = SDL_BLENDMODE_NONE;  // opaque art at full strength
  }
  if (t != batch_texture_ || mode != batch_blend_ || batch_vertices_.size() > 4000) flush();
  batch_texture_ = t;
  batch_blend_ = mode;
  int base = int(batch_vertices_.size());
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) batch_vertices_.push_back(SDL_Vertex{{corners[i].x, corners[i].y}, col, {us[i], vs[i]}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch_indices_.push_back(base + i);
}

void Renderer::draw_rect(SDL_Texture* t, SDL_FRect r, Color c, bool straight_alpha) {
  Px q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  draw_quad(t, q, 0, 0, 1, 1, c, Blend::Normal, straight_alpha);
}

namespace {
SDL_Rect clip_of(const SDL_FRect& vp) {
  return {int(vp.x), int(vp.y), int(vp.w + 0.5f), int(vp.h + 0.5f)};
}
}  // namespace

int Renderer::bars(SDL_Rect out[2]) const {
  const SDL_Rect g = clip_of(viewport_);
  const int w = out_w_, h = out_h_;
  if (g.x > 0) {
    out[0] = {0, 0, g.x, h};
    out[1] = {g.x + g.w, 0, std::max(0, w - g.x - g.w), h};
    return 2;
  }
  if (g.y > 0) {
    out[0] = {0, 0, w, g.y};
    out[1] = {0, g.y + g.h, w, std::max(0, h - g.y - g.h)};
    return 2;
  }
  return 0;
}

void Renderer::clip_to(const SDL_Rect* r) {
  const SDL_Rect c = r ? *r : clip_of(viewport_);
  if (fingerprinting_) {
    const char kind = 'c';
    mix(&kind, 1);
    const int v[] = {c.x, c.y, c.w, c.h};
    mix(v, sizeof v);
    return;
  }
  flush();
  if (soft_) {
    if (canvas_pixels_) soft_->set_clip(c.x, c.y, c.w, c.h);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &c);
}

void Renderer::fill_rect(SDL_FRect r, Color c) {
  if (fingerprinting_) {
    const char kind = 'f';
    mix(&kind, 1);
    const float f[] = {r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a};
    mix(f, sizeof f);
    return;
  }
  if (soft_) {
    if (canvas_pixels_) soft_->fill(r.x, r.y, r.w, r.h, c);
    return;
  }
  flush();
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
  SDL_RenderFillRectF(renderer_, &r);
}

bool Renderer::read_frame(Image& out) {
  if (!renderer_) return false;
  flush();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * h, 0);
  if (soft_) {  // the frame so far is the canvas
    if (!canvas_pixels_ || frame_w_ != w || frame_h_ != h) return false;
    for (int y = 0; y < h; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(canvas_pixels_) + y * canvas_pitch_),
                  w, out.pixels.begin() + size_t(y) * size_t(w));
    for (auto& p : out.pixels) p |= 0xff000000u;
    return true;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) {
    log().error("window: cannot read the frame: {}", SDL_GetError());
    return false;
  }
  for (auto& p : out.pixels) p |= 0xff000000u;  // the frame is opaque
  return true;
}

}  // namespace ac::present
