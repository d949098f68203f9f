// What the opponent does once it has chosen: the combo chain, dash, power-up, block and skills
// 1-3 with their openings, and the steps its animations call while an action runs. Every action
// sets its wait and ends through EndSkill (or a step that runs it), which starts the behaviour
// timer on that wait.
#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/effects/skill_objects.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
using fight::kDashCost, fight::kOpponentSkill1Cost, fight::kSkill2Cost, fight::kSkill3Cost;
// The first attack of a combo comes this long after the decision: the stance change is its tell.
constexpr float kComboDelay = 0.2f;
// A fixed reach for Check_Big_Nomar_Attack_Per_Hit; the ordinary blows take theirs from
// distan_Atk_Move_RunSkill_Dash.
constexpr float kBigHitReach = 1.8f;
// The grab carries the fight here.
constexpr ac::Vec3 kGrabPlace{-4, -2, 0};
constexpr size_t kActionsKept = 64;
}  // namespace

// ---------------------------------------------------------------- small helpers

void Boss_Controller::note_action(const char* name) {
  // An action's wait counts only once the action has ended: a block that a blow starts during a
  // wait must not see that wait run out under it.
  is_Set_Time_State_Boss_Ani = false;
  // A return to idle still pending (the last action ended this very frame) would cut the new
  // action's animation short before it could end the action.
  if (animator_) animator_->reset_trigger("Idle");
  // The count keeps growing while the list of names is cut to its newest 64, so the list's size
  // does not tell how many actions have begun.
  ++actions_Begun;
  actions_Started.push_back(name);
  if (actions_Started.size() > kActionsKept) actions_Started.erase(actions_Started.begin());
}

void Boss_Controller::cue(const std::string& name) {
  if (game_) game_->Play_Cue(name);
}

// The power-up sound is the fighter core's: a power-up asks for it as it starts and again as its
// animation shows the aura, and it sounds once.
void Boss_Controller::stop_own_sound() { stop_aura_sound(); }

void Boss_Controller::play_own_power_up_sound() { start_aura_sound(); }

void Boss_Controller::end_power_up_visuals() {
  if (shaiyan_Effect_Controller* au = aura()) au->End_All_Ani_Shaiyan();
}

void Boss_Controller::hit_player(float scatter, float scale, int number, int kind) {
  if (game_) game_->Add_Hit(other(), hit_victim::kPlayer, scatter, scale, number, kind);
}

void Boss_Controller::effect_on_me(float scatter, float scale, int number) {
  if (game_) game_->Add_Hit(&object(), hit_victim::kNobody, scatter, scale, number, hit_kind::kNone);
}

// Does nothing once isLost_Win is set, so a skill that ends after the fight is decided does not
// bring the buttons back.
void Boss_Controller::show_player_buttons() {
  if (game_ && game_->ui_Button_Canvas && !game_->isLost_Win) game_->ui_Button_Canvas->set_active(true);
}

void Boss_Controller::hide_player_buttons() {
  if (game_ && game_->ui_Button_Canvas) game_->ui_Button_Canvas->set_active(false);
}

void Boss_Controller::camera_set_up_on_me() {
  if (game_ && game_->camera) game_->camera->Add_Player_Boss_SetUp_Begin_Skill(&object());
}

void Boss_Controller::camera_normal() {
  if (game_ && game_->camera) game_->camera->Return_Player_Boss_Nomar_Pos();
}

void Boss_Controller::teleport_effect() { effect_on_me(0, 1, 11); }

// Goes by is_What_Skill_Is_Active, so that field has to be set first; a value other than 3 counts
// as skill 2.
int Boss_Controller::kind_of_active_skill() const {
  return is_What_Skill_Is_Active == 3 ? kind_Of_Skill_3 : kind_Of_Skill_2;
}

bool Boss_Controller::active_skill_has_object() const {
  return !(is_What_Skill_Is_Active == 3 ? skill_3_String_Name : skill_2_String_Name).empty();
}

