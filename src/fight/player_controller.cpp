/*
 * Runs the player's fighter through a match: loads its form and stats, turns buttons and joystick
 * into movement and actions, and settles the blows it takes. A button handler sets state flags and
 * fires an animation trigger; the animation then calls back through the operations table to land
 * blows, step the chain or end the action. The frame step, the handlers and the callbacks share
 * those flags, and Check_Idle_Animation clears the action flags once the fighter is back at rest.
 * Load_Start_Player has to come before play, since it resets the flags, creates the aura and loads
 * the form. Whether the fight is decided, paused or held by a skill is kept on the match
 * controller, which both fighters read and write.
 */
#include "fight/player_controller.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/fight_camera.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {
// A critical blow of the opponent's takes twice the damage.
constexpr float kOpponentCritMultiplier = 2;

}  // namespace

// Static, so there is one set of values for the program, not one per fighter. Load_Player_Shaiyan
// writes them again on every form load; the values here are just what stands before the first
// load.
int PlayerController::player_Choose = 0;
int PlayerController::current_Dame_Player = 0;
int PlayerController::total_Crit_Value = 0;
float PlayerController::total_Dmg_Crit_Value = 2;
float PlayerController::p_Skill_1_Dame = 1, PlayerController::p_Skill_2_Dame = 1, PlayerController::p_Skill_3_Dame = 1;

// Null when there is no opponent, so callers test the result before using it.
Boss_Controller* PlayerController::boss() const {
  ac::GameObject* o = other();
  return o ? o->get<Boss_Controller>() : nullptr;
}

// Called by the fighter's animations (and the aura's), except EndSkill, which the match
// controller's buttons also reach.
const ac::OpTable<PlayerController> PlayerController::operations{
    "PlayerController",
    {
        // The chain and the moves.
        {"_____Check_Combo_2_3_4_5", ac::member<&PlayerController::Check_Combo_2_3_4_5>},
        {"Add_Number_Attack_Per_Animation",
         [](PlayerController& p, const ac::OpArg& a) {
           // The count may arrive as a float or as an integer. A non-zero float wins; with f = 0
           // and i = 4 the method gets 4.0.
           p.Add_Number_Attack_Per_Animation(a.f != 0 ? a.f : static_cast<float>(a.i));
         }},
        {"Check_Nomar_Attack_Per_Hit", ac::member<&PlayerController::Check_Nomar_Attack_Per_Hit>},
        {"_Check_End_Attack_5", [](PlayerController& p, const ac::OpArg&) { p.end_finishing_attack(); }},
        {"End_Move_Attack",
         [](PlayerController& p, const ac::OpArg&) {
           // Ends the approach towards the opponent but not the chain: isAttack_Combo stays set,
           // so queued presses still count.
           p.stop();
           p.isAttack_Move = false;
         }},
        {"Check_Idle_Animation", ac::member<&PlayerController::Check_Idle_Animation>},
        {"EndSkill", ac::member<&PlayerController::EndSkill>},
        {"Add_Tele_Nomar_Non_Attack", ac::member<&PlayerController::Add_Tele_Nomar_Non_Attack>},
        {"Add_Tele_Spect_Attack", ac::member<&PlayerController::Add_Tele_Spect_Attack>},
        {"Add_Tele_Skill_0_0_0_Angle", ac::member<&PlayerController::Add_Tele_Skill_0_0_0_Angle>},
        {"Add_Check_Angle_On_Skill_Running", ac::member<&PlayerController::Face_Opponent>},
        {"_____Add_Audio_Sound", ac::member<&PlayerController::Add_Audio_Sound>},
        {"______Add_Camera_Shaker", ac::member<&PlayerController::Add_Camera_Shaker>},
        // Hits and death.
        {"Add_End_Fly_Hurt", ac::member<&PlayerController::Add_End_Fly_Hurt>},
        {"End_Hurt_Ani", ac::member<&PlayerController::End_Hurt_Ani>},
        {"Set_End_Death_Player", ac::member<&PlayerController::Set_End_Death_Player>},
        {"Active_Swif_Player", ac::member<&PlayerController::Active_Swif_Player>},
        // Charging and the aura.
        {"Check_Shaiyan_Ani", [](PlayerController& p, const ac::OpArg&) { p.is_Player_Saiyan_Power = true; }},
        {"Begin_Shaiya_Effect",
         [](PlayerController& p, const ac::OpArg& a) {
           if (shaiyan_Effect_Controller* au = p.aura()) {
             if (a.i == 1)
               au->Set_1_Power_Up_Effect(p.play_Shaiya_Efffect_Ani);
             else
               au->Set_2_Shaiyan_Effect(p.play_Shaiya_Efffect_Ani);
           }
           // Started outside the aura test, so the sound does not depend on the aura object being
           // there.
           p.start_aura_sound();
         }},
        {"Begin_Shaiya_Effect_Spect_Audio", [](PlayerController& p, const ac::OpArg&) { p.stop_aura_sound(); }},
        {"End_Shaiya_Effect",
         [](PlayerController& p, const ac::OpArg&) {
           p.end_aura();
           if (p.game_) p.game_->End_Camera_Shaker_Laght();
         }},
        // Effects put by the skill animations.
        {"______Add_Effect_Dmg_Skill_To_Enemy",
         [](PlayerController& p, const ac::OpArg& a) {
           // Codes 1 to 3 take their numbers from the worn form's record, so they change with the
           // form. Codes 11, 12 and 20 are the same for every form, and an unknown code does
           // nothing.
           switch (a.i) {
             case 1:
             case 2:
             case 3: {
               // Code 1 reads entry 0. The four floats are radius, scale, animation and hit kind,
               // in that order; the last two are whole numbers kept as floats, hence the casts.
               const auto& e = p.effect_Dmg_Enemy[static_cast<size_t>(a.i - 1)];
               p.hit_opponent(e[0], e[1], static_cast<int>(e[2]), static_cast<int>(e[3]));
               break;
             }
             case 11: p.hit_opponent(0, 2, 5, hit_kind::kStagger); break;
             case 12: p.hit_opponent(0, 2.5f, 10, hit_kind::kStagger); break;
             case 20: p.hit_opponent(2, 4, 50, hit_kind::kSkill); break;
             default: break;
           }
         }},
        {"______Add_Effect_To_Me",
         [](PlayerController& p, const ac::OpArg& a) {
           // Split like the blows above: codes 1 and 2 come from the form's record, with three
           // numbers and no hit kind, and the others are fixed.
           switch (a.i) {
             case 1:
             case 2: {
               const auto& e = p.effect_To_Me[static_cast<size_t>(a.i - 1)];
               p.effect_on_me(e[0], e[1], static_cast<int>(e[2]));
               break;
             }
             case 3: p.effect_on_me(0, 3, 19); break;
             case 4: p.effect_on_me(0, 2.5f, 11); break;
             case 10: p.effect_on_me(4, 5, 20); break;
             default: break;
           }
         }},
        {"_____Add_End_Skill_2",
         [](PlayerController& p, const ac::OpArg& a) {
           // The same radius, scale and animation as blows 11 and 12, but sent with the knock-back
           // kind instead of the stagger.
           if (a.i == 1) p.hit_opponent(0, 2, 5, hit_kind::kSkillKnockBack);
           if (a.i == 2) p.hit_opponent(0, 2.5f, 10, hit_kind::kSkillKnockBack);
         }},
        {"_____Add_Skill_3_Damage",
         [](PlayerController& p, const ac::OpArg& a) {
           if (a.i == 1) p.hit_opponent(0, 2, 5, hit_kind::kStagger);
           if (a.i == 2) p.hit_opponent(0, 2.5f, 10, hit_kind::kStagger);
         }},
        // Camera framing.
        {"Begin_Player_Boss_Set_Up_Camera_Pos",
         [](PlayerController& p, const ac::OpArg&) {
           if (p.game_ && p.game_->camera) p.game_->camera->Add_Player_Boss_SetUp_Begin_Skill(&p.object());
         }},
        {"Return_Player_Boss_Nomar_Camera_Pos",
         [](PlayerController& p, const ac::OpArg&) {
           if (p.game_ && p.game_->camera) p.game_->camera->Return_Player_Boss_Nomar_Pos();
         }},
        // Skills 1-3 and their objects.
        {"Unlock_Skill_1", ac::member<&PlayerController::Unlock_Skill_1>},
        {"Add_Ball_Skill_1", ac::member<&PlayerController::Add_Ball_Skill_1>},
        {"Set_Spect_Run_Skill", ac::member<&PlayerController::Set_Spect_Run_Skill>},
        {"Active_Start_Skill_2_3", ac::member<&PlayerController::Active_Start_Skill_2_3>},
        {"Active_Skill_2_3_Effect_Object", ac::member<&PlayerController::Active_Skill_2_3_Effect_Object>},
        {"End_Skill_2_3_Object", ac::member<&PlayerController::End_Skill_2_3_Object>},
        // The awakening: its aura calls these at the transformation and at its end.
        {"Shaiyan_Up_level", ac::member<&PlayerController::Shaiyan_Up_level>},
        {"Skill_3_Active_Ui", ac::member<&PlayerController::Skill_3_Active_Ui>},
    }};

