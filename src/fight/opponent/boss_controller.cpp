// The opponent's status and spawning, its side of the 3Vs3 relay, and what hits do to it.
// Its behaviour is boss_behaviour.cpp, its actions and animation steps boss_actions.cpp.
#include "fight/opponent/boss_controller.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/effects/skill_objects.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/opponent_content.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/widgets.h"

// These statics belong to the class and not to one opponent, so each load overwrites them:
// set_fighting_values writes the damage and crit chance, and Load_Boss_Status the crit multiplier
// and the skill factors. The values here only hold until the first spawn.
int Boss_Controller::boss_Dame = 0;
int Boss_Controller::total_Crit_Value = 0;
float Boss_Controller::total_Dmg_Crit_Value = 2;
float Boss_Controller::b_Skill_1_Dame = 1, Boss_Controller::b_Skill_2_Dame = 1, Boss_Controller::b_Skill_3_Dame = 1;

namespace {

const ac::PlayedBy kOpponentPlays{"boss", "the opponent", {"Boss_Controller"}};

// Multipliers on the waits between decisions, so a larger number means a slower opponent: a wait
// of 0.5 lasts 1.1 at 2.2 and stays 0.5 at 1.0. Load_Boss_Status draws one entry per spawn.
constexpr float kPace[5] = {2.2f, 1.8f, 1.5f, 1.2f, 1.0f};
constexpr const char* kTrainingForm = "Boss_Menu/2_Cool_Boss";
constexpr int kSkill1Ring = 10;
constexpr ac::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr ac::Color kFullColour{1, 1, 1, 1};

// The 3Vs3 relay's factor for the squad member of spawn 1, 2, 3.
float squad_factor(int spawn) { return spawn >= 3 ? 2.f : (spawn == 2 ? 1.5f : 1.f); }

// Multiplies in single precision and cuts the fraction off instead of rounding: 1001 at 1.5 gives
// 1501.5 and returns 1501. Integers above 2^24 may already lose their lowest digits in the
// conversion to float.
int32_t times(int32_t v, float k) { return static_cast<int32_t>(static_cast<float>(v) * k); }

}  // namespace

// Starting values only; set_fighting_values replaces max_Power_Enegi on every load, before the
// recharge rate is derived from it.
Boss_Controller::Boss_Controller() {
  energy = 100;
  max_Power_Enegi = 400;
}

bool Boss_Controller::training() const { return setup().training(); }

// Null both when there is no other object and when that object carries no PlayerController, so
// callers test the result before using it.
PlayerController* Boss_Controller::player() const {
  ac::GameObject* p = other();
  return p ? p->get<PlayerController>() : nullptr;
}

shaiyan_Effect_Controller* Boss_Controller::aura() const {
  ac::GameObject* a = shaiyan_Object.get();
  return a ? a->get<shaiyan_Effect_Controller>() : nullptr;
}

// Without a player the distance is 0, which reads as "already there": in on_frame a run-up or a
// dash then ends instead of waiting for a target that does not exist, as long as its own distance
// is not negative.
float Boss_Controller::distance_to_player() const {
  ac::GameObject* p = other();
  return p ? distance(object().position, p->position) : 0.f;
}

using B = Boss_Controller;

