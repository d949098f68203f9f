#include "present/texture_cache.h"

#include "present/art/art.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>

#include "present/art_bridge.h"
#include "present/fx/fx.h"
#include "present/renderer.h"

namespace ac::present {

TextureCache::~TextureCache() {
  for (auto& [k, a] : atlases_)
    if (a.tex.texture) r_.destroy_texture(a.tex.texture);
  for (auto& [k, t] : sprites_)
    if (t.texture) r_.destroy_texture(t.texture);
  for (auto& [k, c] : characters_)
    for (SDL_Texture* t : c.owned)
      if (t) r_.destroy_texture(t);
}

const TextureCache::EffectAtlas& TextureCache::effect_atlas(int px) {
  // The size asked for, or one kept up to two steps larger (see kReuseLarger).
  auto it = atlases_.lower_bound(px);
  if (it != atlases_.end() && float(it->first) <= float(px) * kReuseLarger) {
    it->second.tex.last_used = frame_;
    return it->second;
  }
  constexpr int kGutter = 2;
  ++drawn_;
  std::vector<std::string> names = fx::fx_sprite_names();
  int cols = std::max(1, int(std::ceil(std::sqrt(double(names.size())))));
  int rows = (int(names.size()) + cols - 1) / cols;
  int cell = px + 2 * kGutter;
  Image atlas;
  atlas.width = cols * cell;
  atlas.height = std::max(1, rows) * cell;
  atlas.pixels.assign(size_t(atlas.width) * atlas.height, 0);
  EffectAtlas out;
  for (size_t i = 0; i < names.size(); ++i) {
    Image img = fx::draw_fx_sprite(names[i], px);
    int x = int(i % size_t(cols)) * cell + kGutter, y = int(i / size_t(cols)) * cell + kGutter;
    for (int row = 0; row < std::min(img.height, px); ++row)
      std::copy_n(img.pixels.begin() + size_t(row) * img.width, std::min(img.width, px),
                  atlas.pixels.begin() + size_t(y + row) * atlas.width + x);
    out.region[names[i]] = {float(x) / float(atlas.width), float(y) / float(atlas.height),
                            float(x + px) / float(atlas.width), float(y + px) / float(atlas.height)};
  }
  const int aw = atlas.width, ah = atlas.height;
  out.tex = Texture{r_.make_texture(std::move(atlas)), aw, ah, frame_};
  return atlases_.emplace(px, std::move(out)).first->second;
}

void TextureCache::end_frame() {
  ++frame_;
  r_.flush();  // nothing queued may point at a texture let go below
  bool freed = false;
  // A size of world art or of the effect pictures that another size has replaced (the camera
  // zoomed past two steps) goes once it has not been drawn for two frames; a size alone keeps
  // for when its art comes back into view. (Interface art keeps its sizes: two boxes may show
  // one picture at two sizes, one of them now and then.)
  std::map<std::string, uint64_t> newest;
  for (const auto& [key, t] : sprites_)
    if (t.world) newest[std::get<0>(key)] = std::max(newest[std::get<0>(key)], t.last_used);
  uint64_t newest_atlas = 0;
  for (const auto& [px, a] : atlases_) newest_atlas = std::max(newest_atlas, a.tex.last_used);
  auto expired = [&](uint64_t used, uint64_t newest_of_kind) {
    return frame_ - used > (used < newest_of_kind ? kReplacedKeepFrames : kSpriteKeepFrames);
  };
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (expired(it->second.last_used, it->second.world ? newest[std::get<0>(it->first)] : 0)) {
      if (it->second.texture) r_.destroy_texture(it->second.texture);
      it = sprites_.erase(it);
      freed = true;
    } else {
      ++it;
    }
  }
  for (auto it = atlases_.begin(); it != atlases_.end();) {
    if (expired(it->second.tex.last_used, newest_atlas)) {
      if (it->second.tex.texture) r_.destroy_texture(it->second.tex.texture);
      it = atlases_.erase(it);
      freed = true;
    } else {
      ++it;
    }
  }
  for (auto it = characters_.begin(); it != characters_.end();) {
    if (frame_ - it->second.last_used > kCharacterKeepFrames) {
      for (SDL_Texture* t : it->second.owned)
        if (t) r_.destroy_texture(t);
      it = characters_.erase(it);
      freed = true;
    } else {
      ++it;
    }
  }
#ifdef __GLIBC__
  // The driver keeps texture memory on the heap: hand the freed pages back to the system.
  if (freed) malloc_trim(0);
#else
  (void)freed;
#endif
}

int TextureCache::bucket(float px) {
  // Steps of about 19 % (2^(1/4)): at most that much is ever magnified or shrunk.
  px = std::clamp(px, 4.f, 4096.f);
  float step = std::ceil(std::log2(px) * 4.f) / 4.f;
  return int(std::lround(std::pow(2.f, step)));
}

const Texture& TextureCache::sprite_near(const std::string& name, float w, float h) {
  // Keep the aspect of the request, rounding the larger side to a step.
  float big = std::max(w, h);
  int b = bucket(big);
  float k = big > 0 ? b / big : 1.f;
  const int bw = std::max(1, int(std::lround(w * k))), bh = std::max(1, int(std::lround(h * k)));
  // A size of this art kept up to two steps larger, of the same shape, serves as well.
  for (auto it = sprites_.lower_bound(std::make_tuple(name, bw, 0));
       it != sprites_.end() && std::get<0>(it->first) == name; ++it) {
    const int tw = std::get<1>(it->first), th = std::get<2>(it->first);
    if (float(std::max(tw, th)) > float(std::max(bw, bh)) * kReuseLarger) continue;
    if (it->second.world && th >= bh &&
        std::abs(float(th) * float(bw) - float(tw) * float(bh)) <= 0.02f * float(tw) * float(bh)) {
      it->second.last_used = frame_;
      return it->second;
    }
  }
  return sprite_sized(name, bw, bh, true);
}

