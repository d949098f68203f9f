#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/animation.h"
#include "present/art/art.h"
#include "platform/types.h"
#include "platform/widgets.h"
#include "present/fx/fx.h"

namespace ac {
class Camera;
class Engine;
class GameObject;
}  // namespace ac

namespace ac::present {

class Renderer;
class TextCache;
class TextureCache;
class InputRouter;

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine rotate(float degrees);
  static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

// The object's placement in the world: position, rotations and scales of it and its parents.
Affine world_transform(const GameObject& o);

// Where a widget of `ref` reference pixels is drawn in the window: on whole pixels, so that
// interface art is drawn at the size it was made.
SDL_FRect widget_box(const Renderer& r, const Widget::Rect& ref);
// The part of a button's face its words may take: clear of the frame at either side.
SDL_FRect label_box(SDL_FRect face);
// A font size in reference pixels as window pixels.
int font_px(float font_size, float scale);

// Draws one frame of the engine's scene: through the first camera the world (sprites,
// characters, effects, particles, by sorting order), then every visible widget on top.
class SceneDrawer {
 public:
  SceneDrawer(Renderer& r, TextureCache& textures, TextCache& text) : r_(r), tex_(textures), text_(text) {}
  void draw(Engine& engine, const InputRouter* input);

  // What the world of this frame draws, back to front (one entry per pass: an effect with a part
  // behind the characters appears twice). Builds the list without drawing.
  struct Drawn {
    enum class Kind { Sprite, Character, Effect, EffectBehind } kind;
    const GameObject* object;
  };
  std::vector<Drawn> world_order(Engine& engine);

  // Figures of the last frame.
  int quads_drawn() const { return quads_; }
  // Window pixels the world's quads covered, overdraw counted.
  double world_pixels() const { return world_pixels_; }

 private:
  struct Item {
    int order;
    size_t seq;
    Drawn::Kind kind;
    const GameObject* object;
    size_t slot = 0;  // effects: which of this frame's quad lists
  };
  // The camera's world-to-window map and the drawables in order; false without a camera.
  bool world_list(Engine& engine, Affine& world_to_px, std::vector<Item>& list, const Camera** camera = nullptr);
  void draw_world(Engine& engine);
  // The world's backdrop again in the letterbox bars, dimmed, so they show the arena rather
  // than black.
  void draw_bars(const Affine& world_to_px, const std::vector<Item>& list, float view_h);
  void draw_widgets(Engine& engine, const InputRouter* input);
  void draw_character(const GameObject& o, const Affine& world_to_px);
  void effect_quads(const GameObject& o, std::vector<fx::Quad>& out);
  void draw_effect(const GameObject& o, const std::vector<fx::Quad>& quads, const Affine& world_to_px, bool behind);
  void draw_sprite(const GameObject& o, const Affine& world_to_px);

  // Asks for the world's art at the sizes the camera may take (see Camera::least_size).
  void prepare_zoom(const Camera& cam, const std::vector<Item>& list, const Affine& world_to_px);
  // Which pose each figure is drawn in this frame (see figures_).
  void settle_poses(const std::vector<Item>& list, const Affine& world_to_px);

  Renderer& r_;
  TextureCache& tex_;
  TextCache& text_;
  float px_per_world_ = 1;
  int quads_ = 0;
  std::vector<fx::Quad> quads_buffer_;               // reused frame to frame
  std::vector<std::vector<fx::Quad>> effect_quads_;  // this frame's, one list per effect
  std::vector<Item> items_;                          // this frame's drawables, reused
  double world_pixels_ = 0;
  // A figure at rest (breathing in its idle) keeps the pose it was last drawn in until the
  // breath has moved some corner of a part a good part of a pixel on screen; then every figure
  // at rest takes its new pose together. A screen of idle figures (the menu) thus changes its
  // picture a few times a second instead of 60, and the window skips drawing the frames
  // between, while what is drawn is never further than that from the true pose. Anything else
  // a figure does shows at once.
  struct Figure {
    std::string state, look;
    std::vector<art::PartFrame> drawn;  // the pose it is drawn in
    std::vector<art::PartFrame> now;    // the pose it has this frame
    bool at_rest = false;
    uint64_t seen = 0;
  };
  std::map<uint64_t, Figure> figures_;  // by object id
  uint64_t pass_ = 0;                   // counts settle_poses calls
};

}  // namespace ac::present