// Binds operation names, as text, to methods. Several keys carry leading underscores that the
// method lacks, so renaming a method must leave its key alone. Begin_Shaiya_Effect_Spect_Audio is
// bound to an empty body, so the call is accepted and does nothing.
// Add_Number_Attack_Per_Animation takes the float argument unless it is 0, and then the integer
// one.
const ac::OpTable<Boss_Controller> Boss_Controller::operations{
    "Boss_Controller",
    {
        // Hits and death.
        {"End_Hurt_Ani", ac::member<&B::End_Hurt_Ani>},
        {"Add_End_Fly_Hurt", ac::member<&B::Add_End_Fly_Hurt>},
        {"Check_Idle_Animation", ac::member<&B::Check_Idle_Animation>},
        {"Set_End_Death_Player", ac::member<&B::Set_End_Death_Player>},
        // The combo chain; its first attack is scheduled by name.
        {"_Set_Boss_Attack_Combo_1", ac::member<&B::_Set_Boss_Attack_Combo_1>},
        {"_____Check_Combo_2_3_4_5", ac::member<&B::Check_Combo_2_3_4_5>},
        {"Add_Number_Attack_Per_Animation",
         [](B& b, const ac::OpArg& a) { b.Add_Number_Attack_Per_Animation(a.f != 0 ? a.f : static_cast<float>(a.i)); }},
        {"Check_Nomar_Attack_Per_Hit", ac::member<&B::Check_Nomar_Attack_Per_Hit>},
        {"Check_Big_Nomar_Attack_Per_Hit", ac::member<&B::Check_Big_Nomar_Attack_Per_Hit>},
        {"_Check_End_Attack_5", ac::member<&B::Check_End_Attack_5>},
        {"End_Move_Attack", ac::member<&B::End_Move_Attack>},
        {"EndSkill", ac::member<&B::EndSkill>},
        // Power-up and block.
        {"Check_Shaiyan_Ani", ac::member<&B::Check_Shaiyan_Ani>},
        {"Begin_Shaiya_Effect", ac::member<&B::Begin_Shaiya_Effect>},
        {"Begin_Shaiya_Effect_Spect_Audio", [](B&, const ac::OpArg&) {}},
        {"End_Shaiya_Effect", ac::member<&B::End_Shaiya_Effect>},
        {"End_Defe_Boss_Ani", ac::member<&B::End_Defe_Boss_Ani>},
        {"Check_Defe", ac::member<&B::Check_Defe>},
        // Skills, teleports and their objects.
        {"Unlock_Skill_1", ac::member<&B::Unlock_Skill_1>},
        {"Add_Ball_Skill_1", ac::member<&B::Add_Ball_Skill_1>},
        {"Set_Spect_Run_Skill", ac::member<&B::Set_Spect_Run_Skill>},
        {"Add_Tele_Skill_0_0_0_Angle", ac::member<&B::Add_Tele_Skill_0_0_0_Angle>},
        {"Add_Tele_Nomar_Non_Attack", ac::member<&B::Add_Tele_Nomar_Non_Attack>},
        {"Add_Tele_Spect_Attack", ac::member<&B::Add_Tele_Spect_Attack>},
        {"Add_Check_Angle_On_Skill_Running", [](B& b, const ac::OpArg&) { b.face_player(); }},
        {"Active_Start_Skill_2_3", ac::member<&B::Active_Start_Skill_2_3>},
        {"Active_Skill_2_3_Effect_Object", ac::member<&B::Active_Skill_2_3_Effect_Object>},
        {"End_Skill_2_3_Object", ac::member<&B::End_Skill_2_3_Object>},
        {"Skill_3_Active_Ui", ac::member<&B::Skill_3_Active_Ui>},
        {"Begin_Player_Boss_Set_Up_Camera_Pos", ac::member<&B::Begin_Player_Boss_Set_Up_Camera_Pos>},
        {"Return_Player_Boss_Nomar_Camera_Pos", ac::member<&B::Return_Player_Boss_Nomar_Camera_Pos>},
        // Hits, effects, shakes and sounds put by its animations.
        {"______Add_Effect_Dmg_Skill_To_Enemy", ac::member<&B::Add_Effect_Dmg_Skill_To_Enemy>},
        {"______Add_Effect_To_Me", ac::member<&B::Add_Effect_To_Me>},
        {"_____Add_End_Skill_2", ac::member<&B::Add_End_Skill_2>},
        {"_____Add_Skill_3_Damage", ac::member<&B::Add_Skill_3_Damage>},
        {"______Add_Camera_Shaker", ac::member<&B::Add_Camera_Shaker>},
        {"_____Add_Audio_Sound", ac::member<&B::Add_Audio_Sound>},
    }};

void Boss_Controller::on_create() {
  find_parts();
  register_ops(operations);
}

// Has to run before the first spawn: Load_Boss_Begin_Or_Next_Boss reads
// distan_Atk_Move_RunSkill_Dash for the attack distance and hands target_Body_Pos to the aura.
void Boss_Controller::Set_Object_Values(const fight::OpponentObjectValues& v) {
  distan_Atk_Move_RunSkill_Dash = v.distan_Atk_Move_RunSkill_Dash;
  skill_2_Phase_Run_Or_Tele_Or_Nomar = v.skill_2_Phase_Run_Or_Tele_Or_Nomar;
  skill_3_Phase_Run_Or_Tele_Or_Nomar = v.skill_3_Phase_Run_Or_Tele_Or_Nomar;
  skill_2_Range_Limit = v.skill_2_Range_Limit;
  skill_3_Range_Limit = v.skill_3_Range_Limit;
  boss_Number_Skill = v.boss_Number_Skill;
  // The reference points ride on the body, mirrored with it as it turns.
  auto& e = object().engine();
  // Each point is created as a child of the opponent, so the position given is relative to the
  // body.
  auto child = [&](const std::string& name, ac::Vec2 at) {
    ac::GameObject& c = e.create(name, &object());
    c.position = {at.x, at.y, 0};
    return ac::ObjectRef(&c);
  };
  skill_Pos.clear();
  for (size_t i = 0; i < v.skill_Pos.size(); ++i) skill_Pos.push_back(child("Skill_Pos_" + std::to_string(i), v.skill_Pos[i]));
  target_Body_Pos = child("Target_Body_Pos", v.target_Body_Pos);
  pos_Enemy_Skill_3 = child("Pos_Enemy_Skill_3", v.pos_Enemy_Skill_3);
  pos_Cam_Skill_Follow = child("Pos_Cam_Skill_Follow", {v.pos_Cam_Skill_Follow.x, v.pos_Cam_Skill_Follow.y});
  // The z of this value is not a depth but a uniform scale for x and y, which is why the child
  // above was given x and y only.
  pos_Cam_Skill_Follow->scale = {v.pos_Cam_Skill_Follow.z, v.pos_Cam_Skill_Follow.z, 1};
}

