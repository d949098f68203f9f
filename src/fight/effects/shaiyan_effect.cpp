/*
 * Drives the aura object that accompanies a fighter. A colour number selects the animation
 * trigger, the tint and, for the transformation, the particle materials; starting a look also sets
 * is_Target_Pos, from which after_frame decides what to follow. Add_Start_Shaiyan_Effect must name
 * the fighter first, because both the following and the calls back to the player depend on it. The
 * aura's animations in turn call operations here to switch particles and to finish the
 * transformation. The template at the end assembles the object with its four particle children.
 */
#include "fight/effects/shaiyan_effect.h"

#include <mutex>

#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

const ac::PlayedBy kAuraPlays{"aura", "the aura object", {"shaiyan_Effect_Controller"}};

// Fixes the particle number at compile time, which gives the animations one operation per particle
// without an argument. N counts from 1.
template <int N>
void play_particle(shaiyan_Effect_Controller& c, const ac::OpArg&) {
  c.Particle_Play(N);
}
template <int N>
void stop_particle(shaiyan_Effect_Controller& c, const ac::OpArg&) {
  c.Particle_Stop(N);
}

struct ColourRow {
  const char* power_1;
  const char* power_2;
  const char* transformation;  // empty: none
  const char* dash;
};

// Indexed by colour number. Some looks are shared: 1 and 2 use the same dash, 5 uses the dash of
// 0, and 8 repeats 7 but has no transformation.
constexpr ColourRow kColours[9] = {
    {"1_Blood", "2_P_Blood", "3_SUp_Blood", "5_Dash_Blood"},
    {"1_Blue_1", "2_P_Blue_1", "3_SUp_Blue_1", "5_Dash_Blue"},
    {"1_Blue_2", "2_P_Blue_2", "3_SUp_Blue_2", "5_Dash_Blue"},
    {"1_Green", "2_P_Green", "3_SUp_Green", "5_Dash_Green"},
    {"1_Pink", "2_P_Pink", "3_SUp_Pink", "5_Dash_Pink"},
    {"1_Red", "2_P_Red", "3_SUp_Red", "5_Dash_Blood"},
    {"1_White", "2_P_White", "3_SUp_White", "5_Dash_White"},
    {"1_Yellow", "2_P_Yellow", "3_SUp_Yellow", "5_Dash_Yellow"},
    {"1_Yellow", "2_P_Yellow", "", "5_Dash_Yellow"},
};

// Outside 0 to 8 the result is null, which the trigger functions below turn into an empty string,
// and fire ignores that.
const ColourRow* row(int colour) { return colour >= 0 && colour <= 8 ? &kColours[colour] : nullptr; }

// Start colours of the aura particles by colour number 0..7; 8 reuses yellow.
const std::vector<ac::Color>& aura_colours() {
  static const std::vector<ac::Color> c = [] {
    std::vector<ac::Color> v;
    for (int n = 0; n <= 7; ++n) v.push_back(fight::aura_colour(n));
    return v;
  }();
  return c;
}

}  // namespace

ac::Color fight::aura_colour(int number) {
  switch (number) {
    case 0: return {0.62f, 0.03f, 0.08f, 1};   // Blood
    case 1: return {0.30f, 0.62f, 1.00f, 1};   // Blue_1
    case 2: return {0.30f, 0.95f, 1.00f, 1};   // Blue_2
    case 3: return {0.35f, 1.00f, 0.40f, 1};   // Green
    case 4: return {1.00f, 0.45f, 0.82f, 1};   // Pink
    case 5: return {1.00f, 0.22f, 0.15f, 1};   // Red
    case 6: return {0.95f, 0.96f, 1.00f, 1};   // White
    case 7: return {1.00f, 0.86f, 0.22f, 1};   // Yellow
    // This shade differs from 7, but the aura object does not use it for its tint: fire maps 8 to
    // entry 7.
    case 8: return {1.00f, 0.92f, 0.35f, 1};   // Yellow (no transformation look)
    default: return {1, 1, 1, 1};
  }
}

std::string shaiyan_Effect_Controller::power_up_1_trigger(int c) { return row(c) ? row(c)->power_1 : ""; }
std::string shaiyan_Effect_Controller::power_up_2_trigger(int c) { return row(c) ? row(c)->power_2 : ""; }
std::string shaiyan_Effect_Controller::transformation_trigger(int c) {
  return row(c) ? row(c)->transformation : "";
}
std::string shaiyan_Effect_Controller::dash_trigger(int c) { return row(c) ? row(c)->dash : ""; }

