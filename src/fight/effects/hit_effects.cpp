/*
 * Applies a hit to its victim and shows it with an object from a fixed pool. Add_Hit_Effect runs
 * the whole path: damage, choice of a table row or the block look, then animation, sound, shake,
 * particles and placement, and last the step to the next slot. Damage has to come first because
 * the block look depends on the victim's state afterwards. Three vectors describe the pool slot by
 * slot and must keep the same order. The chosen looks stay in member fields between hits.
 */
#include "fight/effects/hit_effects.h"

#include <array>

#include "core/fight_names.h"
#include "fight/effects/audio_cues.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

// Each pooled effect plays the "hit_effect" controller.
const ac::PlayedBy kEffectPlays{"hit_effect", "a pooled hit effect", {"Ani_Hit_Effect"}};

// Finished effects are moved here instead of being deactivated or destroyed. The value is a local
// position under the controller object.
const ac::Vec3 kParked{200, 200, 200};

enum class Shake { None, Combo, Laght };

// The material fields are indices into par_Material_1 and par_Material_2. A particle flag of 1
// plays that particle, and random_angle 1 draws a rotation where 0 copies that of the hit place.
// With block_variant set, a guarding victim replaces the whole row by the block look.
struct EffectRow {
  int number;
  const char* trigger;
  bool block_variant;
  int particle_1, particle_2, random_angle;
  int material_1, material_2;
  const char* cue;  // empty: no cue
  Shake shake;
};

// One row per hit-effect number; numbers not listed repeat the previous hit's looks.
constexpr std::array<EffectRow, 20> kEffects{{
    {1, "1_Blood_Effect", true, 1, 0, 0, 1, 0, "Audio_Hurt_Big", Shake::Combo},
    {2, "2_Blood_Slash", true, 1, 0, 1, 1, 0, "Audio_Dash", Shake::Combo},
    {3, "3_Exploy_smail_1", true, 1, 1, 1, 1, 0, "Audio_Exploy_1", Shake::Combo},
    {4, "4_Exploy_smail_2", false, 1, 1, 1, 1, 0, "Audio_Skill_Exploy", Shake::Combo},
    {5, "5_Exploy_Big", false, 1, 1, 1, 1, 1, "Audio_Exploy_2", Shake::Laght},
    {6, "6_Exploy_Ice", true, 1, 0, 1, 2, 0, "Audio_Skill_Exploy", Shake::Combo},
    {7, "7_Exploy_Electric", true, 1, 0, 1, 2, 0, "Audio_Lighning_Simple", Shake::Combo},
    {8, "8_Hit_Attack", true, 1, 0, 1, 1, 0, "Audio_Skill_Hurt", Shake::Combo},
    {9, "9_Hit_Smail", true, 1, 0, 1, 1, 0, "Audio_Skill_Hurt", Shake::Combo},
    {10, "10_Hit_Big", false, 1, 1, 1, 1, 0, "Audio_Hurt_Big", Shake::Laght},
    {11, "12_Tele", false, 0, 0, 0, 0, 0, "Audio_Dash", Shake::None},
    {12, "13_Kockage_4_Slast", false, 0, 0, 1, 0, 0, "Audio_Tele", Shake::Combo},
    {13, "14_Hit_Suriken", true, 1, 0, 1, 1, 0, "Audio_Dash", Shake::None},
    {14, "15_Slast_Red", false, 1, 0, 1, 1, 0, "Audio_Tele", Shake::Combo},
    {15, "16_Slast_Ping", false, 1, 0, 1, 1, 0, "Audio_Tele", Shake::Combo},
    {16, "Z_Veta_Boom", false, 1, 1, 1, 1, 0, "Audio_Exploy_2", Shake::None},
    {17, "Z_Ring_1", false, 0, 1, 1, 0, 0, "", Shake::None},
    {19, "18_Active_Skill", false, 1, 0, 0, 0, 0, "Audio_Skill_Begin_Actives", Shake::None},
    {20, "19_Punch_Effect_1", false, 1, 0, 1, 1, 0, "Audio_Skill_Hurt", Shake::None},
    {50, "4_Exploy_smail_2", false, 1, 1, 1, 1, 0, "Audio_Skill_Exploy", Shake::None},
}};