const Texture& TextureCache::sprite(const std::string& name, float w, float h) {
  const int ew = std::clamp(int(std::lround(w)), 1, 4096), eh = std::clamp(int(std::lround(h)), 1, 4096);
  return sprite_sized(name, ew, eh, false);
}

const Texture& TextureCache::sprite_sized(const std::string& name, int bw, int bh, bool world) {
  auto key = std::make_tuple(name, bw, bh);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) {
    it->second.last_used = frame_;
    return it->second;
  }
  ++drawn_;
  Image img = draw_named_sprite(name, bw, bh);
  const int iw = img.width, ih = img.height;
  Texture t{r_.make_texture(std::move(img)), iw, ih, frame_, world};
  return sprites_.emplace(key, t).first->second;
}

namespace {
// Packs the part pictures into one image, row by row, tallest first, with a transparent gutter so
// that filtering never bleeds one part into the next. False when it would not fit a texture.
struct Placed {
  int x = 0, y = 0;
};
bool pack(const std::vector<PartPicture>& parts, Image& atlas, std::vector<Placed>& at) {
  constexpr int kGutter = 2, kMaxSide = 4096;
  int widest = 0;
  long area = 0;
  for (auto& p : parts) {
    widest = std::max(widest, p.image.width + 2 * kGutter);
    area += long(p.image.width + 2 * kGutter) * (p.image.height + 2 * kGutter);
  }
  int width = std::min(kMaxSide, std::max(widest, int(std::ceil(std::sqrt(double(area)) * 1.2))));
  std::vector<size_t> order(parts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return parts[a].image.height > parts[b].image.height; });
  at.assign(parts.size(), {});
  int x = 0, y = 0, row = 0;
  for (size_t i : order) {
    int w = parts[i].image.width + 2 * kGutter, h = parts[i].image.height + 2 * kGutter;
    if (x + w > width) {
      x = 0;
      y += row;
      row = 0;
    }
    at[i] = {x + kGutter, y + kGutter};
    x += w;
    row = std::max(row, h);
  }
  int height = y + row;
  if (width > kMaxSide || height > kMaxSide || height <= 0) return false;
  atlas.width = width;
  atlas.height = height;
  atlas.pixels.assign(size_t(width) * height, 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    const Image& img = parts[i].image;
    for (int row_y = 0; row_y < img.height; ++row_y)
      std::copy_n(img.pixels.begin() + size_t(row_y) * img.width, img.width,
                  atlas.pixels.begin() + size_t(at[i].y + row_y) * width + at[i].x);
  }
  return true;
}
}  // namespace

const CharacterTextures& TextureCache::character(const std::string& look, float ppu, bool greyed) {
  int b = bucket(ppu);
  auto key = std::make_tuple(look, b, greyed);
  // This size, or one kept up to two steps larger.
  for (auto it = characters_.lower_bound(key); it != characters_.end() && std::get<0>(it->first) == look; ++it) {
    if (float(std::get<1>(it->first)) > float(b) * kReuseLarger) break;
    if (std::get<2>(it->first) != greyed) continue;
    it->second.last_used = frame_;
    return it->second;
  }
  ++drawn_;
  CharacterPicture pic = draw_character_picture(look, float(b), greyed);
  CharacterTextures out;
  out.pixels_per_unit = pic.pixels_per_unit > 0 ? pic.pixels_per_unit : float(b);
  out.aura = pic.aura;
  out.last_used = frame_;
  Image atlas;
  std::vector<Placed> at;
  if (!pic.parts.empty() && pack(pic.parts, atlas, at)) {
    float iw = 1.f / float(atlas.width), ih = 1.f / float(atlas.height);
    SDL_Texture* t = r_.make_texture(std::move(atlas));
    out.owned.push_back(t);
    for (size_t i = 0; i < pic.parts.size(); ++i) {
      const PartPicture& p = pic.parts[i];
      PartTexture pt{p.part, Texture{t, p.image.width, p.image.height}};
      pt.u0 = float(at[i].x) * iw;
      pt.v0 = float(at[i].y) * ih;
      pt.u1 = float(at[i].x + p.image.width) * iw;
      pt.v1 = float(at[i].y + p.image.height) * ih;
      pt.pivot_x = p.pivot_x;
      pt.pivot_y = p.pivot_y;
      pt.rig_index = art::rig_index(p.part);
      out.parts.push_back(pt);
    }
  } else {
    for (auto& p : pic.parts) {
      Texture t{r_.make_texture(p.image), p.image.width, p.image.height};
      out.owned.push_back(t.texture);
      PartTexture pt{p.part, t};
      pt.pivot_x = p.pivot_x;
      pt.pivot_y = p.pivot_y;
      pt.rig_index = art::rig_index(p.part);
      out.parts.push_back(pt);
    }
  }
  return characters_.emplace(key, std::move(out)).first->second;
}

}  // namespace ac::present
