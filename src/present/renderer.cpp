#include "present/renderer.h"

#include <algorithm>
#include <vector>

#include "platform/log.h"
#include "platform/widgets.h"

namespace ac::present {

Renderer::~Renderer() { close(); }

bool Renderer::open(int width, int height, bool vsync, bool hidden, bool software) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow("Aura Clash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    log().error("window: cannot create the window: {}", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  for (const char* drv : {"opengles2", "opengl"}) {
    if (software) break;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, drv);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (renderer_) break;
  }
  if (!renderer_) {
    if (!software) log().warn("window: no GL renderer ({}); drawing in software", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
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
  log().info("window: {}x{} with the {} renderer", width, height, driver_);
  update_viewport();
  return true;
}

void Renderer::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void Renderer::toggle_fullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The game area itself starts dark blue so an empty screen is visibly the game's.
  SDL_SetRenderDrawColor(renderer_, 14, 18, 34, 255);
  SDL_RenderFillRectF(renderer_, &viewport_);
  SDL_Rect clip{int(viewport_.x), int(viewport_.y), int(viewport_.w + 0.5f), int(viewport_.h + 0.5f)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::end_frame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

SDL_Texture* Renderer::make_texture(const Image& image) {
  if (image.empty() || !renderer_) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!t) {
    log().warn("window: texture {}x{} failed: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  if (premultiplied_) {
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, premul_blend_);
  } else {
    std::vector<uint32_t> px(image.pixels.size());
    for (size_t i = 0; i < px.size(); ++i) {
      uint32_t p = image.pixels[i];
      uint32_t a = p >> 24;
      if (a == 0 || a == 255) {
        px[i] = a == 0 ? 0 : p;
        continue;
      }
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      px[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    SDL_UpdateTexture(t, nullptr, px.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return t;
}

SDL_Texture* Renderer::make_straight_texture(SDL_Surface* surface) {
  if (!surface || !renderer_) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void Renderer::draw_quad(SDL_Texture* t, const Px corners[4], float u0, float v0, float u1, float v1, Color c,
                         Blend blend, bool straight_alpha) {
  if (!t) return;
  bool premul = premultiplied_ && !straight_alpha;
  float a = std::clamp(c.a, 0.f, 1.f);
  float k = premul ? a : 1.f;  // premultiplied art needs its colour scaled by the fade too
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_Color col{to8(c.r * k), to8(c.g * k), to8(c.b * k), to8(a)};
  if (blend == Blend::Additive) {
    SDL_SetTextureBlendMode(t, premul ? premul_add_ : SDL_BLENDMODE_ADD);
  }
  SDL_Vertex v[4];
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, corners[i].y}, col, {us[i], vs[i]}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
  if (blend == Blend::Additive) {
    SDL_SetTextureBlendMode(t, premul ? premul_blend_ : SDL_BLENDMODE_BLEND);
  }
}

void Renderer::draw_rect(SDL_Texture* t, SDL_FRect r, Color c, bool straight_alpha) {
  Px q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  draw_quad(t, q, 0, 0, 1, 1, c, Blend::Normal, straight_alpha);
}

void Renderer::fill_rect(SDL_FRect r, Color c) {
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
  SDL_RenderFillRectF(renderer_, &r);
}

bool Renderer::read_frame(Image& out) const {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * h, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) {
    log().error("window: cannot read the frame: {}", SDL_GetError());
    return false;
  }
  for (auto& p : out.pixels) p |= 0xff000000u;  // the frame is opaque
  return true;
}

}  // namespace ac::present