// This number has no row of its own; the block branch in Add_Hit_Effect supplies its looks.
constexpr int kAlwaysBlock = 18;  // always shows the block effect

// Searches by number, since position and number differ: 19 follows 17, and 50 comes last. Null
// means the number is not listed.
const EffectRow* find_row(int number) {
  for (auto& r : kEffects)
    if (r.number == number) return &r;
  return nullptr;
}

// An index outside the list yields a shared empty string. It is static because the function
// returns a reference, which must outlive the call.
const std::string& pick(const std::vector<std::string>& list, int index) {
  static const std::string none;
  if (index < 0 || size_t(index) >= list.size()) return none;
  return list[size_t(index)];
}

}  // namespace

// ---- Ani_Hit_Effect ----

void Ani_Hit_Effect::find_parts() {
  // The particles are found by child name, so the children must exist before this runs. Whatever
  // is missing stays null and is skipped later.
  ani = object().get<ac::Animator>();
  if (auto* c = object().find_child("Particle_1")) particle_1 = c->get<ac::ParticleEffect>();
  if (auto* c = object().find_child("Particle_2")) particle_2 = c->get<ac::ParticleEffect>();
}

const ac::OpTable<Ani_Hit_Effect> Ani_Hit_Effect::operations{
    "Ani_Hit_Effect", {{"End_Hit_Effect_Ani", ac::member<&Ani_Hit_Effect::End_Hit_Effect_Ani>}}};

void Ani_Hit_Effect::on_create() {
  find_parts();
  register_ops(operations);
}

void Ani_Hit_Effect::Add_Ani_Effect(const std::string& material_1, const std::string& material_2,
                                    int particle_1_on, int particle_2_on) {
  // Both materials are set even if only one particle plays, and before play, so that a particle
  // starts with the look of this hit.
  if (particle_1) particle_1->material = material_1;
  if (particle_2) particle_2->material = material_2;
  if (particle_1_on == 1 && particle_1) particle_1->play();
  if (particle_2_on == 1 && particle_2) particle_2->play();
}

// Nothing marks the slot as free here: Add_Hit_Effect takes slots in strict rotation, whether or
// not this has been called.
void Ani_Hit_Effect::End_Hit_Effect_Ani() {
  if (ani) ani->set_trigger("End_Hit_Ani");
  object().position = kParked;
}

// ---- Hit_Effects_Controller ----

ac::GameObject& Hit_Effects_Controller::create(ac::Engine& engine, int pool_size) {
  auto& root = engine.create("Hit_Effects_Controller");
  root.tag = "Hit_Controller";
  auto& controller = root.add<Hit_Effects_Controller>();
  const auto& anim = ac::AnimatorController::load("hit_effect");
  for (int i = 0; i < std::max(1, pool_size); ++i) {
    auto& fx = engine.create("Hit_Effect_" + std::to_string(i), &root);
    fx.position = kParked;
    fx.add<ac::Animator>(&anim);
    fx.add<ac::EffectLook>().family = "hit";
    for (const char* name : {"Particle_1", "Particle_2"}) {
      auto& p = engine.create(name, &fx);
      auto& pe = p.add<ac::ParticleEffect>();
      pe.effect = std::string(name) == "Particle_1" ? "spark" : "smoke";
    }
    // Comes after the animator and both particle children, which find_parts looks up.
    auto& script = fx.add<Ani_Hit_Effect>();
    script.find_parts();
    controller.hit_Object.push_back(&fx);
  }
  // The controller was added while hit_Object was still empty, so the per-slot vectors can only be
  // filled now.
  controller.find_pool();
  return root;
}

void Hit_Effects_Controller::find_pool() {
  hit_Script_Contro.clear();
  hit_Animator.clear();
  for (auto* o : hit_Object) {
    // Null is stored for a missing object or component, so an index means the same slot in all
    // three vectors.
    hit_Script_Contro.push_back(o ? o->get<Ani_Hit_Effect>() : nullptr);
    hit_Animator.push_back(o ? o->get<ac::Animator>() : nullptr);
  }
}