void shaiyan_Effect_Controller::on_create() {
  animator_ = object().get<ac::Animator>();
  // Child Particle_1 goes to index 0, and so on. Entries assigned beforehand are kept.
  for (int i = 0; i < 4; ++i)
    if (!particle_Effect[size_t(i)])
      if (auto* c = object().find_child("Particle_" + std::to_string(i + 1)))
        particle_Effect[size_t(i)] = c->get<ac::ParticleEffect>();
  if (shaiyan_Up_Color.empty()) shaiyan_Up_Color = aura_colours();
  // Leaves a list alone if it already has entries; otherwise it adds eight names, such as
  // aura_flame_0 to aura_flame_7. The third particle has no list and keeps its own material.
  auto fill = [](std::vector<std::string>& v, const std::string& stem) {
    if (!v.empty()) return;
    for (int c = 0; c < 8; ++c) v.push_back(stem + std::to_string(c));
  };
  fill(shaiyan_Up_Material_Particle_1, "aura_flame_");
  fill(shaiyan_Up_Material_Particle_2, "aura_spark_");
  fill(shaiyan_Up_Material_Particle_4, "aura_ring_");
  // The unscaled reference for after_frame. Multiplying the current scale instead would compound
  // the fighter's scale frame after frame.
  base_Scale = object().scale;
  register_ops(operations);
}

// Called by the aura's animations.
const ac::OpTable<shaiyan_Effect_Controller> shaiyan_Effect_Controller::operations{
    "shaiyan_Effect_Controller",
    {
        {"Add_Shaiyan_Up", ac::member<&shaiyan_Effect_Controller::Add_Shaiyan_Up>},
        {"End_Shaiyan_Up_level", ac::member<&shaiyan_Effect_Controller::End_Shaiyan_Up_level>},
        {"Particle_1_Play", &play_particle<1>},
        {"Particle_2_Play", &play_particle<2>},
        {"Particle_3_Play", &play_particle<3>},
        {"Particle_4_Play", &play_particle<4>},
        {"Particle_1_Stop", &stop_particle<1>},
        {"Particle_2_Stop", &stop_particle<2>},
        {"Particle_3_Stop", &stop_particle<3>},
        {"Particle_4_Stop", &stop_particle<4>},
        {"Active_All_Particle", ac::member<&shaiyan_Effect_Controller::Active_All_Particle>},
        {"End_All_Particle", ac::member<&shaiyan_Effect_Controller::End_All_Particle>},
    }};

ac::Animator* shaiyan_Effect_Controller::ani() {
  if (!animator_) animator_ = object().get<ac::Animator>();
  return animator_;
}

void shaiyan_Effect_Controller::fire(const std::string& trigger, int colour) {
  // Recorded even when empty, so last_Trigger shows that the latest request had no visual. An
  // empty trigger also leaves the tint unchanged.
  last_Trigger = trigger;
  if (trigger.empty()) return;
  if (auto* a = ani()) {
    // A stale "Idle" must not end the visual that starts now.
    if (trigger != "Idle") a->reset_trigger("Idle");
    a->set_trigger(trigger);
  }
  if (auto* look = object().get<ac::EffectLook>()) {
    const auto& colours = shaiyan_Up_Color.empty() ? aura_colours() : shaiyan_Up_Color;
    // Colour 8 shares the tint of 7, as the list normally ends there. The -1 passed by looks
    // without a colour fails the range check and keeps the present tint.
    int c = colour == 8 ? 7 : colour;
    if (c >= 0 && size_t(c) < colours.size()) look->color = colours[size_t(c)];
  }
}

void shaiyan_Effect_Controller::Add_Start_Shaiyan_Effect(ac::GameObject* fighter) {
  game_Controll_Script = engine().find_with_tag("GameController");
  animator_ = object().get<ac::Animator>();
  if (object().parent()) {
    // The world position is read before the parent is removed and then stored as the local one, so
    // the aura does not jump. A child at (1, 0, 0) under an unscaled, unrotated parent at (5, 0,
    // 0) stays at (6, 0, 0).
    ac::Vec3 at = object().world_position();
    object().set_parent(nullptr);
    object().position = at;
  }
  target_Power_Up = fighter;
  is_Target_Pos = 0;
  // Only a fighter with a PlayerController receives the calls made from the animations; for any
  // other this stays empty and they are skipped.
  player_Contro = (fighter && fighter->get<PlayerController>()) ? fighter : nullptr;
}

void shaiyan_Effect_Controller::Set_1_Power_Up_Effect(int c) {
  fire(power_up_1_trigger(c), c);
  // Set even if the colour is unknown: no new visual starts, but the aura begins to follow the
  // fighter.
  is_Target_Pos = 1;
}

void shaiyan_Effect_Controller::Set_2_Shaiyan_Effect(int c) {
  fire(power_up_2_trigger(c), c);
  is_Target_Pos = 1;
}

void shaiyan_Effect_Controller::Add_Dash_Effect(int c) {
  fire(dash_trigger(c), c);
  is_Target_Pos = 1;
}

void shaiyan_Effect_Controller::Set_3_Shaiyan_Up_Level(int c) {
  last_Trigger.clear();
  if (c >= 0 && c <= 7) {
    auto pick = [c](const std::vector<std::string>& v) { return size_t(c) < v.size() ? v[size_t(c)] : std::string(); };
    // Materials and start colours are set before the trigger, so particles started by the
    // animation already have the new look. The third particle, index 2, gets the colour only.
    // Colour 8 skips this whole block and merely turns on following.
    if (particle_Effect[0]) particle_Effect[0]->material = pick(shaiyan_Up_Material_Particle_1);
    if (particle_Effect[1]) particle_Effect[1]->material = pick(shaiyan_Up_Material_Particle_2);
    if (particle_Effect[3]) particle_Effect[3]->material = pick(shaiyan_Up_Material_Particle_4);
    if (size_t(c) < shaiyan_Up_Color.size())
      for (auto* p : particle_Effect)
        if (p) p->start_color = shaiyan_Up_Color[size_t(c)];
    fire(transformation_trigger(c), c);
  }
  is_Target_Pos = 1;
}

