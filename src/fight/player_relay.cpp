// The player's side of the 3Vs3 relay: the squad of three, the strip that shows the two members
// not fighting, the swap with its cool-down, and the next member brought in after a death.
// One fighter object serves the whole squad: a swap or a relay reloads it as another hero.
#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/player_stats.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

// Hero index of squad member k (1..3), as the 3Vs3 screen saved it.
int member_hero(int k) {
  // The saved slot counts heroes from 1 while hero indexes start at 0, hence the minus one.
  return fight::safe_hero_index(ac::store().GetInt(save_keys::team_slot_key(k)) - 1, "3Vs3 squad");
}

void show(ac::Widget* w, bool on) {
  if (w) w->object().set_active(on);
}
}  // namespace

// Turns the member number 1..3 into an array index 0..2. The clamp keeps the per-member arrays in
// bounds for any stray number: 4 gives index 2, 0 gives index 0.
int PlayerController::member_index() const { return std::clamp(current_3Vs3_Player_Number, 1, 3) - 1; }

void PlayerController::set_up_squad() {
  current_3Vs3_Player_Number = 1;
  Next_3Vs3_Player_Number = 2;
  next_Player_Choose_3Vs3 = member_hero(2);
  is_Swif_Player = false;
  is_TimeColdown_Active = false;
  time_Coldown_Float = 0;
  Load_3Vs3_First_Round = 0;
  number_3Vs3_Player_Death = 0;
  check_Player_Death_3Vs3 = {0, 0, 0};
  start_3Vs3_Player_Hp = {100, 100, 100};
  current_3Vs3_Player_Hp = {100, 100, 100};
  choose_3Vs3_Player_Mp = {0, 0, 0};
  member_stored = {false, false, false};
  choose_3Vs3_Player_Current_Level_Shaiyan = {1, 1, 1};
  choose_3Vs3_Player_Sprite_Icon = setup().squad_icons;
  for (auto& slot : widgets.squad) {
    show(slot.lock, false);
    show(slot.lock_text, false);
    if (slot.root) slot.root->set_active(true);
  }
  show(widgets.swap_button, true);
}

void PlayerController::refresh_squad_strip() {
  const int cur = member_index() + 1;
  // The strip keeps the icon last worn by the fighting member, so it is still there when that
  // member moves to a waiting slot.
  if (!form_icon_.empty()) choose_3Vs3_Player_Sprite_Icon[static_cast<size_t>(cur - 1)] = form_icon_;
  // Round the squad in the order 1, 2, 3, 1: the next living member after the one fighting comes
  // first, the remaining member second.
  const int a = cur % 3 + 1, b = a % 3 + 1;
  auto alive = [&](int k) { return check_Player_Death_3Vs3[static_cast<size_t>(k - 1)] == 0; };
  int first = a, second = b;
  // With member 2 fighting, a is 3 and b is 1. If 3 is dead and 1 alive, 1 moves to the first slot
  // and becomes the next one in.
  if (!alive(a) && alive(b)) std::swap(first, second);
  if (alive(first)) {
    Next_3Vs3_Player_Number = first;
    next_Player_Choose_3Vs3 = member_hero(first);
  } else {
    // The 4 lies outside 1..3 on purpose: set_Next_3Vs3_Mode_Spawn_PlayerDeath reads it as "nobody
    // left".
    Next_3Vs3_Player_Number = 4;  // both others are dead; the hero index stays as it was
    // Nobody is left to swap in: the button goes, whether or not a cool-down would bring it back.
    show(widgets.swap_button, false);
  }
  const int shown[2] = {first, second};
  for (size_t i = 0; i < 2; ++i) {
    const auto& slot = widgets.squad[i];
    const size_t k = static_cast<size_t>(shown[i] - 1);
    const bool living = alive(shown[i]);
    if (slot.icon) {
      slot.icon->sprite = choose_3Vs3_Player_Sprite_Icon[k];
      slot.icon->color = living ? ac::Color{1, 1, 1, 1} : ac::Color{0.5f, 0.5f, 0.5f, 1};
    }
    if (slot.bar) {
      // At least 1, so that a stored start health of 0 cannot divide by zero.
      const int max = std::max(1, start_3Vs3_Player_Hp[k]);
      slot.bar->fill_amount =
          living ? std::clamp(static_cast<float>(current_3Vs3_Player_Hp[k]) / static_cast<float>(max), 0.f, 1.f) : 0.f;
    }
    show(slot.death, !living);
  }
  // A swap or a relay raises this flag before reloading the fighter; redrawing the strip lowers
  // it.
  is_Swif_Player = false;
}