void Hit_Effects_Controller::on_create() {
  find_pool();
  // References set beforehand are kept. If an object does not exist yet, cue and shake search
  // again when they need it, so creation order does not matter.
  if (!game_Control) game_Control = engine().find_with_tag("GameController");
  if (!p_B_Audio_Script) p_B_Audio_Script = engine().find_with_tag("Audio_Effect_Controller");
  register_ops(operations);
}

const ac::OpTable<Hit_Effects_Controller> Hit_Effects_Controller::operations{
    "Hit_Effects_Controller",
    {
        {"Add_Camera_Shaker_Combo", ac::member<&Hit_Effects_Controller::Add_Camera_Shaker_Combo>},
        {"Add_Camera_Shaker_Laght", ac::member<&Hit_Effects_Controller::Add_Camera_Shaker_Laght>},
        {"Add_Endless_Shaker_Laght", ac::member<&Hit_Effects_Controller::Add_Endless_Shaker_Laght>},
        {"Add_Endless_Shaker_Small", ac::member<&Hit_Effects_Controller::Add_Endless_Shaker_Small>},
        {"End_Camera_Shaker_Laght", ac::member<&Hit_Effects_Controller::End_Camera_Shaker_Laght>},
    }};

// Until this is called both references are empty, and hits show their effect without damaging
// anyone. Call it again whenever a fighter object is replaced.
void Hit_Effects_Controller::Hit_Add_Player_Boss_Object(ac::GameObject* player, ac::GameObject* opponent) {
  player_Con = player;
  boss_Con = opponent;
}

bool Hit_Effects_Controller::deliver(int victim, int kind) {
  ac::GameObject* target = victim == hit_victim::kPlayer     ? player_Con.get()
                           : victim == hit_victim::kOpponent ? boss_Con.get()
                                                             : nullptr;
  // No target, or a target without a HitVictim, counts as not blocking.
  if (!target) return false;
  if (auto* v = target->get<HitVictim>()) {
    v->take_hit(kind);
    return v->is_blocking();
  }
  return false;
}