void shaiyan_Effect_Controller::Add_Effect_Swift_Character() {
  fire("7_Swif_Character", -1);
  // Mode 2 follows the position alone, without the fighter's rotation or scale.
  is_Target_Pos = 2;
}

void shaiyan_Effect_Controller::Add_Effect_begin_Play_Game(ac::GameObject* entrance_point) {
  target_Body_Begin_Game = entrance_point;
  fire("6_Begin_Game_Effect", -1);
  // Mode 3 takes the position from the entrance point but rotation and scale from the fighter.
  is_Target_Pos = 3;
}

void shaiyan_Effect_Controller::End_All_Ani_Shaiyan() {
  // The aura stays where it is from now on, since after_frame moves nothing in mode 0.
  is_Target_Pos = 0;
  fire("Idle", -1);
}

void shaiyan_Effect_Controller::Add_Shaiyan_Up() {
  if (auto* p = player_Contro.get()) p->call("Shaiyan_Up_level");
}

void shaiyan_Effect_Controller::End_Shaiyan_Up_level() {
  // Following and visual are reset before the player is called, so an aura started by one of these
  // calls is not wiped out again.
  is_Target_Pos = 0;
  fire("Idle", -1);
  if (auto* p = player_Contro.get()) {
    p->call("Skill_3_Active_Ui");
    p->call("EndSkill");
    p->call("Return_Player_Boss_Nomar_Camera_Pos");
  }
}

void shaiyan_Effect_Controller::Particle_Play(int n) {
  // Numbers outside 1 to 4 and missing particles are ignored, so an animation may name a particle
  // this object lacks.
  if (n >= 1 && n <= 4 && particle_Effect[size_t(n - 1)]) particle_Effect[size_t(n - 1)]->play();
}

void shaiyan_Effect_Controller::Particle_Stop(int n) {
  if (n >= 1 && n <= 4 && particle_Effect[size_t(n - 1)]) particle_Effect[size_t(n - 1)]->stop();
}

void shaiyan_Effect_Controller::Active_All_Particle() {
  for (int i = 1; i <= 4; ++i) Particle_Play(i);
}

void shaiyan_Effect_Controller::End_All_Particle() {
  for (int i = 1; i <= 4; ++i) Particle_Stop(i);
}

void shaiyan_Effect_Controller::after_frame() {
  auto& me = object();
  auto follow_scale = [&](const ac::GameObject& f) {
    ac::Vec3 fs = f.world_scale();
    // The fighter's sign carries over, so a mirrored one mirrors the aura: base x 1.5 with fighter
    // x -1 gives -1.5. Depth keeps its base value. This writes a local scale from a world scale,
    // which fits because the aura was detached from its parent.
    me.scale = {fs.x * base_Scale.x, fs.y * base_Scale.y, base_Scale.z};
  };
  switch (is_Target_Pos) {
    case 1:
      // If the fighter is gone, the aura keeps its last position, rotation and scale.
      if (auto* f = target_Power_Up.get()) {
        me.set_world_position(f->world_position());
        me.rotation = f->rotation;
        follow_scale(*f);
      }
      break;
    case 2:
      if (auto* f = target_Power_Up.get()) {
        me.set_world_position(f->world_position());
        me.rotation = 0;
      }
      break;
    case 3:
      // The two targets are checked separately: without an entrance point the aura still turns and
      // scales with the fighter.
      if (auto* p = target_Body_Begin_Game.get()) me.set_world_position(p->world_position());
      if (auto* f = target_Power_Up.get()) {
        me.rotation = f->rotation;
        follow_scale(*f);
      }
      break;
    default:
      break;
  }
}

namespace fight {

void register_effect_templates() {
  static std::once_flag once;
  // Repeated calls, even from several threads, register the template once.
  std::call_once(once, [] {
    ac::Templates::add("Shaiya_Effect_Ani", [](ac::GameObject& o) {
      o.name = "Shaiya_Effect_Ani";
      o.add<ac::Animator>(&ac::AnimatorController::load("aura"));
      o.add<ac::EffectLook>().family = "aura";
      const char* effects[4] = {"aura_flame", "aura_spark", "aura_lightning", "aura_ring"};
      for (int i = 0; i < 4; ++i) {
        auto& p = o.engine().create("Particle_" + std::to_string(i + 1), &o);
        auto& pe = p.add<ac::ParticleEffect>();
        pe.effect = effects[i];
        // A looping particle runs on until it is stopped, so the animations need the stop
        // operations as well.
        pe.loop = true;
      }
      // Added last, so that the animator and the named children are there when its on_create looks
      // for them.
      o.add<shaiyan_Effect_Controller>();
    });
  });
}

}  // namespace fight