// The index wraps round the list and a negative one counts as 0: with 3 points, 4 gives point 1.
// With no points the opponent's own object is the origin. A listed reference may still yield null,
// so Add_Ball_Skill_1 tests the result before reading it.
ac::GameObject* Boss_Controller::spawn_point(int i) const {
  if (skill_Pos.empty()) return const_cast<ac::GameObject*>(&object());
  return skill_Pos[size_t(std::max(0, i)) % skill_Pos.size()].get();
}

// Null stands alike for a bad index, an empty slot and an object without the component, so callers
// need a single test.
New_Base_Boom* Boss_Controller::ball(int i) const {
  if (i < 0 || size_t(i) >= s_Ball_Object.size()) return nullptr;
  ac::GameObject* o = s_Ball_Object[size_t(i)].get();
  return o ? o->get<New_Base_Boom>() : nullptr;
}

Mid_boom_Controller* Boss_Controller::mid_boom(int i) const {
  if (i < 0 || size_t(i) >= mid_Boom_Object.size()) return nullptr;
  ac::GameObject* o = mid_Boom_Object[size_t(i)].get();
  return o ? o->get<Mid_boom_Controller>() : nullptr;
}

Sprit_Boom_Controller* Boss_Controller::sprit_boom() const {
  ac::GameObject* o = sprit_Boom_Object.get();
  return o ? o->get<Sprit_Boom_Controller>() : nullptr;
}

Skill_Controller* Boss_Controller::skill_object(int skill) const {
  ac::GameObject* o = (skill == 3 ? skill_3_Object : skill_2_Object).get();
  return o ? o->get<Skill_Controller>() : nullptr;
}

// ---------------------------------------------------------------- actions

void Boss_Controller::Attack_Combo_Player() {
  // Only the stance changes here: the first blow comes from _Set_Boss_Attack_Combo_1 after the
  // delay, and the later ones from Check_Combo_2_3_4_5.
  note_action("combo");
  stop();
  set_run(1);
  fire("Idle");
  // Invoked by name, so the string has to change together with the method it names.
  engine().invoke(object(), "_Set_Boss_Attack_Combo_1", kComboDelay);
  is_Begin_State_Boss_Ani = true;
  // Stored now but not counted until start_timer runs; a boss_Hard_Mode_Score of 2 makes it 1.2.
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.6f;
}

void Boss_Controller::_Set_Boss_Attack_Combo_1() {
  // The delay leaves time for the fight to be decided or for the opponent to be hurt or killed, so
  // these states are tested again before the blow is fired.
  if (is_Follow_Skill_3_Player || !game_ || game_->isLost_Win || is_Boss_Death || isHurt_Boss) return;
  if (game_->is_Player_Skill_Activing || game_->is_Boss_Skill_Activing) {
    // A skill cut in before the first blow: the combo is off, and its wait counts from now
    // (it runs once the skill is over). Left without a timer the opponent would stand busy
    // for good after a skill that never touched it.
    start_timer();
    return;
  }
  set_run(10);
  fire("Attack 1");
  isAttack_Move = true;
}

void Boss_Controller::Add_Dash_Skill() {
  note_action("dash");
  // Taken without a test, unlike in Skill_1: the caller has to know that the energy covers
  // kDashCost, or the total drops below zero.
  current_Power_Enegi -= kDashCost;
  show_energy();
  stop();
  is_Begin_State_Boss_Ani = true;
  if (shaiyan_Effect_Controller* au = aura()) au->Add_Dash_Effect(play_Shaiya_Efffect_Ani);
  set_run(10);
  fire("Dash");
  is_Boss_Dash = true;
  cue("Audio_Dash");
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.2f;
}

void Boss_Controller::Start_Saiyan_Power() {
  note_action("power up");
  stop();
  is_Saiyan_Power = true;
  set_run(10);
  fire("Saiyan_Power");
  if (shaiyan_Effect_Controller* au = aura()) au->Set_1_Power_Up_Effect(play_Shaiya_Efffect_Ani);
  // Takes the float copy afresh from the whole-number energy, so this power-up starts from what
  // the opponent has now and not from where an earlier one left off.
  raw_Current_Power_Enegi = static_cast<float>(current_Power_Enegi);
  is_Begin_State_Boss_Ani = true;
  play_own_power_up_sound();
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.3f;
}

