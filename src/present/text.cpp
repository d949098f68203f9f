/*
 * Turns UTF-8 strings into textures through SDL_ttf and places them in window-pixel boxes. Drawing
 * and measuring both go through one lookup that renders a text on its first request and stamps the
 * entry with the current frame. They also share one placement routine, so measured rectangles
 * match what is drawn. The end-of-frame call advances that counter and drops stale entries, so it
 * has to run once per frame. The renderer is held by reference and must outlive the cache.
 */
#include "present/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"
#include "present/renderer.h"

namespace ac::present {
namespace {
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Colours become 8-bit keys, rounded to nearest: 0.5 gives 127.5 + 0.5, so 128. Floats that round
// alike share one texture.
uint32_t pack(Color c) {
  auto to8 = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return (to8(c.r) << 24) | (to8(c.g) << 16) | (to8(c.b) << 8) | to8(c.a);
}
}  // namespace

TextCache::TextCache(Renderer& r) : r_(r) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      log().error("text: SDL_ttf cannot start: {}", TTF_GetError());
      return;
    }
    own_ttf_ = true;
  }
  // When this stays false, font() hands out null and everything built on it yields empty results.
  ok_ = std::filesystem::exists(kRegular) && std::filesystem::exists(kBold);
  if (!ok_) log().error("text: the DejaVu fonts are missing ({}); no text will be drawn", kRegular);
}

TextCache::~TextCache() {
  for (auto& [k, e] : textures_) r_.destroy_texture(e.tex.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  // Fonts must be closed before the library stops, and it is stopped only if this object started
  // it.
  if (own_ttf_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ok_ ? TTF_OpenFont(bold ? kBold : kRegular, px) : nullptr;
  if (ok_ && !f) log().error("text: cannot open the font at {} px: {}", px, TTF_GetError());
  // A failed open is stored as null too, so it is logged once per size and weight, not every
  // frame.
  fonts_[key] = f;
  return f;
}

SDL_Surface* TextCache::render(const std::string& text, int px, Color color, bool outline, bool bold) {
  TTF_Font* f = font(px, bold);
  if (!f) return nullptr;
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_Color fg{to8(color.r), to8(color.g), to8(color.b), 255};
  SDL_Surface* inner = TTF_RenderUTF8_Blended(f, text.c_str(), fg);
  if (!inner) return nullptr;
  if (!outline) return inner;
  // A dark rim a few pixels wide under the letters keeps them readable over busy art.
  int rim = std::max(1, px / 14);
  // The font object is shared through fonts_, so the outline must go back to 0 or later letters
  // would come out fattened.
  TTF_SetFontOutline(f, rim);
  SDL_Surface* back = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{10, 10, 18, 255});
  TTF_SetFontOutline(f, 0);
  if (!back) return inner;
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  // The outlined picture is larger by the rim on each side, so this offset centres the letters: at
  // 42 px the rim is 3.
  SDL_Rect at{rim, rim, inner->w, inner->h};
  SDL_BlitSurface(inner, nullptr, back, &at);
  SDL_FreeSurface(inner);
  return back;
}

TextCache::Texture TextCache::get(const std::string& text, int px, Color color, bool outline, bool bold) {
  if (text.empty() || px < 4) return {};
  // Clamped before the key is built, so 500 px and 400 px share an entry.
  px = std::min(px, 400);
  auto key = std::make_tuple(text, px, pack(color), outline, bold);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.last_used = frame_;
    return it->second.tex;
  }
  SDL_Surface* result = render(text, px, color, outline, bold);
  if (!result) return {};
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  Texture tex{r_.make_straight_texture(result), result->w, result->h};
  SDL_FreeSurface(result);
  // The letters are rendered opaque; alpha is applied here, on the texture.
  if (tex.texture) SDL_SetTextureAlphaMod(tex.texture, to8(color.a));
  textures_[key] = Entry{tex, frame_};
  return tex;
}

void TextCache::draw(const std::string& text, SDL_FRect box, int px, Color color, Align align, bool outline,
                     bool bold) {
  // The letters are made solid once; a faded text draws that texture fainter instead of
  // making one texture per shade.
  Color solid = color;
  solid.a = 1;
  Texture t = get(text, px, solid, outline, bold);
  if (!t.texture) return;
  const float a = std::clamp(color.a, 0.f, 1.f);
  if (a <= 0) return;
  r_.copy(t.texture, place(t, box, align), a);
}

SDL_FRect TextCache::inked(const std::string& text, SDL_FRect box, int px, Align align, bool outline, bool bold) {
  Texture t = get(text, px, Color{1, 1, 1, 1}, outline, bold);
  // render() does not clamp the size itself, so the limit from get() is repeated to keep both
  // pictures equally wide.
  SDL_Surface* s = t.texture ? render(text, std::min(px, 400), Color{1, 1, 1, 1}, outline, bold) : nullptr;
  if (!s) return {box.x, box.y, 0, 0};
  // The pixels the letters (and their rim) really cover, not the line's full height.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return {box.x, box.y, 0, 0};
  // Inverted bounds: x1 still at -1 after the scan means no pixel was solid enough.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 96) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  SDL_UnlockSurface(rgba);
  const float tw = float(rgba->w);
  SDL_FreeSurface(rgba);
  const SDL_FRect at = place(t, box, align);
  if (x1 < 0) return {at.x, at.y, 0, 0};
  const float k = at.w / tw;  // the shrink to fit its box
  // With k = 0.5, ink in columns 10 to 189 starts 5 px in and is 90 px wide.
  return {at.x + float(x0) * k, at.y + float(y0) * k, float(x1 - x0 + 1) * k, float(y1 - y0 + 1) * k};
}

float TextCache::shrink(const std::string& text, SDL_FRect box, int px, bool outline, bool bold) {
  Texture t = get(text, px, Color{1, 1, 1, 1}, outline, bold);
  if (!t.texture || t.w <= 0) return 1;
  return place(t, box, Align::Left).w / float(t.w);
}

// A 300 x 40 text in a 150 x 60 box becomes 150 x 20, 20 px below the top. A box of zero width
// turns shrinking off.
SDL_FRect TextCache::place(const Texture& t, SDL_FRect box, Align align) {
  float w = float(t.w), h = float(t.h);
  if (w > box.w && box.w > 0) {  // too long for its box: shrink rather than spill over
    float k = box.w / w;
    w *= k;
    h *= k;
  }
  float x = box.x;
  if (align == Align::Center) x = box.x + (box.w - w) * 0.5f;
  if (align == Align::Right) x = box.x + box.w - w;
  float y = box.y + (box.h - h) * 0.5f;
  return {std::round(x), std::round(y), w, h};
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeping every 60 frames means an entry goes 181 to 240 frames after its last use.
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.last_used > 180) {
      r_.destroy_texture(it->second.tex.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ac::present