namespace {
// Every hero form's animations play on the fighter object, whose PlayerController answers them.
const ac::PlayedBy kFighterPlays{"player", "the player's fighter", {"PlayerController"}};
}  // namespace

void PlayerController::on_create() {
  find_parts();
  register_ops(operations);
}

// ---------------------------------------------------------------- set-up

void PlayerController::Load_Start_Player(ac::GameObject* audio_object, ac::GameObject* opp) {
  auto& e = engine();
  find_parts();
  find_game();
  hit_controller_ = e.find_with_tag("Hit_Controller");
  audio_ = audio_object;
  other_ = opp;

  // The value 1 makes the next Load_Player_Shaiyan open in form 1. That load raises it, so later
  // loads take the form reached.
  shaiyan_Load_Fisrt = 1;
  // Offsets to either side of the opponent for teleports. With the default distances this gives 3
  // and -3.
  spect_Attack_Pos_Array = {distan_Atk_Move_RunSkill_Dash[3], -distan_Atk_Move_RunSkill_Dash[3]};

  // These names are references into player_round, so this resets the round's own record and not a
  // copy of it.
  isSkill = isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = isAttack_EndCombo = false;
  score_Attack = 0;
  isAttack_Move = false;
  what_Number_Nomar_Attack = 0;
  check_Last_Attack = 0;
  isDash_Active = is_Player_Defe = is_Player_Saiyan_Power = false;
  is_Player_Hurt = is_Player_Fly_Hurt = is_Player_Death = false;
  is_Nomar_Or_SpectSkill = is_Spect_Run_Skill = is_Follow_Skill_3_Boss = is_Skill_1_Boom_Active = false;
  is_Player_Angle_Lock = false;
  is_What_Skill_Is_Active = 0;
  p_Hurt_Ani_Score = 0;
  time_Skill_2 = 9;
  time_Skill_3 = 13;
  isTime_Skill_2 = isTime_Skill_3 = false;
  score_Skill_1 = score_S_Ball = 0;
  make_skill_points();

  // Has to exist before the entrance further down, because aura() looks the effect up through
  // aura_ and gives null until it is set.
  aura_ = e.instantiate("Shaiya_Effect_Ani", {100, 100, 0});
  if (shaiyan_Effect_Controller* au = aura()) au->Add_Start_Shaiyan_Effect(&object());

  const fight::FightSetup& set = setup();
  int index = 0;
  if (set.team()) {
    // Team slots and challengers are saved counting from 1, so a stored 3 becomes index 2. The
    // solo choice is already an index and is used as it is.
    index = ac::store().GetInt(save_keys::team_slot_key(1)) - 1;
    set_up_squad();
  } else if (set.challenge()) {
    index = set.challenger - 1;
  } else {
    index = ac::store().GetInt(save_keys::SOLO_PLAYER_CHOOSE);
  }
  // Story and challenge fights have no squad to show.
  if (set.story() || set.challenge()) {
    for (auto& slot : widgets.squad)
      if (slot.root) slot.root->set_active(false);
    if (widgets.swap_button) widgets.swap_button->object().set_active(false);
  }
  // Story, challenge and 3Vs3 fights open with the hero's entrance; training does not.
  if (set.story() || set.challenge() || set.team()) {
    fire("Begin_Game_Player");
    if (shaiyan_Effect_Controller* au = aura()) au->Add_Effect_begin_Play_Game(&object());
  }
  // The index comes from saved data or the fight's set-up, so it goes through safe_hero_index
  // before the load uses it to pick from the hero tables.
  player_Choose = fight::safe_hero_index(index, "fighter set-up");
  Get_Ability_Player();
}