void Boss_Controller::End_Saiyan_Power() {
  is_Saiyan_Power = false;
  end_power_up_visuals();
  // EndSkill does not release the angle lock, so it is released here.
  is_Lock_Angle = false;
  EndSkill();
  stop_own_sound();
}

void Boss_Controller::Skill_1() {
  // Without the energy the opponent goes back to idle through EndSkill, and the timer runs on the
  // wait an earlier action left. Returning before note_action keeps the refused skill out of
  // actions_Begun and skills_used.
  if (current_Power_Enegi < kOpponentSkill1Cost) {
    EndSkill();
    return;
  }
  note_action("skill 1");
  ++skills_used[0];
  current_Power_Enegi -= kOpponentSkill1Cost;
  show_energy();
  stop();
  set_run(10);
  fire(score_Skill_1 == 0 ? "Skill_1_1" : "Skill_1_2");
  // Flips between 0 and 1, so successive uses alternate the two animations.
  score_Skill_1 = 1 - score_Skill_1;
  is_Begin_State_Boss_Ani = true;
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.3f;
}

void Boss_Controller::Skill_2() { skill_2_3(2); }
void Boss_Controller::Skill_3() { skill_2_3(3); }

void Boss_Controller::skill_2_3(int skill) {
  note_action(skill == 3 ? "skill 3" : "skill 2");
  ++skills_used[skill == 3 ? 2 : 1];
  current_Power_Enegi -= skill == 3 ? kSkill3Cost : kSkill2Cost;
  show_energy();
  hide_player_buttons();
  stop();
  if (game_) game_->is_Boss_Skill_Activing = true;
  // Has to be set before kind_of_active_skill is asked below, and the object steps that the
  // animation calls later go by it too.
  is_What_Skill_Is_Active = skill;
  set_run(10);
  // Which form the skill's animation takes: by its objects' kind, or the grab.
  if (animator_)
    animator_->set_integer("Skill_Kind", skill == 3 && boss_Number_Skill == 2 ? 3 : kind_of_active_skill());
  // Fires the animation trigger, so it comes after Skill_Kind is in place for the animator to
  // choose the form by.
  open_skill_2_3(skill);
  is_Begin_State_Boss_Ani = true;
  stop_own_sound();
  time_Wait_Next_State = boss_Hard_Mode_Score * (skill == 3 ? 1.5f : 1.0f);
}

void Boss_Controller::plain_opening(int skill) {
  camera_set_up_on_me();
  is_Lock_Angle = true;
  fire(skill == 3 ? "Skill_3" : "Skill_2");
}