// ---------------------------------------------------------------- spawning

void Boss_Controller::Add_Spawn_Boss(ac::GameObject* audio_object, ac::GameObject* player_object) {
  // All lookups come before the load, because the load uses them: hit_controller_ is handed to
  // each skill-1 projectile, and other_ is what player() and distance_to_player() go through.
  find_parts();
  find_game();
  hit_controller_ = engine().find_with_tag("Hit_Controller");
  audio_ = audio_object;
  other_ = player_object;
  Load_Boss_Begin_Or_Next_Boss(1);
}

// Brings in the squad member of the given number, counted from 1. The order matters: the round
// state is cleared before anything is written to it, and Load_Boss_Status runs before
// build_skill_1_ring because it supplies the projectile's name.
void Boss_Controller::Load_Boss_Begin_Or_Next_Boss(int spawn) {
  auto& e = engine();
  // 1. and 2.: the spawn's state afresh, then what it takes from the object's own values.
  fighter_round = {};
  boss_spawn = {};
  const float d3 = distan_Atk_Move_RunSkill_Dash[3];
  spect_Attack_Pos_Array = {d3, -d3};
  // A dash in on_frame ends at this same distance, so the opponent comes out of it close enough
  // for approach_step to take the in-reach decision.
  distance_Attack = d3;
  score_Spawn_Boss_Challenger_3Vs3 = spawn;
  is_What_Skill_Is_Active = 0;
  current_Power_Enegi = 100;
  // 3.
  Load_Boss_Status();
  // 4. The aura is made with the first spawn and serves every squad member.
  if (!shaiyan_Object) {
    shaiyan_Object = e.instantiate("Shaiya_Effect_Ani", fight::kSkillParked);
    if (shaiyan_Effect_Controller* au = aura()) au->Add_Start_Shaiyan_Effect(&object());
  }
  // 5. and 6.
  build_skill_1_ring();
  // 7.
  if (!training()) {
    // Training skips the entrance, both the animation trigger and the aura's opening effect.
    fire("Begin_Game_Boss");
    if (shaiyan_Effect_Controller* au = aura()) au->Add_Effect_begin_Play_Game(target_Body_Pos.get());
  }
}

// Rebuilds the set of skill-1 projectiles for the current form. The old ones are destroyed before
// the name is tested, so a member without a skill-1 projectile ends with an empty set and not with
// its predecessor's. If an instantiation fails the loop stops, leaving fewer than ten.
void Boss_Controller::build_skill_1_ring() {
  for (ac::ObjectRef& r : s_Ball_Object) destroy_ref(r);
  s_Ball_Object.clear();
  score_S_Ball = 0;
  if (skill_1_String_Name.empty()) return;
  auto* hits = hit_controller_ ? hit_controller_->get<Hit_Effects_Controller>() : nullptr;
  for (int i = 0; i < kSkill1Ring; ++i) {
    ac::GameObject* b = engine().instantiate("Skill_Pefabs/" + skill_1_String_Name, fight::kSkillParkedAtSpawn);
    if (!b) break;  // logged by instantiate: the form names a projectile nobody builds
    if (auto* nb = b->get<New_Base_Boom>()) nb->Add_New_Buttlets(hits, hit_victim::kOpponent);
    s_Ball_Object.push_back(b);
  }
}

// Takes the reference by address so that the caller's own copy is emptied as well; a reference
// that no longer leads to an object is simply cleared.
void Boss_Controller::destroy_ref(ac::ObjectRef& r) {
  if (ac::GameObject* o = r.get()) engine().destroy(*o);
  r = {};
}

