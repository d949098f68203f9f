#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/types.h"

namespace ac::present {

class Renderer;

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint64_t last_used = 0;  // frame number (cache bookkeeping)
  bool world = false;      // world art, sized to the camera's zoom
};

// One part of a drawn character, ready to place: where its picture is (a region of the
// character's texture: the parts of one character share one texture, so a character is one draw
// call) and where its joint sits in the picture, in picture pixels.
struct PartTexture {
  std::string part;
  Texture tex;  // the shared texture; w and h are this part's picture size
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  float pivot_x = 0, pivot_y = 0;
  int rig_index = -1;  // the part's place in the art rig, found once when the art is made
};
struct CharacterTextures {
  std::vector<PartTexture> parts;  // back to front
  std::vector<SDL_Texture*> owned;  // the textures the parts use
  uint64_t last_used = 0;          // frame number
  float pixels_per_unit = 1;
  Color aura;
};

// Art is drawn once per name and size and kept. Sizes are rounded up to a few steps so that a
// zooming camera does not redraw everything every frame; the GPU (or the compositor) scales the
// rest.
class TextureCache {
 public:
  explicit TextureCache(Renderer& r) : r_(r) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A sprite of w x h pixels (rounded), to be drawn at its own size: interface art, whose
  // boxes keep their size.
  const Texture& sprite(const std::string& name, float w, float h);
  // A sprite at about w x h pixels, rounded up to a size step: world art under a zooming camera.
  const Texture& sprite_near(const std::string& name, float w, float h);
  // Every effect picture ("fx/...") at `px` pixels square, in one texture so that the quads of
  // many effects go to the driver together; `region` gives a picture's place (uv) in it.
  struct EffectAtlas {
    Texture tex;
    std::map<std::string, std::array<float, 4>> region;  // name -> u0, v0, u1, v1
  };
  const EffectAtlas& effect_atlas(int px);

  // A character drawn at about `pixels_per_unit` pixels per character unit.
  const CharacterTextures& character(const std::string& look, float pixels_per_unit, bool greyed);

  // Called once per frame: characters not drawn for a while are let go (a gallery page turned
  // away from), so memory stays bounded by what a few screens show; they are drawn again if
  // they come back. Half a second is enough: a shown character is drawn every frame, and on
  // this GL driver textures live in main memory, so a player flipping pages quickly would
  // otherwise hold several pages of characters at once.
  void end_frame();
  static constexpr uint64_t kCharacterKeepFrames = 30;
  // Sprites and effect pictures keep longer, unless a newer size of the same art replaced them.
  static constexpr uint64_t kSpriteKeepFrames = 300;
  static constexpr uint64_t kReplacedKeepFrames = 2;

  size_t sprite_count() const { return sprites_.size(); }
  // Pictures drawn so far (each new name and size, character and effect atlas).
  uint64_t drawn() const { return drawn_; }
  size_t character_count() const { return characters_.size(); }

  // The size step a request is rounded up to.
  static int bucket(float px);
  // A picture kept at up to two steps (a factor of about 1.41) above the size asked for is drawn
  // shrunk rather than drawn again: a camera zooming in and out within that range holds one
  // size of each picture, not three, and draws none anew on its way back.
  static constexpr float kReuseLarger = 1.42f;

 private:
  Renderer& r_;
  const Texture& sprite_sized(const std::string& name, int w, int h, bool world);
  std::map<std::tuple<std::string, int, int>, Texture> sprites_;
  std::map<std::tuple<std::string, int, bool>, CharacterTextures> characters_;
  std::map<int, EffectAtlas> atlases_;
  uint64_t frame_ = 0;
  uint64_t drawn_ = 0;
};

}  // namespace ac::present