// Chooses how the skill begins. The grab ignores range, and so does phase 0, which opens on the
// spot. With a limit of 5, phase 1 teleports in at distance 3 and opens on the spot at 8. Phase 2
// and the run-up phases also teleport in at 3, or at any distance when the player is outside the
// open arena; at 8, phase 2 opens and then teleports, and the others run.
void Boss_Controller::open_skill_2_3(int skill) {
  is_Saiyan_Power = false;
  // The player's own power-up sound stops with the opening.
  if (PlayerController* pc = player()) pc->stop_aura_sound();
  // Tells EndSkill that the player's buttons were hidden for this skill and have to come back.
  is_Nomar_Or_SpectSkill = true;
  ac::GameObject* p = other();

  if (skill == 3 && boss_Number_Skill == 2) {
    // The grab: the fight moves to a fixed place and the player is held in front.
    is_Lock_Angle = true;
    fire("Skill_3");
    // The placement is saved before the lines below overwrite it; End_Skill_2_3_Object puts it
    // back and clears held_saved_.
    boss_Old_Pos = object().position;
    boss_Old_Euler = {0, 0, object().rotation};
    boss_Old_Scale = object().scale;
    held_saved_ = true;
    // Measured before the move to kGrabPlace, which would lose the side the opponent stood on.
    // With no player, or with both at the same x, the opponent counts as being on the right and
    // gets x scale -1.
    const bool right_or_level = !p || object().position.x >= p->position.x;
    object().position = kGrabPlace;
    object().rotation = 0;
    object().scale = {right_or_level ? -1.f : 1.f, 1, 1};
    if (game_) {
      // Stays on until End_Skill_2_3_Object clears it.
      game_->is_Camera_Skill_3_Follow = true;
      if (game_->camera) game_->camera->Set_Skill_3_Player_Boss_begin(pos_Cam_Skill_Follow.get());
    }
    if (PlayerController* pc = player()) pc->Skill_3_State_Player_Get_Dmg_Begin(pos_Enemy_Skill_3.get());
    return;
  }

  const int phase = skill == 3 ? skill_3_Phase_Run_Or_Tele_Or_Nomar : skill_2_Phase_Run_Or_Tele_Or_Nomar;
  const float limit = static_cast<float>(skill == 3 ? skill_3_Range_Limit : skill_2_Range_Limit);
  const float d = distance_to_player();
  if (phase == 0) {
    plain_opening(skill);
    return;
  }
  if (phase == 1) {
    if (d < limit)
      Add_Tele_Spect_Attack();
    else
      plain_opening(skill);
    return;
  }
  const bool outside = p && fight::outside_open_arena(p->position);
  if (d < limit || outside) {
    Add_Tele_Spect_Attack();
    return;
  }
  if (phase == 2) {
    plain_opening(skill);
    // Comes after the opening because a teleport that succeeds ends with camera_normal, undoing
    // the camera set-up just made; in the other order the camera would stay on the opponent.
    Add_Tele_Nomar_Non_Attack();
  } else {
    // Any other phase runs up: the animation turns the run-up on and the frame step fires the
    // skill once it is close.
    fire("Spect_Run_Skill");
    camera_set_up_on_me();
  }
}

void Boss_Controller::Set_Boss_Defe_Ani() {
  note_action("block");
  stop();
  set_run(10);
  fire("Defe");
  is_Boss_Defe = true;
  is_Begin_State_Boss_Ani = true;
  // A block may cut a power-up short, so the charging state is dropped here without waiting for
  // End_Saiyan_Power.
  is_Saiyan_Power = false;
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.3f;
}

// The common way out of an action: it undoes the flags the actions set, returns to idle and starts
// the wait in time_Wait_Next_State, which the action must have set by then. It also frees
// is_Boss_Skill_Activing, so a finisher or skill that is cut short does not keep blocking.
void Boss_Controller::EndSkill() {
  if (game_) {
    game_->is_Boss_Skill_Activing = false;
    // The buttons return only if a skill 2 or 3 hid them; after a dash or a block they are left as
    // they are.
    if (is_Nomar_Or_SpectSkill) {
      show_player_buttons();
      is_Nomar_Or_SpectSkill = false;
    }
  }
  if (PlayerController* pc = player(); pc && !pc->is_Player_Death) pc->Check_Heath_Boss_Player();
  stop();
  set_run(1);
  fire("Idle");
  start_timer();
  is_Saiyan_Power = false;
  is_Boss_Defe = false;
  is_Boss_Dash = false;
  what_Number_Nomar_Attack = 0;
  // A static flag of the camera class, not of this opponent, so clearing it affects whoever reads
  // it.
  Camera_ConTrol::is_Skill_Camera_Setup = false;
}

// ---------------------------------------------------------------- the combo chain

void Boss_Controller::Check_Combo_2_3_4_5(int n) {
  // Blow 1 is fired by _Set_Boss_Attack_Combo_1, so only 2 to 5 are accepted and other numbers
  // change nothing.
  if (n < 2 || n > 5) return;
  fire("Attack " + std::to_string(n));
  isAttack_Move = true;
  // Check_Nomar_Attack_Per_Hit reads this to tell the finisher from the lighter blows; EndSkill
  // sets it back to 0.
  what_Number_Nomar_Attack = n;
  // The finisher cannot be interrupted, and the opponent decides nothing until it ends.
  if (n == 5 && game_) game_->is_Boss_Skill_Activing = true;
}