// Turns the form chosen for this mode and squad number into a ready opponent: looks, record,
// numbers, displays, then skill objects. Later steps read what earlier ones set, so they cannot be
// moved freely.
void Boss_Controller::Load_Boss_Status() {
  auto& e = engine();
  // 1. Drawn on every spawn, so each squad member of a relay has its own pace.
  boss_Hard_Mode_Score = kPace[std::clamp(e.random().range(0, 5), 0, 4)];
  // 2.
  const fight::FightSetup& set = setup();
  // Clamped because spawn - 1 indexes the opponents in a team fight: spawn 1, 2, 3 reads entry 0,
  // 1, 2.
  const int spawn = std::clamp(score_Spawn_Boss_Challenger_3Vs3, 1, 3);
  if (set.story() || set.challenge())
    character_Load_Name = set.opponents[0];
  else if (set.team())
    character_Load_Name = set.opponents[static_cast<size_t>(spawn - 1)];
  else
    character_Load_Name = kTrainingForm;
  // 3. The template's instance only carries the record; it goes again at the end.
  ac::GameObject* made = e.instantiate(character_Load_Name, fight::kSkillParked);
  // Null in two cases: the template was not made, or it was made but carries no record. In the
  // second case the useless instance is destroyed below before the training form is tried.
  const Character_Record* rec = made ? made->get<Character_Record>() : nullptr;
  Player_Load_Character fallback;
  if (!rec) {
    // A mode screen named a form nobody built: fight on as the training opponent looks,
    // with the mode's numbers, rather than with none.
    ac::log().error("opponent: no character template '{}' (mode {}); using '{}'", character_Load_Name, set.mode,
                    kTrainingForm);
    if (made) e.destroy(*made);
    made = e.instantiate(kTrainingForm, fight::kSkillParked);
    rec = made ? made->get<Character_Record>() : nullptr;
  }
  // A reference into the template's component, not a copy, so the template must live until the
  // last use of r; that is why it is destroyed at the very end. If the training form fails too, r
  // is the default-built fallback.
  const Player_Load_Character& r = rec ? rec->record : fallback;
  // 4.
  if (widgets.name_text) widgets.name_text->text = "BOSS";
  if (widgets.icon) widgets.icon->sprite = r.char_Icon;
  if (const auto* look = made ? made->get<ac::CharacterLook>() : nullptr)
    if (auto* mine = object().get<ac::CharacterLook>()) {
      mine->look = look->look;
      mine->stature = look->stature;
    }
  // The controller is replaced only when its name differs, so a squad member that shares the
  // previous one's animations keeps the controller already in place.
  if (animator_ && !r.ani_Character.empty() &&
      (!animator_->controller() || animator_->controller()->name != r.ani_Character))
    animator_->set_controller(&ac::AnimatorController::load(r.ani_Character));
  // 5. and 6.
  sprite_Render = r.sprite_Ren;
  // Must come before the skill factors below, which divide by the hit counts copied here.
  copy_record(r);
  // 7.
  speed = static_cast<float>(static_cast<int>(static_cast<float>(r.shaiyan_Lv_PhanTram_Speed) * 0.01f * 30.f + 30.f));
  // 8. and 9.
  set_fighting_values();
  show_squad_strip();
  // 10.
  current_Power_Enegi = 100;
  // Taken after set_fighting_values, so it starts from the health already scaled for the squad
  // member and raised to at least 1.
  current_Heath_Boss = start_heath_Boss;
  if (widgets.combat_power_text) widgets.combat_power_text->text = ac::n0(static_cast<int64_t>(b_Combat_power_Value));
  total_Dmg_Crit_Value = 2;
  b_Skill_1_Dame = 1;
  // A fixed total is shared among the skill's hits: with 3 hits each gets a factor of 2, together
  // 6. Skill 3 shares 10 in the same way, so 4 hits get 2.5 each. A count of 0 is treated as 1,
  // which avoids dividing by zero.
  b_Skill_2_Dame = 6.f / static_cast<float>(std::max(1, skill_2_SoLan_GayDame));
  b_Skill_3_Dame = 10.f / static_cast<float>(std::max(1, skill_3_SoLan_GayDame));
  // A fifth of the cap per second, so a whole bar takes five seconds of charging whatever its
  // size; the training cap of 400 gives 80 a second. behaviour_step adds it times the frame time.
  b_Incre_Power_Enegi = static_cast<float>(max_Power_Enegi) * 0.2f;
  show_energy();
  show_health();
  // 11. and 12.
  build_skill_objects(skill_2_String_Name, kind_Of_Skill_2, 2);
  build_skill_objects(skill_3_String_Name, kind_Of_Skill_3, 3);
  // 13.
  if (made) e.destroy(*made);
}