// The order matters: the load fills form_Record, which holds the names and pool sizes the skill
// objects are made from.
void PlayerController::Get_Ability_Player() {
  Load_Player_Shaiyan();
  make_skill_objects();
}

// Rebuilds the fighter from saved progress: picks the form, reads its record, derives the stats
// and copies them to the members, the statics and the widgets. It can run several times in a
// fight, and a run refills health and sets energy to 100, except for a 3Vs3 member coming back
// from the bench.
void PlayerController::Load_Player_Shaiyan() {
  // Checked again here because player_Choose is a public static and may have been set elsewhere
  // since the last load.
  player_Choose = fight::safe_hero_index(player_Choose, "fighter form");
  const fight::HeroProgress saved = fight::saved_progress(player_Choose);
  shaiyan_level = saved.shaiyan_level;
  character_Level = saved.character_level;
  upgrades_Level = saved.upgrades_level;
  total_Stats_Upgrades_Level = saved.total_stats_level;
  character_Exp = saved.exp;
  wish_Level_Value = saved.wish_level;

  // A fight always opens in form 1; the owned form comes with the transformation.
  const bool team = setup().team();
  // In 3Vs3 each member wears the form it has reached in this fight.
  const int reached = team ? choose_3Vs3_Player_Current_Level_Shaiyan[static_cast<size_t>(member_index())] : shaiyan_level;
  // On the first load the counter is 1 and the result is form 1, whatever is owned. Later, a
  // reached level of 3 for a hero with a maximum of 4 gives 3, a level of 6 gives 4 and a level of
  // 0 gives 1.
  const int form_level = shaiyan_Load_Fisrt == 1 ? 1 : std::clamp(reached, 1, fight::hero_max_level(player_Choose));
  ++shaiyan_Load_Fisrt;
  // The form's numbers come from the record its character template carries; the created
  // object is only read and goes again at the end of the frame.
  fight::PlayerForm form;
  const auto& forms = fight::hero_form_list(player_Choose);
  // The list is indexed by the form level itself, without subtracting 1, so form 1 is entry 1.
  ac::GameObject* made = engine().instantiate(forms[static_cast<size_t>(form_level)], {100, 100, 0});
  if (const Character_Record* rec = made ? made->get<Character_Record>() : nullptr)
    form = fight::form_from_record(player_Choose, form_level, rec->record);
  else
    form = fight::load_player_form(player_Choose, form_level);
  if (made) engine().destroy(*made);
  character_Load_Name = form.template_path;
  // The transformation's colour is the owned level's, whatever form is worn now.
  {
    const auto& colours = fight::hero_color_list(player_Choose);
    // A level beyond the list takes the last colour: with five colours, level 7 gives entry 4. The
    // list must hold at least one colour, or the clamp's upper bound would be -1.
    shaiya_Up_level_Color = colours[static_cast<size_t>(std::clamp(shaiyan_level, 0, static_cast<int>(colours.size()) - 1))];
  }

  fight::FighterStats s = fight::derive_stats(player_Choose, saved, form.numbers);
  wish_Main_Level_Value = s.wish.main_level;
  per_Wish_Ball_Level_Value = s.wish.ball_levels;
  wish_Ablity_Value = s.wish.ability;
  bonuds_PhanTram_Level_Upgrades = s.upgrade_bonus;
  p_Status_Base_Value = s.base;
  p_Status_Bonuds_Value = s.bonus;
  total_Player_Stats = s.total;
  raw_Player_Combat_Power_Value = s.raw_combat_power;
  skill_3_Unlocked = s.skill_3_unlocked;

  if (widgets.skill_3_lock_text) widgets.skill_3_lock_text->object().set_active(!skill_3_Unlocked);
  // A reload during the cool-down (the awakening) leaves the cool-down's fill alone.
  if (!isTime_Skill_3) skill_Cool_Fill[1] = skill_3_Unlocked ? 1.f : 0.f;
  if (widgets.skill_3_fill) widgets.skill_3_fill->fill_amount = skill_Cool_Fill[1];
  if (widgets.skill_3_button) widgets.skill_3_button->interactable = skill_3_Unlocked;

  // Outside 3Vs3 a load only hides the button (nothing to awaken to); it never shows it again,
  // so the button the transformation hid stays hidden. In 3Vs3 it shows while the worn form is
  // below the owned one.
  if (team)
    awaken_Button_Shown = form_level < shaiyan_level;
  else if (shaiyan_level <= 1)
    awaken_Button_Shown = false;
  else if (widgets.awaken_button)
    awaken_Button_Shown = widgets.awaken_button->object().active_self();
  else if (form_level == 1)
    awaken_Button_Shown = true;  // no button on this screen: the first load leaves it shown
  if (widgets.awaken_button) widgets.awaken_button->object().set_active(awaken_Button_Shown);

  if (auto* look = object().get<ac::CharacterLook>()) look->look = form.look;
  // The form's own animations; swapping restarts the controller, so only on a change.
  if (animator_ && !form.animations.empty() &&
      (!animator_->controller() || animator_->controller()->name != form.animations)) {
    animator_->set_controller(&ac::AnimatorController::load(form.animations));
  }
  play_Shaiya_Efffect_Ani = form.aura_kind;
  // At least 1, because these counts are the divisors of the skill factors further down.
  skill_2_SoLan_GayDame = std::max(1, form.skill_2_hits);
  skill_3_SoLan_GayDame = std::max(1, form.skill_3_hits);
  form_Record = form.record;
  effect_Dmg_Enemy = form.effect_dmg_enemy;
  effect_To_Me = form.effect_to_me;
  if (widgets.name_text) widgets.name_text->text = form.name;
  if (widgets.icon) widgets.icon->sprite = form.icon;
  form_icon_ = form.icon;
  moveSpeed = s.move_speed;

  start_Health = s.start_health;
  // Full health and 100 energy are the starting point for any load; the bench case below then
  // replaces both with the stored values.
  current_Player_Health = start_Health;
  p_Current_Power_Enegi = 100;
  max_Power_Enegi = s.max_energy;
  // A member brought back from the bench returns as it left, however many swaps came before.
  if (const size_t k = static_cast<size_t>(member_index()); team && is_Swif_Player && member_stored[k]) {
    // The stored health is held to the maximum just derived: 900 stored against a maximum of 800
    // comes back as 800.
    current_Player_Health = std::clamp(current_3Vs3_Player_Hp[k], 0, start_Health);
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs its bounds
    // in order.
    p_Current_Power_Enegi = std::clamp(choose_3Vs3_Player_Mp[k], 0, std::max(0, max_Power_Enegi));
  }

  current_Dame_Player = s.damage;
  combat_power_Value = s.combat_power;
  if (widgets.combat_power_text) widgets.combat_power_text->text = ac::n0(static_cast<int64_t>(combat_power_Value));
  p_Skill_1_Dame = 1;
  // A total of 6 is shared among the form's hits, so 4 hits carry 1.5 each and 6 hits carry 1
  // each. Skill 3 shares 10 in the same way. More hits therefore spread the damage and do not add
  // to it.
  p_Skill_2_Dame = 6.f / static_cast<float>(skill_2_SoLan_GayDame);
  p_Skill_3_Dame = 10.f / static_cast<float>(skill_3_SoLan_GayDame);
  total_Crit_Value = s.crit;
  total_Dmg_Crit_Value = 2;
  incre_Power_Enegi = s.incre_energy;

  // The meters are drawn last, once the maximum, the current values and any bench values are
  // settled.
  show_energy();
  show_health();
  if (team) refresh_squad_strip();
  ac::log().info("player_Choose: {}", player_Choose);
}