// Has to run before the blows of an animation: it says how many there are and restarts the count
// that Check_Nomar_Attack_Per_Hit compares with it.
void Boss_Controller::Add_Number_Attack_Per_Animation(float n) {
  number_Attack_Per_Ani = n;
  check_Last_Attack = 0;
}

// Blows that are out of reach are not counted. In a finisher of 4 blows that all land, the first
// three are normal and the fourth knocks back and frees is_Boss_Skill_Activing. If one misses, the
// count stops at 3, no blow knocks back, and the flag waits for Check_End_Attack_5.
void Boss_Controller::Check_Nomar_Attack_Per_Hit(int effect_number) {
  distan_Boss_Player = distance_to_player();
  if (distan_Boss_Player <= distan_Atk_Move_RunSkill_Dash[0]) {
    ++check_Last_Attack;
    if (what_Number_Nomar_Attack != 5) {
      hit_player(1.5f, 4, effect_number, hit_kind::kNormal);
    } else if (static_cast<float>(check_Last_Attack) < number_Attack_Per_Ani) {
      hit_player(2, 5.5f, effect_number, hit_kind::kNormal);
    } else {
      hit_player(0, 7, effect_number, hit_kind::kKnockBack);
      if (game_) game_->is_Boss_Skill_Activing = false;
    }
    return;
  }
  // A miss still makes a sound, the two swing cues taking turns.
  cue(number_Audio_Attack == 0 ? "Audio_Attack_punch_1" : "Audio_Attack_punch_2");
  number_Audio_Attack = 1 - number_Audio_Attack;
}

void Boss_Controller::Check_Big_Nomar_Attack_Per_Hit() {
  if (distance_to_player() <= kBigHitReach) {
    hit_player(0, 1.5f, 9, hit_kind::kKnockBack);
    return;
  }
  cue(number_Audio_Attack == 0 ? "Audio_Attack_punch_1" : "Audio_Attack_punch_2");
  number_Audio_Attack = 1 - number_Audio_Attack;
}

void Boss_Controller::Check_End_Attack_5() {
  // Frees the flag that blow 5 set, even when no blow of the finisher reached the knock-back.
  if (game_) game_->is_Boss_Skill_Activing = false;
}

void Boss_Controller::End_Move_Attack() {
  stop();
  isAttack_Move = false;
}

// ---------------------------------------------------------------- power-up and block hooks

void Boss_Controller::Check_Shaiyan_Ani() { is_Saiyan_Power = true; }

// The shake and the sound started here go on until End_Shaiya_Effect stops them, so the animation
// has to call both. An n other than 1 picks the second aura effect.
void Boss_Controller::Begin_Shaiya_Effect(int n) {
  if (shaiyan_Effect_Controller* au = aura()) {
    if (n == 1)
      au->Set_1_Power_Up_Effect(play_Shaiya_Efffect_Ani);
    else
      au->Set_2_Shaiyan_Effect(play_Shaiya_Efffect_Ani);
  }
  if (game_) game_->Add_Endless_Shaker_Small();
  play_own_power_up_sound();
}

void Boss_Controller::End_Shaiya_Effect() {
  end_power_up_visuals();
  stop_own_sound();
  if (game_) game_->End_Camera_Shaker_Laght();
}

void Boss_Controller::End_Defe_Boss_Ani() {
  is_Boss_Defe = false;
  EndSkill();
}

// Ends a block exactly as End_Defe_Boss_Ani does, so a change to one usually belongs in both.
void Boss_Controller::Check_Defe() {
  is_Boss_Defe = false;
  EndSkill();
}

// ---------------------------------------------------------------- skill 1

void Boss_Controller::Add_Ball_Skill_1() {
  // The balls are a pool used in turn: with 3 of them the slots go 0, 1, 2, 0, so a ball is taken
  // up again after the others have had their turn.
  New_Base_Boom* b = ball(score_S_Ball);
  if (b) {
    ac::GameObject* from = spawn_point(0);
    b->object().position = from ? from->world_position() : object().position;
    // The spawn point's depth is dropped so that the ball starts at z 0.
    b->object().position.z = 0;
    b->object().set_active(true);
    b->Add_Smail_Boom(angle, from, other());
  }
  // Moves on even when the slot gave no ball, so an empty slot costs one shot and does not block
  // the rest. The test for an empty pool guards the remainder against division by zero.
  if (!s_Ball_Object.empty()) score_S_Ball = (score_S_Ball + 1) % static_cast<int>(s_Ball_Object.size());
}

