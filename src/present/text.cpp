/*
 * Turns strings into textures through SDL_ttf and keeps them in a map keyed by words, size, packed
 * colour, outline and weight. A draw asks get for the texture, which renders only on a miss, using
 * a font that is itself cached by size and weight. Each hit stamps the entry with the current
 * frame number, and end_frame advances that number and removes stale entries. The cache owns the
 * textures it returns, so callers must not destroy them or hold them past end_frame.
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
    // Only the cache that started SDL_ttf shuts it down again.
    own_ttf_ = true;
  }
  ok_ = std::filesystem::exists(kRegular) && std::filesystem::exists(kBold);
  if (!ok_) log().error("text: the DejaVu fonts are missing ({}); no text will be drawn", kRegular);
}

TextCache::~TextCache() {
  for (auto& [k, e] : textures_) r_.destroy_texture(e.tex.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (own_ttf_) TTF_Quit();
}

TTF_Font* TextCache::font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ok_ ? TTF_OpenFont(bold ? kBold : kRegular, px) : nullptr;
  if (ok_ && !f) log().error("text: cannot open the font at {} px: {}", px, TTF_GetError());
  // A failed open is stored as null too, so it is tried and logged once per size and weight.
  fonts_[key] = f;
  return f;
}

TextCache::Texture TextCache::get(const std::string& text, int px, Color color, bool outline, bool bold) {
  if (text.empty() || px < 4) return {};
  // Capped before the key is built, so all larger sizes share the 400 entry.
  px = std::min(px, 400);
  auto key = std::make_tuple(text, px, pack(color), outline, bold);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.last_used = frame_;
    return it->second.tex;
  }
  TTF_Font* f = font(px, bold);
  if (!f) return {};
  auto to8 = [](float v) { return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_Color fg{to8(color.r), to8(color.g), to8(color.b), 255};
  SDL_Surface* inner = TTF_RenderUTF8_Blended(f, text.c_str(), fg);
  if (!inner) return {};
  SDL_Surface* result = inner;
  if (outline) {
    // A dark rim a few pixels wide under the letters keeps them readable over busy art.
    int rim = std::max(1, px / 14);
    TTF_SetFontOutline(f, rim);
    SDL_Surface* back = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{10, 10, 18, 255});
    // The font is shared through the cache; left set, the outline would carry into later plain
    // text.
    TTF_SetFontOutline(f, 0);
    if (back) {
      SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
      // The outlined picture extends one rim beyond the letters on each side, hence the inset; at
      // 42 px the rim is 3.
      SDL_Rect at{rim, rim, inner->w, inner->h};
      SDL_BlitSurface(inner, nullptr, back, &at);
      SDL_FreeSurface(inner);
      result = back;
    }
  }
  Texture tex{r_.make_straight_texture(result), result->w, result->h};
  SDL_FreeSurface(result);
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
  float w = float(t.w), h = float(t.h);
  // A 300 x 40 text in a box 200 wide gets k = 2/3 and is drawn about 200 x 27.
  if (w > box.w && box.w > 0) {  // too long for its box: shrink rather than spill over
    float k = box.w / w;
    w *= k;
    h *= k;
  }
  float x = box.x;
  if (align == Align::Center) x = box.x + (box.w - w) * 0.5f;
  if (align == Align::Right) x = box.x + box.w - w;
  float y = box.y + (box.h - h) * 0.5f;
  SDL_FRect dst{std::round(x), std::round(y), w, h};
  r_.copy(t.texture, dst, a);
}

void TextCache::end_frame() {
  ++frame_;
  // Sweeps every 60th frame: a text last used at frame 10 survives the sweep at 180 and goes at
  // 240.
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