// Copies into the opponent's own members what the fight needs later, since the record goes away
// with its template at the end of the load.
void Boss_Controller::copy_record(const Player_Load_Character& r) {
  play_Shaiya_Efffect_Ani = r.shaiyan_Effect;
  attack_String_Name = r.Attack_String_Name;
  skill_1_String_Name = r.skill_1_String_Name;
  attack_Number_Ball = r.attack_Number_Ball;
  skill_2_SoLan_GayDame = r.skill_2_SoLan_GayDame;
  skill_3_SoLan_GayDame = r.skill_3_SoLan_GayDame;
  number_Mid_Boom_Show_Begin_Skill = r.number_Mid_Boom_Show_Begin_Skill;
  number_End_Mid_Boom = r.number_End_Mid_Boom;
  skill_2_String_Name = r.skill_2_String_Name;
  skill_3_String_Name = r.skill_3_String_Name;
  kind_Of_Skill_2 = r.kind_Of_Skill_2;
  kind_Of_Skill_3 = r.kind_Of_Skill_3;
  // Splits one packed array of four: the first two entries stay floats, the last two are truncated
  // to integers. {1.5, 2, 3, 1} becomes {1.5, 2} and {3, 1}.
  auto enemy = [](const std::array<float, 4>& f, std::array<float, 2>& rs, std::array<int, 2>& ak) {
    rs = {f[0], f[1]};
    ak = {static_cast<int>(f[2]), static_cast<int>(f[3])};
  };
  enemy(r.effect_Dmg_Enemy_1_Radiu_Scale_Ani_Dmg, effect_Dmg_Enemy_1_Radiu_Scale, effect_Dmg_Enemy_1_Ani_Dmg);
  enemy(r.effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg, effect_Dmg_Enemy_2_Radiu_Scale, effect_Dmg_Enemy_2_Ani_Dmg);
  enemy(r.effect_Dmg_Enemy_3_Radiu_Scale_Ani_Dmg, effect_Dmg_Enemy_3_Radiu_Scale, effect_Dmg_Enemy_3_Ani_Dmg);
  // The effects on the opponent itself are packed differently: two floats and then a single
  // integer in the third entry.
  effect_To_Me_1_Radiu_Scale = {r.effect_To_Me_1_Radiu_Scale_Ani[0], r.effect_To_Me_1_Radiu_Scale_Ani[1]};
  effect_To_Me_1_Ani = static_cast<int>(r.effect_To_Me_1_Radiu_Scale_Ani[2]);
  effect_To_Me_2_Radiu_Scale = {r.effect_To_Me_2_Radiu_Scale_Ani[0], r.effect_To_Me_2_Radiu_Scale_Ani[1]};
  effect_To_Me_2_Ani = static_cast<int>(r.effect_To_Me_2_Radiu_Scale_Ani[2]);
}

// Story and challenge take the numbers as given, the relay multiplies them by the squad factor,
// and every other mode, training included, falls to the constants under default.
void Boss_Controller::set_fighting_values() {
  const fight::FightSetup& set = setup();
  const fight::OpponentNumbers& o = set.opponent;
  switch (set.mode) {
    case game_mode::kStory:
    case game_mode::kChallenge:
      boss_Dame = o.attack;
      start_heath_Boss = o.hp;
      max_Power_Enegi = o.mp;
      total_Crit_Value = o.crit;
      b_Combat_power_Value = static_cast<uint64_t>(o.combat);
      break;
    case game_mode::k3Vs3: {
      // Each product in single precision, truncated; the combat power through 64 bits.
      const float k = squad_factor(score_Spawn_Boss_Challenger_3Vs3);
      boss_Dame = times(o.attack, k);
      start_heath_Boss = times(o.hp, k);
      max_Power_Enegi = times(o.mp, k);
      // The crit chance grows with the squad as well: 10 becomes 15 for the second member and 20
      // for the third.
      total_Crit_Value = times(o.crit, k);
      b_Combat_power_Value = static_cast<uint64_t>(static_cast<float>(o.combat) * k);
      break;
    }
    default:
      boss_Dame = 500;
      start_heath_Boss = 98134516;
      max_Power_Enegi = 400;
      total_Crit_Value = 10;
      b_Combat_power_Value = 456453784512ull;
      break;
  }
  if (start_heath_Boss <= 0) {
    // A mode screen that left no health would make an opponent that is dead before it starts.
    ac::log().warn("opponent: health {} from mode {} is not positive; using 1", start_heath_Boss, set.mode);
    start_heath_Boss = 1;
  }
}

// Shows the two squad members who are not fighting now. Outside the relay the entries are hidden
// and nothing else is touched.
void Boss_Controller::show_squad_strip() {
  const bool relay = setup().team();
  for (auto& entry : widgets.squad)
    if (entry.root) entry.root->set_active(relay);
  if (!relay) return;
  const auto& icons = setup().opponent_icons;
  // The two other members: those still to come first, then those already beaten.
  struct Shown {
    int member;  // 0..2
    bool beaten;
  };
  const int spawn = std::clamp(score_Spawn_Boss_Challenger_3Vs3, 1, 3);
  // With spawn 2, the first entry shows member 2, still to come, in full colour with a full bar,
  // and the second shows member 0, beaten, in grey with an empty one.
  const std::array<Shown, 2> shown = spawn == 1   ? std::array<Shown, 2>{{{1, false}, {2, false}}}
                                     : spawn == 2 ? std::array<Shown, 2>{{{2, false}, {0, true}}}
                                                  : std::array<Shown, 2>{{{0, true}, {1, true}}};
  for (size_t i = 0; i < 2; ++i) {
    auto& entry = widgets.squad[i];
    if (entry.icon) {
      entry.icon->sprite = icons[static_cast<size_t>(shown[i].member)];
      entry.icon->color = shown[i].beaten ? kGrey : kFullColour;
    }
    if (entry.bar) entry.bar->fill_amount = shown[i].beaten ? 0.f : 1.f;
    if (entry.defeated) entry.defeated->object().set_active(shown[i].beaten);
  }
}