void Boss_Controller::Unlock_Skill_1() {
  // The energy is tested before the dice because Skill_1 would answer a lack of it with EndSkill
  // and cut the running action short.
  if (current_Power_Enegi >= kOpponentSkill1Cost && dice(0, 10) <= 6) Skill_1();
}

// ---------------------------------------------------------------- teleports and run-up

void Boss_Controller::Set_Spect_Run_Skill() {
  // The run-up begins: the camera set-up made when the skill opened is undone, and an aura left
  // from a power-up is ended.
  is_Spect_Run_Skill = true;
  camera_normal();
  end_power_up_visuals();
}

void Boss_Controller::Add_Tele_Nomar_Non_Attack() {
  bool on_boundary = false;
  // A refused teleport leaves at once, so no turn, effect or camera change shows for a move that
  // did not happen.
  if (!teleport_beside_other(spect_Attack_Pos_Array[0], &on_boundary)) return;
  if (on_boundary) ac::log().info("Tele Wrong");
  face_player();
  teleport_effect();
  camera_normal();
}

// The trigger is fired even if the teleport was refused, so the attack goes on from where the
// opponent stands.
void Boss_Controller::Add_Tele_Spect_Attack() {
  Add_Tele_Nomar_Non_Attack();
  fire("Begin_Spect_Combo");
}

void Boss_Controller::Add_Tele_Skill_0_0_0_Angle() {
  if (!teleport_onto_other()) return;
  // Landing on the other fighter may bring in another depth, so z is set back to 0 before turning.
  object().position.z = 0;
  face_player();
  teleport_effect();
  camera_normal();
}

// ---------------------------------------------------------------- skill 2 and 3 objects

void Boss_Controller::Active_Start_Skill_2_3() {
  // Set again because Skill_3_Active_Ui may have cleared it since the skill opened.
  if (game_) game_->is_Boss_Skill_Activing = true;
  switch (kind_of_active_skill()) {
    case 2:
      if (Sprit_Boom_Controller* s = sprit_boom()) {
        s->object().set_active(true);
        s->Add_Start_Boom(other(), &object(), spawn_point(0), hit_victim::kOpponent);
      }
      break;
    case 1: {
      // The three counters start over with each skill: blasts released, next pool slot, next spawn
      // point. Active_Skill_2_3_Effect_Object carries on from them, so this step has to run first.
      number_Active_Mid_Boom = number_Spawn_Mid_Boom = number_Pos_Mid_Boom = 0;
      const int pool = static_cast<int>(mid_Boom_Object.size());
      if (pool <= 0) break;
      for (int i = 0; i < number_Mid_Boom_Show_Begin_Skill; ++i) {
        // Slots wrap round the pool: with 4 blasts and 2 shown, slots 0 and 1 are placed and slot
        // 2 is next. The blast is told its number counted from 1, along with number_End_Mid_Boom.
        if (Mid_boom_Controller* m = mid_boom(number_Spawn_Mid_Boom)) {
          m->object().set_active(true);
          m->Add_Start_Mid_Boom(spawn_point(i), other(), &object(), number_Spawn_Mid_Boom + 1, number_End_Mid_Boom,
                                hit_victim::kOpponent);
        }
        number_Spawn_Mid_Boom = (number_Spawn_Mid_Boom + 1) % pool;
      }
      break;
    }
    default:
      if (!active_skill_has_object()) break;
      if (Skill_Controller* s = skill_object(is_What_Skill_Is_Active)) {
        // Gives the object its owner, origin and target before Set_Begin_Skill starts it.
        s->Add_Start_Game(&object(), spawn_point(0), other(), hit_victim::kPlayer);
        s->Set_Begin_Skill();
      }
      break;
  }
}