// ---------------------------------------------------------------- small helpers

void PlayerController::play_cue(const std::string& cue) {
  if (game_) game_->Play_Cue(cue);
}
shaiyan_Effect_Controller* PlayerController::aura() const {
  ac::GameObject* a = aura_.get();
  return a ? a->get<shaiyan_Effect_Controller>() : nullptr;
}
// Ends the effect and its sound together. The sound is stopped even when there is no aura object.
void PlayerController::end_aura() {
  if (shaiyan_Effect_Controller* au = aura()) au->End_All_Ani_Shaiyan();
  stop_aura_sound();
}
// Takes no health itself. It hands the match controller a blow aimed at the opponent, with the
// kind that tells what sort of hit it is.
void PlayerController::hit_opponent(float radius, float scale, int animation, int kind) {
  if (game_) game_->Add_Hit(opponent(), hit_victim::kOpponent, radius, scale, animation, kind);
}
// Goes the same way as a blow but names nobody as the victim and carries no hit kind, so it is a
// picture on the fighter and not an attack.
void PlayerController::effect_on_me(float radius, float scale, int animation) {
  if (game_) game_->Add_Hit(&object(), hit_victim::kNobody, radius, scale, animation, hit_kind::kNone);
}

// Moves in a straight line and cuts the last step to what is left, so it cannot pass stop_at. At
// speed 20 and a frame of 0.02 s a step is 0.4; from 3.1 away with stop_at 3 it moves just 0.1.
// The tiny-length test avoids dividing by zero when the two stand on the same spot. Depth is left
// alone.
void PlayerController::move_towards_opponent(float speed, float stop_at) {
  ac::GameObject* o = opponent();
  if (!o) return;
  ac::Vec3& p = object().position;
  ac::Vec2 d = o->position.xy() - p.xy();
  float len = d.length();
  if (len <= stop_at || len <= 1e-5f) return;
  float step = std::min(speed * engine().delta_time(), len - stop_at);
  p.x += d.x / len * step;
  p.y += d.y / len * step;
}

void PlayerController::Face_Opponent() { face_other(); }

// ---------------------------------------------------------------- frame

void PlayerController::on_physics_step() {
  // Facing is frozen in these states. A held fighter has its rotation and scale set by the hold,
  // and the lock keeps the fighter from turning about during a chain.
  if (is_Follow_Skill_3_Boss || is_Player_Death || is_Player_Hurt || is_Player_Angle_Lock) return;
  Face_Opponent();
}