void Hit_Effects_Controller::Add_Hit_Effect(ac::GameObject* place, int victim, float radius, float scale,
                                            int number, int kind) {
  // A hit must count even when there is nothing to show it with. The return also keeps the modulo
  // at the end from dividing by zero.
  if (hit_Object.empty()) {
    ac::log().warn("Add_Hit_Effect: the hit-effect pool is empty");
    deliver(victim, kind);
    return;
  }
  // The cursor is a public field and the pool can shrink, so an index out of range starts over at
  // slot 0.
  if (hit_number < 0 || size_t(hit_number) >= hit_Object.size()) hit_number = 0;
  ac::GameObject* fx = hit_Object[size_t(hit_number)];
  if (fx) fx->set_active(true);

  is_Player_Boss_Defe = deliver(victim, kind);

  // Cleared first, so these fields describe this hit alone. An empty cue or shake also means that
  // none is sent below.
  last_Trigger.clear();
  last_Cue.clear();
  last_Shake.clear();
  const EffectRow* row = find_row(number);
  // Number 1 against a guarding victim shows the block look. Number 4 has no block variant and
  // keeps its explosion even when the victim guards.
  const bool block = number == kAlwaysBlock || (row && row->block_variant && is_Player_Boss_Defe);
  std::string trigger;
  if (block) {
    trigger = "11_Hit_Block";
    par_1_Is_Active = 1;
    par_2_Is_Active = 0;
    is_Random_Angle = 1;
    choose_Material_1 = pick(par_Material_1, 0);
    choose_Material_2 = pick(par_Material_2, 0);
    last_Cue = "Audio_Block";
    // Row 13 asks for no shake, and its blocked form does not shake either.
    if (number != 13) last_Shake = "Add_Camera_Shaker_Combo";
  } else if (row) {
    trigger = row->trigger;
    par_1_Is_Active = row->particle_1;
    par_2_Is_Active = row->particle_2;
    is_Random_Angle = row->random_angle;
    choose_Material_1 = pick(par_Material_1, row->material_1);
    choose_Material_2 = pick(par_Material_2, row->material_2);
    last_Cue = row->cue;
    if (row->shake == Shake::Combo) last_Shake = "Add_Camera_Shaker_Combo";
    if (row->shake == Shake::Laght) last_Shake = "Add_Camera_Shaker_Laght";
  }
  // Any other number keeps the looks and flags the previous hit chose.

  if (!trigger.empty() && size_t(hit_number) < hit_Animator.size() && hit_Animator[size_t(hit_number)]) {
    auto* a = hit_Animator[size_t(hit_number)];
    // A parked effect may still hold its end trigger; it must not cut the new effect short.
    a->reset_trigger("End_Hit_Ani");
    a->set_trigger(trigger);
  }
  // Empty for an unlisted number: such a hit starts no animation, sound or shake, but still
  // applies the kept materials and particle flags and is placed like the others.
  last_Trigger = trigger;
  if (!last_Cue.empty()) cue(last_Cue);
  if (!last_Shake.empty()) shake(last_Shake);

  if (size_t(hit_number) < hit_Script_Contro.size() && hit_Script_Contro[size_t(hit_number)])
    hit_Script_Contro[size_t(hit_number)]->Add_Ani_Effect(choose_Material_1, choose_Material_2, par_1_Is_Active,
                                                          par_2_Is_Active);
  if (fx) {
    auto& rnd = engine().look_random();  // where the effect shows is looks only
    fx->scale = {scale, scale, scale};
    fx->rotation = is_Random_Angle == 1 ? float(rnd.range(0, 360)) : (place ? place->rotation : 0.f);
    // Without a place the effect appears around the world origin, unrotated unless a random angle
    // was chosen.
    ac::Vec3 at = place ? place->world_position() : ac::Vec3{};
    // The two offsets are drawn separately, so the effect lands in a square, not a circle. With
    // radius 0.5 around (3, 1), x lies between 2.5 and 3.5 and y between 0.5 and 1.5.
    float dx = rnd.range(-radius, radius);
    float dy = rnd.range(-radius, radius);
    pos_Object_To_Add_Hit = {at.x + dx, at.y + dy, at.z};
    fx->set_world_position(pos_Object_To_Add_Hit);
  }
  // With 16 slots, slot 15 is followed by slot 0, so the seventeenth hit takes over the first
  // effect even if that is still showing.
  hit_number = (hit_number + 1) % int(hit_Object.size());
}

void Hit_Effects_Controller::cue(const std::string& name) {
  if (!p_B_Audio_Script) p_B_Audio_Script = engine().find_with_tag("Audio_Effect_Controller");
  if (auto* o = p_B_Audio_Script.get()) {
    // The result is ignored: a cue dropped for coming too soon changes nothing else about the hit.
    if (auto* a = o->get<P_B_Audio_Controller>()) a->Play_Cue(name);
  }
}

// The preset is the name of an operation on the match controller; without such an object the shake
// is skipped.
void Hit_Effects_Controller::shake(const std::string& preset) {
  if (!game_Control) game_Control = engine().find_with_tag("GameController");
  if (auto* g = game_Control.get()) g->call(preset);
}

void Hit_Effects_Controller::Add_Camera_Shaker_Combo() { shake("Add_Camera_Shaker_Combo"); }
void Hit_Effects_Controller::Add_Camera_Shaker_Laght() { shake("Add_Camera_Shaker_Laght"); }
// The operation sent has a different name from this method; the other four forward their own name.
void Hit_Effects_Controller::Add_Endless_Shaker_Laght() { shake("Add_SY_Shaker_Laght"); }
void Hit_Effects_Controller::Add_Endless_Shaker_Small() { shake("Add_Endless_Shaker_Small"); }
void Hit_Effects_Controller::End_Camera_Shaker_Laght() { shake("End_Camera_Shaker_Laght"); }