// The kind decides where the objects live: 2 is the single bomb, 1 the pool of mid booms, and any
// other value a slot that belongs to the skill itself. Only that last case looks at the skill
// number.
void Boss_Controller::build_skill_objects(const std::vector<std::string>& names, int kind, int skill) {
  if (names.empty()) return;
  auto& e = engine();
  const bool respawn = score_Spawn_Boss_Challenger_3Vs3 >= 2;
  auto make = [&](const std::string& name, ac::Vec3 at) { return e.instantiate("Skill_Pefabs/" + name, at); };
  switch (kind) {
    case 2:
      // One bomb serves both skills: skill 3's replaces skill 2's.
      if (respawn || sprit_Boom_Object) destroy_ref(sprit_Boom_Object);
      sprit_Boom_Object = make(names.front(), fight::kSkillParked);
      break;
    case 1: {
      // The pool is shared by both skills as well, so if both are of this kind, the call for skill
      // 3, made second, replaces what skill 2 built.
      if (respawn || !mid_Boom_Object.empty())
        for (ac::ObjectRef& r : mid_Boom_Object) destroy_ref(r);
      mid_Boom_Object.clear();
      mid_Boom_Peafabs.clear();
      for (const std::string& n : names) mid_Boom_Peafabs.push_back("Skill_Pefabs/" + n);
      number_Kind_Mid_Boom = 0;
      // Fills the pool by going round the names in turn: two names and a count of 5 give a, b, a,
      // b, a. The index wraps with the remainder and is left at the next name, here 1.
      for (int i = 0; i < number_End_Mid_Boom; ++i) {
        ac::GameObject* b = e.instantiate(mid_Boom_Peafabs[size_t(number_Kind_Mid_Boom)], fight::kSkillParked);
        mid_Boom_Object.push_back(b);
        number_Kind_Mid_Boom = (number_Kind_Mid_Boom + 1) % static_cast<int>(mid_Boom_Peafabs.size());
      }
      break;
    }
    default: {
      ac::ObjectRef& slot = skill == 2 ? skill_2_Object : skill_3_Object;
      if (respawn || slot) destroy_ref(slot);
      slot = make(names.front(), fight::kSkillParked);
      break;
    }
  }
}

// ---------------------------------------------------------------- the 3Vs3 relay

void Boss_Controller::Set_End_Death_Player() {
  // Settles what follows the opponent's death. In the relay the first two deaths bring the next
  // member and the third ends the match; in story and challenge the first death ends it.
  if (!game_) return;
  switch (setup().mode) {
    case game_mode::k3Vs3:
      if (score_Spawn_Boss_Challenger_3Vs3 < 3) {
        // The match controller runs the relay and calls set_Next_3Vs3_Mode_Spawn_BossDeath.
        if (game_->object().has_op("_1_Begin_Next_3Vs3_Mode_Player_Boss")) {
          // The counter goes up only after this call, and set_Next_3Vs3_Mode_Spawn_BossDeath reads
          // it to choose the member. The relay must therefore spawn later and not from inside this
          // call, or the beaten member would be loaded again.
          game_->object().call("_1_Begin_Next_3Vs3_Mode_Player_Boss", ac::OpArg{2});
          ++score_Spawn_Boss_Challenger_3Vs3;
        } else {
          ac::log().error("3Vs3: this fight screen runs no relay; the fight ends with the first opponent");
          game_->CheckWin();
        }
      } else {
        game_->CheckWin();
      }
      break;
    case game_mode::kStory:
    case game_mode::kChallenge:
      game_->CheckWin();
      break;
    default:
      break;  // the training opponent never dies
  }
}

// The full load comes first and the common reset second, so the new member gets its own form and
// numbers and is then put at the starting place.
void Boss_Controller::set_Next_3Vs3_Mode_Spawn_BossDeath() {
  Load_Boss_Begin_Or_Next_Boss(score_Spawn_Boss_Challenger_3Vs3);
  common_relay_reset();
}

// When the player's fighter is the one replaced, the opponent is not loaded again: no new form, no
// new pace and no rebuilt skill objects, only the reset.
void Boss_Controller::set_Next_3Vs3_Mode_Spawn_PLayerDeath() { common_relay_reset(); }

// Clears boss_spawn.round and not the whole of boss_spawn, because this also runs for an opponent
// that stays in the fight.
void Boss_Controller::common_relay_reset() {
  fighter_round = {};
  boss_spawn.round = {};
  // behaviour_step returns at once while this flag is set, so one left over from a skill cut short
  // by the relay would keep the opponent idle.
  if (game_) game_->is_Boss_Skill_Activing = false;
  Camera_ConTrol::is_Skill_Camera_Setup = false;
  object().position = {15, -2, 0};
  object().rotation = 0;
  object().scale = {-1, 1, 1};
  stop();
  if (shaiyan_Effect_Controller* au = aura()) au->Add_Effect_begin_Play_Game(target_Body_Pos.get());
  fire("Swif_Death_Boss");
}