// Works through a series of gates, each leaving fewer states for the steps after it. Clamping and
// knock-back flight come first, then cool-downs, dash, charging and the chain's approach, with
// free joystick movement last. Moving a step across a gate changes the states it runs in.
void PlayerController::on_frame() {
  if (!game_) return;
  const float dt = engine().delta_time();
  clamp_or_held();
  // Placed before the test for a decided fight, so that the knock-back given along with a death
  // still plays out.
  fly_step(dt);
  if (game_->isLost_Win || is_Player_Death || game_->is_Pause_Game) return;

  // Cool-downs go on while the fighter is held, hurt or in a skill; a pause, a death or a decided
  // fight stops them.
  swap_cool_down(dt);
  skill_cool_downs(dt);
  if (is_Follow_Skill_3_Boss) return;
  skill_run_up();

  ac::GameObject* o = opponent();
  if (isDash_Active && o) {
    // A dash lasts until the fighter is within reach of the opponent, 3 units by default. It
    // covers 130 units a second, and its stop distance of 0 caps the step at the opponent's own
    // position, so a long frame cannot carry it past.
    if (distance(object().position, o->position) <= distan_Atk_Move_RunSkill_Dash[3])
      EndSkill();
    else
      move_towards_opponent(130.f, 0.f);
  }
  if (game_->is_Player_Skill_Activing || game_->is_Boss_Skill_Activing || is_Player_Hurt) return;

  if (is_Player_Saiyan_Power) {
    if (p_Current_Power_Enegi < max_Power_Enegi) {
      // The charge is summed in a float because a frame's gain can be less than 1. At 20 a second
      // and a frame of 0.016 s the gain is 0.32, which would be lost every time if it were added
      // to the whole-number energy.
      raw_P_Current_Power_enegi += incre_Power_Enegi * dt;
      p_Current_Power_Enegi = static_cast<int>(raw_P_Current_Power_enegi);
    }
    if (p_Current_Power_Enegi >= max_Power_Enegi) {
      // Called while the charging flag is still set, as End_Saiyan_Power does its work only then.
      // The energy is set to the maximum afterwards because the last step can overshoot it.
      End_Saiyan_Power();
      p_Current_Power_Enegi = max_Power_Enegi;
    }
    show_energy();
    // Charging ends the frame here, so the joystick does not move a fighter who is charging.
    return;
  }

  // The chain's approach stops at 3 units by default, inside the 3.5 within which
  // Check_Nomar_Attack_Per_Hit counts a blow as landed. Keep entry 1 no larger than entry 0, or
  // the approach would stop out of reach.
  if (isAttack_Move && o && distance(object().position, o->position) > distan_Atk_Move_RunSkill_Dash[1])
    move_towards_opponent(20.f, distan_Atk_Move_RunSkill_Dash[1]);

  // An action or a chain in progress shuts out the joystick. Check_Idle_Animation clears both
  // flags and gives movement back.
  if (isSkill || isAttack_Combo) return;

  auto& js = engine().joystick();
  const float h = js.axis("Horizontal"), v = js.axis("Vertical");
  horizontal_Value = std::fabs(h);
  vertical_Value = std::fabs(v);
  object().position.x += h * moveSpeed * dt;
  object().position.y += v * moveSpeed * dt;
  player_Pos_horizontal_B = h;
  if (h == 0 && v == 0) {
    set_run(1);
    player_Pos_horizontal_A = h;
  } else if (o) {
    // Forward means towards the opponent, so the same push reads differently on each side. Pushing
    // right while left of the opponent gives 0, forward; pushing right while right of the opponent
    // gives 2, backward.
    const bool left_or_level = object().position.x - o->position.x <= 0;
    const bool forward_push = h - player_Pos_horizontal_A > 0;
    set_run(left_or_level ? (forward_push ? 0 : 2) : (forward_push ? 2 : 0));
  }
}

// A held fighter is put on the holding point and skips the arena clamp, which could otherwise pull
// it off that point. If the point no longer exists, the fighter stays where it is.
void PlayerController::clamp_or_held() {
  if (is_Follow_Skill_3_Boss) {
    if (ac::GameObject* p = object_Must_Follow.get()) {
      object().position = p->world_position();
      object().position.z = 0;
    }
    return;
  }
  clamp_to_arena();
}

// Ends whatever the fighter was doing, then saves its placement before changing rotation and
// scale, because the release restores exactly what is saved here. Call it once per hold: a second
// call before the release would save the held pose in place of the real one. The last line puts
// the fighter on the point at once, without waiting for the next frame.
void PlayerController::Skill_3_State_Player_Get_Dmg_Begin(ac::GameObject* point) {
  stop();
  set_run(1);
  fire("Idle");
  isDash_Active = false;
  Check_Idle_Animation();
  is_Follow_Skill_3_Boss = true;
  object_Must_Follow = point;
  player_Old_Pos = object().position;
  player_Old_Euler = {0, 0, object().rotation};
  player_Old_Scale = object().scale;
  object().rotation = 0;
  object().scale = {-1, 1, 1};
  clamp_or_held();
}

// Clears the hold first, so that the next clamp_or_held keeps the restored position inside the
// arena and no longer looks for a holding point.
void PlayerController::skill_3_State_Player_Get_Dmg_End() {
  is_Follow_Skill_3_Boss = false;
  object_Must_Follow = {};
  object().position = player_Old_Pos;
  object().rotation = player_Old_Euler.z;
  object().scale = player_Old_Scale;
}

// Places the fighter a second time, after the frame's movement, and then the skill points, which
// ride the body and so need its final position.
void PlayerController::after_frame() {
  if (!game_) return;
  clamp_or_held();
  place_skill_points();
}

// ---------------------------------------------------------------- buttons

