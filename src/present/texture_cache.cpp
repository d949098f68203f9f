#include "present/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "present/art_bridge.h"
#include "present/renderer.h"

namespace ac::present {

TextureCache::~TextureCache() {
  for (auto& [k, t] : sprites_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, c] : characters_)
    for (auto& p : c.parts)
      if (p.tex.texture) SDL_DestroyTexture(p.tex.texture);
}

int TextureCache::bucket(float px) {
  // Steps of about 19 % (2^(1/4)): at most that much is ever magnified or shrunk.
  px = std::clamp(px, 4.f, 4096.f);
  float step = std::ceil(std::log2(px) * 4.f) / 4.f;
  return int(std::lround(std::pow(2.f, step)));
}

const Texture& TextureCache::sprite(const std::string& name, float w, float h) {
  // Keep the aspect of the request, rounding the larger side to a step.
  float big = std::max(w, h);
  int b = bucket(big);
  float k = big > 0 ? b / big : 1.f;
  int bw = std::max(1, int(std::lround(w * k))), bh = std::max(1, int(std::lround(h * k)));
  auto key = std::make_tuple(name, bw, bh);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  Image img = draw_named_sprite(name, bw, bh);
  Texture t{r_.make_texture(img), img.width, img.height};
  return sprites_.emplace(key, t).first->second;
}

const CharacterTextures& TextureCache::character(const std::string& look, float ppu, bool greyed) {
  int b = bucket(ppu);
  auto key = std::make_tuple(look, b, greyed);
  auto it = characters_.find(key);
  if (it != characters_.end()) return it->second;
  CharacterPicture pic = draw_character_picture(look, float(b), greyed);
  CharacterTextures out;
  out.pixels_per_unit = pic.pixels_per_unit > 0 ? pic.pixels_per_unit : float(b);
  out.aura = pic.aura;
  for (auto& p : pic.parts) {
    Texture t{r_.make_texture(p.image), p.image.width, p.image.height};
    out.parts.push_back({p.part, t, p.pivot_x, p.pivot_y});
  }
  return characters_.emplace(key, std::move(out)).first->second;
}

}  // namespace ac::present