void Boss_Controller::Active_Skill_2_3_Effect_Object() {
  if (game_) game_->is_Boss_Skill_Activing = true;
  switch (kind_of_active_skill()) {
    case 2:
      if (Sprit_Boom_Controller* s = sprit_boom()) s->Run_Sprit_Boom();
      break;
    case 1: {
      const int pool = static_cast<int>(mid_Boom_Object.size());
      if (pool <= 0) break;
      if (number_Active_Mid_Boom < number_Mid_Boom_Show_Begin_Skill) {
        // The blasts shown at the start go first, in the order they appeared.
        if (Mid_boom_Controller* m = mid_boom(number_Active_Mid_Boom % pool)) m->Active_Mid_Boom();
        ++number_Active_Mid_Boom;
        break;
      }
      // Later calls place a blast and release it at once. With 4 in the pool and 2 shown, calls 1
      // and 2 release slots 0 and 1, call 3 uses slot 2 at point 0, call 4 slot 3 at point 1, and
      // call 5 slot 0 at point 0.
      if (Mid_boom_Controller* m = mid_boom(number_Spawn_Mid_Boom)) {
        m->object().set_active(true);
        m->Add_Start_Mid_Boom(spawn_point(number_Pos_Mid_Boom), other(), &object(), number_Spawn_Mid_Boom + 1,
                              number_End_Mid_Boom, hit_victim::kOpponent);
        m->Active_Mid_Boom();
      }
      number_Spawn_Mid_Boom = (number_Spawn_Mid_Boom + 1) % pool;
      // With no blasts shown at the start the remainder would divide by zero, so the spawn point
      // then stays at 0.
      if (number_Mid_Boom_Show_Begin_Skill > 0)
        number_Pos_Mid_Boom = (number_Pos_Mid_Boom + 1) % number_Mid_Boom_Show_Begin_Skill;
      break;
    }
    default:
      if (!active_skill_has_object()) break;
      if (Skill_Controller* s = skill_object(is_What_Skill_Is_Active)) s->Set_Active_Skill();
      break;
  }
}

void Boss_Controller::End_Skill_2_3_Object() {
  if (is_What_Skill_Is_Active == 3) {
    if (kind_Of_Skill_3 == 0)
      if (Skill_Controller* s = skill_object(3)) s->Set_Idle_Skill();
    // Back where the grab (or a hold) began. Only a placement still saved is put back: a skill 3
    // that moved nothing must not send the opponent to an old spot.
    if (held_saved_) {
      object().position = boss_Old_Pos;
      object().rotation = boss_Old_Euler.z;
      object().scale = boss_Old_Scale;
      held_saved_ = false;
    }
    if (game_) game_->is_Camera_Skill_3_Follow = false;
    // The player is let go only while still held, so a skill 3 without a hold does not run the
    // release.
    if (PlayerController* pc = player(); pc && pc->is_Follow_Skill_3_Boss) pc->skill_3_State_Player_Get_Dmg_End();
  } else if (kind_Of_Skill_2 == 0) {
    if (Skill_Controller* s = skill_object(2)) s->Set_Idle_Skill();
  }
  camera_normal();
}

// Gives the player control back while the skill's animation is still running. Unlike EndSkill it
// neither returns to idle nor starts the timer, so the action still needs EndSkill to finish.
void Boss_Controller::Skill_3_Active_Ui() {
  if (game_) game_->is_Boss_Skill_Activing = false;
  show_player_buttons();
  if (PlayerController* pc = player(); pc && !pc->is_Player_Death) pc->Check_Heath_Boss_Player();
  stop();
  is_Boss_Dash = false;
  what_Number_Nomar_Attack = 0;
  Camera_ConTrol::is_Skill_Camera_Setup = false;
}

void Boss_Controller::Begin_Player_Boss_Set_Up_Camera_Pos() { camera_set_up_on_me(); }
void Boss_Controller::Return_Player_Boss_Nomar_Camera_Pos() { camera_normal(); }

// ---------------------------------------------------------------- hits, effects, shakes, sounds