void PlayerController::Player_Controll_Animation(int state) {
  if (!game_) return;
  // A press in these states is dropped and not kept for later. This covers the skill buttons and
  // the awakening as well.
  if (game_->isLost_Win || game_->is_Player_Skill_Activing || game_->is_Boss_Skill_Activing || is_Player_Death ||
      is_Player_Hurt)
    return;
  switch (state) {
    case fighter_action::kDash:
      if (isSkill || isAttack_Combo || p_Current_Power_Enegi < fight::kDashCost) return;
      End_All_Defe_Power_Up();
      p_Current_Power_Enegi -= fight::kDashCost;
      show_energy();
      stop();
      isSkill = true;
      // While this is set, on_frame carries the fighter to the opponent and
      // Add_Dame_Player_Hit_Dame ignores incoming blows.
      isDash_Active = true;
      if (shaiyan_Effect_Controller* au = aura()) au->Add_Dash_Effect(play_Shaiya_Efffect_Ani);
      fire("Dash");
      play_cue("Audio_Dash");
      is_Player_Saiyan_Power = false;
      return;
    case fighter_action::kAttack: {
      if (isSkill) return;
      End_All_Defe_Power_Up();
      stop();
      is_Player_Saiyan_Power = false;
      // score_Attack counts the queued presses, and the stage flags say how far the chain has
      // gone. The press that opens the chain leaves it at 0; a second press makes it 1, and
      // further presses change nothing until Check_Combo_2_3_4_5 takes that step and sets
      // isAttack_NextCombo. The next press then makes it 2, and so on up to 4.
      if (isAttack_Combo) {
        // At most one queued press per stage of the chain.
        if (!isAttack_NextCombo) {
          if (score_Attack == 0) score_Attack = 1;
        } else if (!isAttack_LastCombo) {
          if (score_Attack == 1) score_Attack = 2;
        } else if (!isAttack_EndCombo) {
          if (score_Attack == 2) score_Attack = 3;
        } else if (score_Attack == 3) {
          score_Attack = 4;
        }
        return;
      }
      ac::GameObject* o = opponent();
      // Without an opponent the distance counts as 0, so the close attack plays and the fighter
      // does not try to approach.
      player_Boss_Distance = o ? distance(object().position, o->position) : 0.f;
      isAttack_Combo = true;
      // Within reach, 3.5 by default, the fighter strikes on the spot. Further off it plays the
      // other attack, and isAttack_Move lets on_frame bring it closer.
      if (player_Boss_Distance <= distan_Atk_Move_RunSkill_Dash[0]) {
        fire("Big_Atk_1");
        isAttack_Move = false;
      } else {
        fire("Attack 1");
        isAttack_Move = true;
      }
      is_Player_Angle_Lock = true;
      what_Number_Nomar_Attack = 1;
      return;
    }
    case fighter_action::kDefence:
      // The guard needs more than 4 energy, so 5 is enough, but nothing is taken for it here.
      if (isSkill || isAttack_Combo || p_Current_Power_Enegi <= 4) return;
      End_All_Defe_Power_Up();
      stop();
      is_Player_Defe = true;
      fire("Defe");
      return;
    case fighter_action::kCharge:
      if (isSkill || isAttack_Combo || p_Current_Power_Enegi >= max_Power_Enegi) return;
      End_All_Defe_Power_Up();
      stop();
      is_Player_Saiyan_Power = true;
      fire("Saiyan_Power");
      if (shaiyan_Effect_Controller* au = aura()) au->Set_1_Power_Up_Effect(play_Shaiya_Efffect_Ani);
      // The running sum has to start from the present energy; otherwise the first charging frame
      // would put back whatever the last charge ended with.
      raw_P_Current_Power_enegi = static_cast<float>(p_Current_Power_Enegi);
      start_aura_sound();
      return;
    case fighter_action::kAwakening:
      Shaiyan_Up_Start();
      return;
    case fighter_action::kSkill1:
      Skill_1();
      return;
    case fighter_action::kSkill2:
      Skill_2_3(2);
      return;
    case fighter_action::kSkill3:
      Skill_2_3(3);
      return;
    default:
      return;
  }
}

// Clears the guard and the charge without firing "Idle", because the action that calls this fires
// its own trigger next. EndSkill is the way back to rest.
void PlayerController::End_All_Defe_Power_Up() {
  stop();
  is_Player_Defe = false;
  is_Player_Saiyan_Power = false;
  end_aura();
}

void PlayerController::End_Defen_Player() {
  // The release ends the guard and, with it, the action the guard was. A guard already ended
  // by another action (an attack or dash taken from it), or a press the gate refused (in the
  // chain, a dash, a hurt), leaves the action now running alone: lifting a finger must not
  // cut an attack, a dash or a hurt short.
  const bool guarding = is_Player_Defe;
  is_Player_Defe = false;
  if (guarding) EndSkill();
}

// Goes back to idle only if a charge was running, so a call at another time does not cut short an
// attack or a dash.
void PlayerController::End_Saiyan_Power() {
  if (is_Player_Saiyan_Power) {
    end_aura();
    EndSkill();
  }
  is_Player_Saiyan_Power = false;
}

// Sends the fighter back to idle after an action. The skill flag is lowered before the opponent's
// health is checked, so a defeat that was waiting on the skill can be settled now. The chain flags
// and isSkill are left as they are; Check_Idle_Animation clears those.
void PlayerController::EndSkill() {
  if (!game_) return;
  game_->is_Player_Skill_Activing = false;
  if (is_Nomar_Or_SpectSkill) {
    // The buttons come back only after a skill that set is_Nomar_Or_SpectSkill, and not once the
    // fight is decided.
    if (game_->ui_Button_Canvas && !game_->ui_Button_Canvas->active_self() && !game_->isLost_Win)
      game_->ui_Button_Canvas->set_active(true);
    is_Nomar_Or_SpectSkill = false;
  }
  if (Boss_Controller* b = boss(); b && !b->is_Boss_Death) b->Check_Heath_Boss_Player();
  stop();
  set_run(1);
  fire("Idle");
  is_Player_Saiyan_Power = false;
  is_Player_Defe = false;
  isDash_Active = false;
  what_Number_Nomar_Attack = 0;
  is_Skill_1_Boom_Active = false;
  if (game_->camera) game_->camera->is_Skill_Camera_Setup = false;
}

// The full reset of the action state: guard, charge, dash, chain, hurt and facing lock. It fires
// no trigger, so the idle animation can call it without starting itself again. It ends with the
// health check, so a fighter left at 0 health by a skill falls here if the opponent's skill is
// over.
void PlayerController::Check_Idle_Animation() {
  is_Nomar_Or_SpectSkill = false;
  is_Player_Angle_Lock = false;
  is_Player_Defe = false;
  is_Player_Hurt = false;
  p_Hurt_Ani_Score = 0;
  isDash_Active = false;
  is_Skill_1_Boom_Active = false;
  is_Player_Saiyan_Power = false;
  score_Attack = 0;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = isAttack_EndCombo = false;
  isAttack_Move = false;
  is_Player_Fly_Hurt = false;
  is_Spect_Run_Skill = false;
  isSkill = false;
  stop();
  Check_Heath_Boss_Player();
  if (game_) game_->End_Camera_Shaker_Laght();
}

// ---------------------------------------------------------------- the chain

