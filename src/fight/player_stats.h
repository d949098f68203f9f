#pragma once
// The hero table and the derivation of a fighter's numbers from saved progress, as pure
// functions so the menu, the fight and the tools agree on every figure.
#include <array>
#include <cstdint>

#include "core/save_keys.h"

namespace fight {

// The number of heroes: the save holds a set of keys for each, so the save format fixes it.
using save_keys::kHeroCount;

// The fight constants of a hero. Its name, forms and their lists are the hero content's
// (content/heroes/).
struct HeroConstants {
  float strength;       // p_Base_Chiso
  int base_mp;          // p_Base_Mp
  int base_crit;        // p_Base_Crit
};

// Indexed by hero index 0 to kHeroCount - 1.
const HeroConstants& hero_constants(int hero_index);
// Clamps a hero index from saved or carried state into 0 to kHeroCount - 1, logging when it had to.
int safe_hero_index(int hero_index, const char* where);

// A hero's saved progress (the NV_<n>_... keys and the shared wish level).
struct HeroProgress {
  int shaiyan_level = 0;
  int character_level = 1;
  int upgrades_level = 0;
  int total_stats_level = 50;
  int exp = 0;
  int wish_level = 0;
};

// The numbers of one form that the stats use.
struct FormNumbers {
  int x_attack = 1;       // shaiyan_Lv_x_Attack
  int x_hp = 1;           // shaiyan_Lv_x_Hp
  int cong_mp = 0;        // shaiyan_Lv_Cong_Mp
  int phantram_speed = 0; // shaiyan_Lv_PhanTram_Speed
};

struct WishBonuses {
  int main_level = 0;
  std::array<int, 7> ball_levels{};
  std::array<int, 6> ability{};  // A0..A5
};

struct FighterStats {
  WishBonuses wish;
  std::array<int, 3> upgrade_bonus{};  // U0..U2
  std::array<int, 4> base{};           // attack, health, energy, crit
  std::array<int, 4> bonus{};
  std::array<int, 4> total{};
  int raw_combat_power = 0;
  uint64_t combat_power = 0;
  int start_health = 0;
  int max_energy = 0;
  float incre_energy = 0;  // per second while charging
  float move_speed = 30;
  int damage = 0;          // one normal hit
  int crit = 0;            // per cent
  bool skill_3_unlocked = false;
};

// Who reads the wish bonuses: the hero screen counts a crit ball's level at half of what the
// fight gives it (5 tenths of a per cent a level against the fight's 10).
enum class WishReader { Fight, HeroScreen };
WishBonuses wish_bonuses(int wish_level, WishReader reader = WishReader::Fight);

// The upgrade milestones: from `level` upgrades on, the upgrade bonuses (attack %, health %,
// crit in tenths of a per cent). The first carries no bonus: it is where skill 3 opens.
struct UpgradeMilestone {
  int level;
  std::array<int, 3> bonus;
};
inline constexpr int kUpgradeMilestones = 5;
const std::array<UpgradeMilestone, kUpgradeMilestones>& upgrade_milestones();
std::array<int, 3> upgrade_bonuses(int upgrades_level);
// How many milestones an upgrade level has reached (0 to kUpgradeMilestones).
int milestones_reached(int upgrades_level);

// Base, bonus and total of attack, health, energy, crit and the combat power they make, before
// any form: the figures the hero screen shows and the fight starts from.
struct StatSheet {
  WishBonuses wish;
  std::array<int, 3> upgrade_bonus{};  // U0..U2
  std::array<int, 4> base{};
  std::array<int, 4> bonus{};
  std::array<int, 4> total{};
  int raw_combat_power = 0;
};
// Negative saved values are clamped (and logged) before use.
StatSheet stat_sheet(int hero_index, HeroProgress progress, WishReader reader);
FighterStats derive_stats(int hero_index, HeroProgress progress, const FormNumbers& form);
// Movement speed of a form: whole part of (per cent × 0.01 × 30 + 30).
float move_speed_for(int phantram_speed);

}  // namespace fight
