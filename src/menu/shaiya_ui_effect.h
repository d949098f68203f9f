#pragma once
// The hero screen's aura round the menu model, and the awakening show played on it.
//
// Between shows the aura is the model's body effect: lining and hat particles and an idle effect
// in the colours of the model's character record (a Preview_Aura on a child, the same look the
// mode screens give their previews). A show (`Set_Shaiyan_Up_Level`) plays the transformation
// look of an aura colour on the "menu_aura" controller, with the input blocker shown and the two
// awakening objects hidden; its animation calls `Active_Shaiyan_Level` as the new form appears
// and `End_All_Ani_Shaiyan` when it is over, and each runs the hero screen's operation of the
// same moment on the menu's controller object.
#include <array>
#include <string>

#include "modes/preview_aura.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class ParticleEffect;
}  // namespace ac

class Shaiya_Ui_Effect_Controller : public ac::Component {
 public:
  static const ac::OpTable<Shaiya_Ui_Effect_Controller> operations;  // the show's animation events

  ac::ObjectRef panel_Lock_Scene;  // stops every input while a show plays
  ac::ObjectRef upgrades_Script;   // the menu's controller object: the hero screen answers there
  std::array<ac::ObjectRef, 2> awaken_Object_Need_Active;  // hidden during a show
  // The show's two particle systems (a flame and a ring), coloured by the show's aura colour.
  std::array<ac::ParticleEffect*, 2> particle_Show{};
  AuraColours shaiyan_Up_Color{};
  ac::Animator* ani = nullptr;
  Preview_Aura* body = nullptr;  // lining, hat and idle effect

  // Set by the hero screen from the shown model's character record.
  int body_Effect_Linning = 8;
  int body_Effect_Hat = 8;
  int effect_Shaiyan_Color = 0;
  int effect_Shaiyan_Animator = 0;

  // A show is playing (the input blocker is up).
  bool showing() const;
  // The aura colour of the show playing, -1 between shows.
  int show_colour() const { return show_colour_; }

  void on_create() override;
  // When the hero screen opens: blocker hidden, both awakening objects shown.
  void Open_Hero_Screen();
  // The lining and hat particles by body_Effect_Linning and body_Effect_Hat.
  void Set_Body_Particles();
  // The idle effect by effect_Shaiyan_Color and effect_Shaiyan_Animator.
  void Set_Body_Effect();
  // The awakening show in aura colour c: blocker shown, awakening objects hidden, and for c from
  // 0 to 7 the transformation look of that colour. Any other c plays the same show without a
  // colour of its own ("Show_Plain"): a show that never ended would keep the blocker up for good.
  void Set_Shaiyan_Up_Level(int c);
  void Active_Shaiyan_Level();
  void End_All_Ani_Shaiyan();
  void Show_Particle_Play(int which);  // 1 or 2
  void Show_Particle_Stop();
  // Stands where the model stands, at its scale.
  void Follow(const ac::GameObject& model);

  // Makes the aura object, parked out of sight until a model is placed.
  static Shaiya_Ui_Effect_Controller& create(ac::Engine& e, ac::GameObject& controller);

 private:
  void set_blocked(bool blocked);
  int show_colour_ = -1;
};