void PlayerController::Check_Combo_2_3_4_5(int k) {
  if (k < 2 || k > 5) return;
  ac::GameObject* o = opponent();
  const float d = o ? distance(object().position, o->position) : 0.f;
  player_Boss_Distance = d;
  // A score of k - 1 means a press was queued for this step, so the chain goes on. A score of k -
  // 2 means none came, and isSkill then refuses further presses until the reset. At step 3, for
  // example, a score of 2 plays the third attack and a score of 1 lets the chain run out.
  if (score_Attack == k - 1) {
    if (d > distan_Atk_Move_RunSkill_Dash[0]) {
      fire("Attack " + std::to_string(k));
      isAttack_Move = true;
    } else {
      fire("Big_Atk_" + std::to_string(k));
      isAttack_Move = false;
    }
    what_Number_Nomar_Attack = k;
    if (k == 2) isAttack_NextCombo = true;
    if (k == 3) isAttack_LastCombo = true;
    if (k == 4) isAttack_EndCombo = true;
    // The fifth attack counts as a skill: buttons are refused and incoming blows ignored until
    // end_finishing_attack or EndSkill lowers the flag.
    if (k == 5 && game_) game_->is_Player_Skill_Activing = true;
  } else if (score_Attack == k - 2) {
    isSkill = true;
  }
}

// Tells how many blows the coming animation has, and restarts the count of landed ones so that the
// finisher can recognise its last.
void PlayerController::Add_Number_Attack_Per_Animation(float n) {
  number_Attack_Per_Ani = n;
  check_Last_Attack = 0;
}

// Reached from the finisher's last landed blow and also from the animation event, which covers a
// finisher with blows that missed. Running twice does no harm: the flag is already down, and a
// dead opponent is not checked again.
void PlayerController::end_finishing_attack() {
  if (!game_) return;
  game_->is_Player_Skill_Activing = false;
  // A blow of the finisher that took the opponent's last health only decided the fight while
  // the finisher held it; it falls now. Left to wait for the end of a skill that never comes,
  // it would stand at 0 for good and the fight would never end.
  if (Boss_Controller* b = boss(); b && !b->is_Boss_Death) b->Check_Heath_Boss_Player();
}

// Judges the distance at the moment of the blow, not at the press. Without an opponent the
// distance is huge and the blow misses, unlike in the chain's steps, where it counts as 0.
void PlayerController::Check_Nomar_Attack_Per_Hit(int h) {
  ac::GameObject* o = opponent();
  const float d = o ? distance(object().position, o->position) : 1e9f;
  player_Boss_Distance = d;
  if (d <= distan_Atk_Move_RunSkill_Dash[0]) {
    ++check_Last_Attack;
    ++hits_Landed;
    // Steps 1 to 4 send plain blows. With three blows in the finisher, the first two to land are
    // plain and the third knocks the opponent back and ends the attack. Misses are not counted, so
    // a finisher that misses once never gets to its knock-back.
    if (what_Number_Nomar_Attack != 5) {
      hit_opponent(1.5f, 4, h, hit_kind::kNormal);
    } else if (static_cast<float>(check_Last_Attack) < number_Attack_Per_Ani) {
      hit_opponent(2, 5.5f, h, hit_kind::kNormal);
    } else {
      hit_opponent(0, 7, h, hit_kind::kKnockBack);
      end_finishing_attack();
    }
  } else {
    // A miss plays one of two punch sounds, taking turns.
    play_cue(number_Audio_Attack == 0 ? "Audio_Attack_punch_1" : "Audio_Attack_punch_2");
    number_Audio_Attack = 1 - number_Audio_Attack;
  }
}

// ---------------------------------------------------------------- teleports

void PlayerController::Add_Tele_Nomar_Non_Attack() {
  // Nothing else happens when the teleport is refused. Facing is worked out after the move,
  // because the fighter may now stand on the other side of the opponent.
  if (!teleport_beside_other(spect_Attack_Pos_Array[0])) return;
  Face_Opponent();
  effect_on_me(0, 3, 11);
  if (game_ && game_->camera) game_->camera->Return_Player_Boss_Nomar_Pos();
}

void PlayerController::Add_Tele_Spect_Attack() {
  Add_Tele_Nomar_Non_Attack();
  fire("Begin_Spect_Combo");
}

// Like the teleport beside the opponent, but it lands on the opponent's own position.
void PlayerController::Add_Tele_Skill_0_0_0_Angle() {
  if (!teleport_onto_other()) return;
  Face_Opponent();
  effect_on_me(0, 3, 11);
  if (game_ && game_->camera) game_->camera->Return_Player_Boss_Nomar_Pos();
}

// ---------------------------------------------------------------- sound and shake hooks

void PlayerController::Add_Audio_Sound(int k) {
  // The animations pass a position in this list, so the order is part of their data. Add new cues
  // at the end and raise the bound in the test below; numbers outside the list play nothing.
  static const char* const kCues[] = {"Audio_Tele",           "Audio_Skill_Big_Boom", "Audio_Skill_Howl_beam",
                                      "Audio_Lighning_Effect", "Audio_Shaiyan_Up",     "Audio_Skill_Kameko",
                                      "Audio_Super_Fire_Skill", "Audio_Tuluc",         "Audio_Dash",
                                      "Audio_Exploy_1",        "Audio_Hurt_Big"};
  if (k >= 0 && k < 11) play_cue(kCues[k]);
}

void PlayerController::Add_Camera_Shaker(int k) {
  if (!game_) return;
  if (k == 1) game_->Add_Endless_Shaker_Small();
  if (k == 2) game_->Add_SY_Shaker_Laght();
  if (k == 3) game_->End_Camera_Shaker_Laght();
}

// ---------------------------------------------------------------- hits

void PlayerController::hurt_reaction() {
  play_hurt();
  isSkill = false;
}