// ---------------------------------------------------------------- hits

bool Boss_Controller::block_roll(int k) {
  // The upper bound is exclusive, so the roll is 1 to k and exactly one value, 2, starts a block:
  // a chance of 1 in k.
  defe_Random_Score = engine().random().range(1, k + 1);
  // The roll is drawn in training too; only there it never starts a block.
  if (defe_Random_Score != 2 || training()) return false;
  Set_Boss_Defe_Ani();
  return true;
}

// Holds back approaching and side-stepping and sets how long the wait will be, but does not start
// the timer. After a hurt, End_Hurt_Ani does that, so the wait counts from the end of the
// animation. A wait of 0.5 at pace 1.5 becomes 0.75.
void Boss_Controller::hit_reaction_wait(float wait) {
  is_Begin_State_Boss_Ani = true;
  time_Wait_Next_State = boss_Hard_Mode_Score * wait;
}

void Boss_Controller::hurt_reaction(float wait) {
  // A return to idle asked for this frame (an action that just ended) must not cut the hurt
  // short: the hurt's own end starts the wait.
  if (animator_) animator_->reset_trigger("Idle");
  play_hurt();
  hit_reaction_wait(wait);
}

// Takes one blow from the player: refuse it or interrupt the current action, perhaps start a
// block, let damage_rule work out the result, then apply health, reaction, push and energy, and
// last of all death. The block roll has to precede damage_rule, which is told whether the opponent
// is defending.
void Boss_Controller::Add_Dame_Player_Hit_Boss(int kind) {
  // 1. Lost: a kind of none, during its own special or finisher, dead, or dashing.
  if (kind == hit_kind::kNone || !game_) return;
  if (game_->is_Boss_Skill_Activing || is_Boss_Death || is_Boss_Dash) return;
  ++hits_Taken;
  // 2. The common reaction.
  set_run(10);
  stop();
  face_player();
  is_Boss_Run = false;
  time_Check_State = 0;
  is_Saiyan_Power = false;
  End_Shaiya_Effect();
  stop_own_sound();

  // 3.
  PlayerController* p = player();
  // The base numbers come from the player's statics, so a blow still has values when no
  // PlayerController is found; the component, if there is one, then adds its own.
  fight::AttackerNumbers a;
  a.damage = static_cast<float>(PlayerController::current_Dame_Player);
  a.crit_chance = PlayerController::total_Crit_Value;
  a.crit_multiplier = PlayerController::total_Dmg_Crit_Value;
  a.skill_1_factor = PlayerController::p_Skill_1_Dame;
  a.skill_2_factor = PlayerController::p_Skill_2_Dame;
  a.skill_3_factor = PlayerController::p_Skill_3_Dame;
  if (p) p->add_own_numbers(a, "player");

  // Unlike the player, the opponent may start a block when a blow reaches it: 1 in 15 for the
  // chain's blows, 1 in 10 for a skill-1 projectile.
  if (!is_Boss_Defe) {
    if (kind == hit_kind::kNormal || kind == hit_kind::kKnockBack)
      block_roll(15);
    else if (kind == hit_kind::kSkill1Projectile)
      block_roll(10);
  }
  // Filled after the block roll, so the rule sees the defence as this very blow left it.
  fight::DefenderState d;
  d.defending = is_Boss_Defe;
  d.health = current_Heath_Boss;
  d.hurt_only_while_alive = true;
  // The crit roll, 1 to 100, is passed as a function, so a number is drawn from the random stream
  // only if the rule asks for one.
  const fight::HitOutcome out =
      fight::damage_rule(kind, a, d, [this] { return engine().random().range(1, 101); });

  if (out.crit_rolled) boss_Random_P_Crit_Dmg = out.crit_roll;
  // Called before the new health is stored, so it is given the health from before the blow.
  note_hit(kind, out, current_Heath_Boss, d.defending);
  if (out.damaged) current_Heath_Boss = out.health;
  // Its reactions pace its next decision.
  if (out.hurt)
    hurt_reaction(out.wait);
  else if (out.wait > 0)
    hit_reaction_wait(out.wait);
  if (out.knock_back > 0) Force_When_Spec_Hit(out.knock_back);
  if (out.energy > 0) Boss_Incret_Enegy_Every_Attack(out.energy);

  // 5.
  if (current_Heath_Boss <= 0) {
    if (training()) {
      current_Heath_Boss = start_heath_Boss;  // the training opponent never dies
    } else if (game_->is_Player_Skill_Activing) {
      // Decided now; it falls when the player's skill ends and checks it.
      game_->isLost_Win = true;
      // The set isLost_Win already stops behaviour_step. The fall itself comes from
      // Check_Heath_Boss_Player, which finds the zero health once the player's skill is no longer
      // active.
      current_Heath_Boss = 0;
    } else {
      current_Heath_Boss = 0;
      Add_Death_Boss_Ani();
      // The push comes after Add_Death_Boss_Ani because that method calls stop(); given earlier,
      // it would come before the stop.
      Force_When_Spec_Hit(80);
    }
  }
  // 6.
  show_health();
}