void PlayerController::store_member() {
  const size_t k = static_cast<size_t>(member_index());
  start_3Vs3_Player_Hp[k] = start_Health;
  current_3Vs3_Player_Hp[k] = current_Player_Health;
  choose_3Vs3_Player_Mp[k] = p_Current_Power_Enegi;
  member_stored[k] = true;
}

void PlayerController::show_swap_locks(bool shown) {
  show(widgets.squad[0].lock, shown);
  show(widgets.squad[0].lock_text, shown);
  // After one death the second slot holds the dead member, who cannot be swapped in, so only the
  // first slot gets a lock.
  const bool second = shown && number_3Vs3_Player_Death == 0;
  show(widgets.squad[1].lock, second);
  show(widgets.squad[1].lock_text, second);
}

void PlayerController::Swif_Player() {
  if (!game_ || !setup().team()) return;
  if (game_->isLost_Win || game_->is_Player_Skill_Activing || game_->is_Boss_Skill_Activing || is_Player_Death ||
      is_Player_Hurt || isSkill || isAttack_Combo || number_3Vs3_Player_Death >= 2 || is_TimeColdown_Active)
    return;
  // 1.
  is_Swif_Player = true;
  is_TimeColdown_Active = true;
  time_Coldown_Float = kSwapCoolDown;
  show(widgets.swap_button, false);
  // 2.
  End_All_Defe_Power_Up();
  isSkill = true;
  game_->is_Player_Skill_Activing = true;
  fire("Swif_Attack");
  if (shaiyan_Effect_Controller* au = aura()) au->Add_Effect_Swift_Character();
  if (Boss_Controller* b = boss()) b->stop_aura_sound();
  // 3.
  show_swap_locks(true);
  for (auto& slot : widgets.squad)
    if (slot.lock_text) slot.lock_text->text = ac::n0(static_cast<double>(time_Coldown_Float)) + "s";
  // 4.
  engine().invoke(object(), "Active_Swif_Player", kSwapDelay);
}

void PlayerController::Active_Swif_Player() {
  if (!setup().team() || is_Player_Death) return;
  store_member();
  current_3Vs3_Player_Number = Next_3Vs3_Player_Number;
  player_Choose = next_Player_Choose_3Vs3;
  is_Swif_Player = true;
  Get_Ability_Player();
  show_swap_locks(is_TimeColdown_Active);
  ++Load_3Vs3_First_Round;
}

void PlayerController::swap_cool_down(float dt) {
  if (!is_TimeColdown_Active) return;
  time_Coldown_Float -= dt;
  const double left = time_Coldown_Float;
  for (auto& slot : widgets.squad)
    if (slot.lock_text) slot.lock_text->show(static_cast<int64_t>(std::round(left)), [&] { return ac::n0(left) + "s"; });
  if (time_Coldown_Float <= kSwapButtonBackAt + 1e-4f) {
    if (number_3Vs3_Player_Death < 2) show(widgets.swap_button, true);
    show_swap_locks(false);
    is_TimeColdown_Active = false;
  }
}

void PlayerController::set_Next_3Vs3_Mode_Spawn_PlayerDeath() {
  if (!setup().team()) return;
  store_member();
  check_Player_Death_3Vs3[static_cast<size_t>(member_index())] = 1;
  if (Next_3Vs3_Player_Number < 1 || Next_3Vs3_Player_Number > 3) {
    // Nobody is left to bring in: the death that got here should have lost the fight.
    ac::log().error("3Vs3: no squad member is left to bring in; the fight is lost");
    if (game_) game_->CheckLost();
    return;
  }
  current_3Vs3_Player_Number = Next_3Vs3_Player_Number;
  player_Choose = next_Player_Choose_3Vs3;
  is_Swif_Player = true;
  Get_Ability_Player();
  reset_for_next_round();
}

void PlayerController::set_Next_3Vs3_Mode_Spawn_BossDeath() {
  if (!setup().team()) return;
  reset_for_next_round();
}

void PlayerController::reset_for_next_round() {
  fighter_round = {};
  player_round = {};
  if (game_) game_->is_Player_Skill_Activing = false;
  stop();
  set_run(1);
  object().position = {-15, -2, 0};
  object().scale = {1, 1, 1};
  object().rotation = 0;
  Camera_ConTrol::is_Skill_Camera_Setup = false;
  if (shaiyan_Effect_Controller* au = aura()) au->Add_Effect_begin_Play_Game(&object());
  fire_alone("Swif_Death_Player");
}