// Takes one blow in three stages: refuse it or break off what the fighter was doing, let
// damage_rule work out the outcome from both sides' numbers, then apply that outcome to health,
// reaction, knock-back and energy. The rule gets copies, so the fighter's own state changes only
// in the last stage.
void PlayerController::Add_Dame_Player_Hit_Dame(int kind) {
  if (kind == hit_kind::kNone || !game_) return;
  // The fighter cannot be hit during its own skill, the chain's finisher or a dash, nor after
  // death.
  if (game_->is_Player_Skill_Activing || is_Player_Death || isDash_Active) return;
  Boss_Controller* b = boss();
  set_run(10);
  stop();
  Face_Opponent();
  // A blow breaks off a charge. isSkill is cleared along with it, so the buttons are not left
  // refused.
  if (is_Player_Saiyan_Power) {
    is_Player_Saiyan_Power = false;
    isSkill = false;
  }
  end_aura();

  fight::AttackerNumbers a;
  a.damage = static_cast<float>(Boss_Controller::boss_Dame);
  a.crit_chance = Boss_Controller::total_Crit_Value;
  a.crit_multiplier = kOpponentCritMultiplier;
  a.skill_1_factor = Boss_Controller::b_Skill_1_Dame;
  a.skill_2_factor = Boss_Controller::b_Skill_2_Dame;
  a.skill_3_factor = Boss_Controller::b_Skill_3_Dame;
  if (b) b->add_own_numbers(a, "opponent");
  fight::DefenderState d;
  // Copied before any reaction, so note_hit is told whether the guard was up when the blow fell,
  // not after it.
  d.defending = is_Player_Defe;
  d.health = current_Player_Health;
  // The roll is passed as a function, so the rule draws a number only if it needs one; crit_rolled
  // then tells whether player_Random_Crit_Dmg_Boss has a new value to take.
  const fight::HitOutcome out =
      fight::damage_rule(kind, a, d, [this] { return engine().random().range(1, 101); });

  if (out.crit_rolled) player_Random_Crit_Dmg_Boss = out.crit_roll;
  if (out.critical && out.damaged) {
    if (kind == hit_kind::kNormal || kind == hit_kind::kKnockBack)
      ac::log().info("Boss Attack crit dmg");
    else if (kind == hit_kind::kSkill1Projectile)
      ac::log().info("Skill 1 damage nho crit dmg");
    else
      ac::log().info("Skill {} damage {} crit dmg", a.running_skill, kind == hit_kind::kSkill ? "nho" : "knockout");
  }
  // Called before the new health is written, because it takes the health from before the blow.
  note_hit(kind, out, current_Player_Health, d.defending);
  if (out.damaged) current_Player_Health = out.health;
  if (out.hurt) hurt_reaction();
  if (out.knock_back > 0) Force_When_Spec_Hit(out.knock_back);
  if (out.energy > 0) Player_Incret_Enegy_Every_Attack(out.energy);

  if (current_Player_Health <= 0) {
    current_Player_Health = 0;
    // During the opponent's skill, reaching 0 decides the fight but does not drop the fighter yet.
    // Check_Heath_Boss_Player does that once the skill flag is down.
    if (game_->is_Boss_Skill_Activing) {
      game_->isLost_Win = true;
    } else {
      Add_Death_Player();
      // The push follows the death because Add_Death_Player calls stop().
      Force_When_Spec_Hit(80);
    }
  }
  show_health();
}

// This and the short methods after it pass straight on to the fighter core, which holds the
// behaviour shared with the opponent.
void PlayerController::Player_Incret_Enegy_Every_Attack(float amount) { gain_energy(amount); }

void PlayerController::Force_When_Spec_Hit(float speed) { knock_back(speed); }

void PlayerController::on_contact(const ac::Contact& c) { bounce(c); }

void PlayerController::Add_End_Fly_Hurt() { end_flight(); }

// Returns to idle after a hurt and frees the facing again. Once the fight is decided it does
// nothing, so "Idle" does not play over the ending.
void PlayerController::End_Hurt_Ani() {
  if (!game_ || game_->isLost_Win) return;
  stop();
  set_run(1);
  fire("Idle");
  is_Player_Angle_Lock = false;
  Check_Heath_Boss_Player();
}

// Settles a death that was put off. It does nothing while the opponent's skill runs, and the death
// flag keeps a fighter from dying twice through here.
void PlayerController::Check_Heath_Boss_Player() {
  if (!game_ || is_Player_Death) return;
  if (current_Player_Health <= 0 && !game_->is_Boss_Skill_Activing) Add_Death_Player();
}

// Marks the fighter dead and the fight decided, which stops on_frame after the flight step and
// makes the buttons do nothing. The result itself comes later, when the death animation calls
// Set_End_Death_Player.
void PlayerController::Add_Death_Player() {
  current_Player_Health = 0;
  show_health();
  stop();
  fire_alone("Death");
  is_Player_Defe = false;
  is_Player_Death = true;
  if (game_) {
    game_->isLost_Win = true;
    if (game_->ui_Button_Canvas) game_->ui_Button_Canvas->set_active(false);
    game_->End_Camera_Shaker_Laght();
  }
  is_Player_Saiyan_Power = false;
  end_aura();
  play_cue("Audio_Player_Boss_Deaths");
  // Slows the whole game to 0.4 of its normal speed, not just this fighter, and leaves it so on
  // return.
  engine().time_scale = 0.4f;
  effect_on_me(0, 4, 4);
  // Training has no result to show, as Set_End_Death_Player does nothing in that mode, so the back
  // button is brought up here.
  if (game_ && setup().training() && game_->training_Back_Button)
    game_->training_Back_Button->set_active(true);
}

void PlayerController::Set_End_Death_Player() {
  if (!game_) return;
  switch (setup().mode) {
    case game_mode::kStory:
    case game_mode::kChallenge:
      game_->CheckLost();
      break;
    case game_mode::k3Vs3:
      // The first two deaths hand over to the next member; the third loses the fight.
      if (number_3Vs3_Player_Death < 2) {
        game_->_1_Begin_Next_3Vs3_Mode_Player_Boss(1);
        // Counted after the hand-over, so the relay call still sees the number of earlier deaths:
        // 0 at the first and 1 at the second.
        ++number_3Vs3_Player_Death;
      } else {
        game_->CheckLost();
      }
      break;
    default:
      break;
  }
}