void Boss_Controller::Boss_Incret_Enegy_Every_Attack(float amount) { gain_energy(amount); }

void Boss_Controller::Force_When_Spec_Hit(float sp) { knock_back(sp); }

void Boss_Controller::on_contact(const ac::Contact& c) { bounce(c); }

// Starts the fall and marks the opponent dead. From then on Add_Dame_Player_Hit_Boss and
// Check_Heath_Boss_Player return early, so neither can start a second death. The match result or
// the next relay step is left to Set_End_Death_Player.
void Boss_Controller::Add_Death_Boss_Ani() {
  current_Heath_Boss = 0;
  show_health();
  stop();
  fire_alone("Death");
  is_Boss_Defe = false;
  is_Boss_Death = true;
  if (game_) {
    game_->isLost_Win = true;
    if (game_->ui_Button_Canvas) game_->ui_Button_Canvas->set_active(false);
  }
  is_Saiyan_Power = false;
  End_Shaiya_Effect();
  stop_own_sound();
  cue("Audio_Player_Boss_Deaths");
  // Slow motion; the match controller brings the speed back with the win or the next relay step.
  engine().time_scale = 0.4f;
  effect_on_me(0, 4, 4);
}

void Boss_Controller::Check_Heath_Boss_Player() {
  // Does nothing while health remains, once death has begun, or during the player's skill, so it
  // can be called at the end of any action. This is how a death put off during a skill is caught
  // up.
  if (current_Heath_Boss > 0 || is_Boss_Death || (game_ && game_->is_Player_Skill_Activing)) return;
  if (training()) {
    current_Heath_Boss = start_heath_Boss;
    show_health();
    return;
  }
  current_Heath_Boss = 0;
  Add_Death_Boss_Ani();
}

// Ends the hurt animation and starts the wait whose length the blow set. If is_Hurt_Boss_Ani_End
// still stands when the time is up, behaviour_step takes the after-hurt decision;
// Check_Idle_Animation clears that flag.
void Boss_Controller::End_Hurt_Ani() {
  if (!game_ || game_->isLost_Win) return;
  stop();
  set_run(1);
  fire("Idle");
  start_timer();
  is_Lock_Angle = false;
  is_Hurt_Boss_Ani_End = true;
  Check_Heath_Boss_Player();
}

void Boss_Controller::Add_End_Fly_Hurt() { end_flight(); }

// Drops every action flag so that nothing carries over into idle; clearing isHurt_Boss is what
// lets behaviour_step run again. is_Begin_State_Boss_Ani and the timer are left alone, so a wait
// already running goes on. The health check comes after the flags, so a death it starts is not
// undone by them.
void Boss_Controller::Check_Idle_Animation() {
  is_Nomar_Or_SpectSkill = false;
  is_Lock_Angle = false;
  hurt_Ani_Score = 0;
  is_Hurt_Boss_Ani_End = false;
  isAttack_Move = false;
  is_Boss_Dash = false;
  is_Boss_Defe = false;
  isHurt_Boss = false;
  is_Saiyan_Power = false;
  stop();
  is_Fly_Hurt = false;
  is_Spect_Run_Skill = false;
  Check_Heath_Boss_Player();
  if (game_) game_->End_Camera_Shaker_Laght();
}

// Puts the opponent in the player's hold for skill 3. Its action is ended first, then following is
// switched on, and from there clamp_or_follow places it on the given point each frame, with z at
// 0, in place of the arena limits.
void Boss_Controller::Skill_3_State_Boss_Get_Dmg_Begin(ac::GameObject* point) {
  stop();
  set_run(1);
  fire("Idle");
  start_timer();
  is_Boss_Dash = false;
  Check_Idle_Animation();
  is_Follow_Skill_3_Player = true;
  object_Must_Follow = point;
  // The pose has to be saved before the rotation and scale are overwritten below, and before
  // following moves the body.
  boss_Old_Pos = object().position;
  boss_Old_Euler = {0, 0, object().rotation};
  boss_Old_Scale = object().scale;
  held_saved_ = true;
  object().rotation = 0;
  object().scale = {-1, 1, 1};
}

// Counterpart of Skill_3_State_Boss_Get_Dmg_Begin: following stops, and the opponent returns to
// the place, angle and mirroring it had when caught, not to where the hold carried it.
void Boss_Controller::skill_3_State_Boss_Get_Dmg_End() {
  is_Follow_Skill_3_Player = false;
  object_Must_Follow = {};
  held_saved_ = false;
  object().position = boss_Old_Pos;
  object().rotation = boss_Old_Euler.z;
  object().scale = boss_Old_Scale;
}
