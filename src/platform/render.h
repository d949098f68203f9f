#pragma once
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {

// What the window draws for an object. These are plain data: the game sets them, the
// presentation layer reads them, headless runs ignore them.

// A picture at the object's position. `sprite` names art the presentation layer makes
// (for example "bg/story/2", "icon/gold", "fx/ring").
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  Color color;
  int sorting_order = 0;
  Vec2 size{1, 1};  // world units at scale 1
  bool flip_x = false;
};

// A posed character: the look names a roster entry (for example "hero/1/2" for hero 1 in
// awakening level 2, "boss/7"). Body parts are placed by the object's Animator pose.
class CharacterLook : public Component {
 public:
  std::string look;
  bool greyed = false;  // a hero not yet owned
  int sorting_order = 10;
  float height = 6;  // world units from feet to head top of a figure of standard build
  // The figure is drawn this many times `height` tall, its feet where a standard figure's are
  // (a giant towers, a small fighter stands lower); the object's position stays the middle of
  // the standard figure, so hits, auras and physics never see it.
  float stature = 1;
};

// A particle effect: play, stop, start colour and the renderer's material look.
class ParticleEffect : public Component {
 public:
  std::string effect;  // "spark", "slash", "explosion_small", "aura_flame", ...
  Color start_color;
  std::string material;
  bool loop = false;
  float duration = 0.5f;
  int sorting_order = 20;
  float size = 1;

  void play() {
    playing_ = true;
    age_ = 0;
    ++plays_;
  }
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }
  float age() const { return age_; }
  int plays() const { return plays_; }
  void on_frame() override;

 private:
  bool playing_ = false;
  float age_ = 0;
  int plays_ = 0;
};

// An animated effect (a pooled hit effect, a fighter's aura, a skill object): the presentation
// picks the visual from `family` and the object's Animator state and state time, for example
// family "hit" in state "5_Exploy_Big" 0.2 s in. A state it has no visual for (such as "Idle")
// draws nothing. `color` tints it (aura colours).
class EffectLook : public Component {
 public:
  std::string family;
  Color color;
  float size = 1;
  int sorting_order = 30;
};

// The orthographic camera: `size` is half the visible height in world units.
class Camera : public Component {
 public:
  float size = 10;
  float aspect = 2.0555556f;
  // The sizes it may take on its screen (a fight's zoom), none when both are 0: the world's art
  // is then drawn for all of them before the camera gets there.
  float least_size = 0, most_size = 0;
};

}  // namespace ac