void Boss_Controller::Add_Effect_Dmg_Skill_To_Enemy(int n) {
  // Numbers 1 to 3 take scatter, scale, effect and hit kind from this opponent's own fields; 11,
  // 12 and 20 are fixed blows, and other numbers do nothing.
  switch (n) {
    case 1: hit_player(effect_Dmg_Enemy_1_Radiu_Scale[0], effect_Dmg_Enemy_1_Radiu_Scale[1], effect_Dmg_Enemy_1_Ani_Dmg[0], effect_Dmg_Enemy_1_Ani_Dmg[1]); break;
    case 2: hit_player(effect_Dmg_Enemy_2_Radiu_Scale[0], effect_Dmg_Enemy_2_Radiu_Scale[1], effect_Dmg_Enemy_2_Ani_Dmg[0], effect_Dmg_Enemy_2_Ani_Dmg[1]); break;
    case 3: hit_player(effect_Dmg_Enemy_3_Radiu_Scale[0], effect_Dmg_Enemy_3_Radiu_Scale[1], effect_Dmg_Enemy_3_Ani_Dmg[0], effect_Dmg_Enemy_3_Ani_Dmg[1]); break;
    case 11: hit_player(0, 2, 5, hit_kind::kStagger); break;
    case 12: hit_player(0, 2.5f, 10, hit_kind::kStagger); break;
    case 20: hit_player(2, 4, 50, hit_kind::kSkill); break;
    default: break;
  }
}

void Boss_Controller::Add_Effect_To_Me(int n) {
  // As with the blows, the first numbers read this opponent's fields and 3 and 4 are fixed.
  switch (n) {
    case 1: effect_on_me(effect_To_Me_1_Radiu_Scale[0], effect_To_Me_1_Radiu_Scale[1], effect_To_Me_1_Ani); break;
    case 2: effect_on_me(effect_To_Me_2_Radiu_Scale[0], effect_To_Me_2_Radiu_Scale[1], effect_To_Me_2_Ani); break;
    case 3: effect_on_me(0, 3, 19); break;
    case 4: effect_on_me(0, 2.5f, 11); break;
    default: break;
  }
}

void Boss_Controller::Add_End_Skill_2(int n) {
  // The same effects as 11 and 12 of Add_Effect_Dmg_Skill_To_Enemy, but of the knock-back kind, to
  // close the skill.
  if (n == 1) hit_player(0, 2, 5, hit_kind::kSkillKnockBack);
  if (n == 2) hit_player(0, 2.5f, 10, hit_kind::kSkillKnockBack);
}

void Boss_Controller::Add_Skill_3_Damage(int n) {
  // Equal to numbers 11 and 12 of Add_Effect_Dmg_Skill_To_Enemy, so the two places should be
  // changed together.
  if (n == 1) hit_player(0, 2, 5, hit_kind::kStagger);
  if (n == 2) hit_player(0, 2.5f, 10, hit_kind::kStagger);
}

void Boss_Controller::Add_Camera_Shaker(int n) {
  if (!game_) return;
  // This shake has no end of its own, so an animation that asks for 1 has to ask for 3 later.
  if (n == 1) game_->Add_Endless_Shaker_Small();
  if (n == 2) game_->Add_SY_Shaker_Laght();
  if (n == 3) game_->End_Camera_Shaker_Laght();
}

void Boss_Controller::Add_Audio_Sound(int n) {
  // Animations pick a cue by its place counted from 0, so 0 is Audio_Tele and 9 is Audio_Exploy_1.
  // Reordering changes what they play, and a longer table needs the bound below raised with it.
  static const char* const kCues[] = {"Audio_Tele",           "Audio_Skill_Big_Boom", "Audio_Skill_Howl_beam",
                                      "Audio_Lighning_Effect", "Audio_Shaiyan_Up",     "Audio_Skill_Kameko",
                                      "Audio_Super_Fire_Skill", "Audio_Tuluc",         "Audio_Dash",
                                      "Audio_Exploy_1"};
  if (n >= 0 && n < 10) cue(kCues[n]);
}
