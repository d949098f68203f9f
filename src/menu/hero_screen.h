#pragma once
// The hero screen's rules, apart from the screen: what it shows for one hero, the upgrade and
// the awakening. Each action takes the menu's working copies of the currencies, changes the
// saved keys it owns and saves once; a press the screen would show disabled changes nothing.
#include <array>
#include <cstdint>
#include <string>

#include "economy/currencies.h"

struct Player_Load_Character;

namespace menu {

// A crit figure counted in tenths of a per cent as the screens show it: divided by 10, one
// decimal (with the device's separator) only where it is not 0, then "%": 52 "5.2%", 50 "5%".
std::string tenths_percent(int tenths);

// The text on the awaken button, by the state of the shown hero.
enum class AwakenButton { Awaken, Unlock, Fusion, Max };
// "Awaken", "Unlock", "Fusion", "Max".
const char* awaken_text(AwakenButton b);

struct UpgradeCost {
  int32_t gold = 0;
  int32_t fragments = 0;
};
// The next upgrade's cost at upgrade level U.
UpgradeCost upgrade_cost(int upgrades_level);
// The stats level after buying the upgrade at upgrade level U.
int32_t points_after_upgrade(int upgrades_level, int32_t total_stats_level);

// Everything the hero screen shows for one hero.
struct HeroScreenNumbers {
  int hero = 0;             // index 0 to 12
  int shaiyan_level = 0;    // awakening level, 0 = locked
  int character_level = 1;
  int upgrades_level = 0;
  int32_t fragments = 0;
  std::array<int, 4> base{};   // attack, health, energy, crit (tenths of a per cent)
  std::array<int, 4> bonus{};
  int combat_power = 0;
  int milestones_lit = 0;      // 0 to 5
  UpgradeCost upgrade;
  int upgrade_cap = 0;
  bool upgrade_enabled = false;
  AwakenButton awaken = AwakenButton::Awaken;
  int32_t awaken_gems = 0, awaken_balls = 0, awaken_fragments = 0;
  bool awaken_enabled = false;
};

// The awakening level as the hero content knows it: a saved level beyond the last form is the
// last form, one below 0 is 0 (locked).
int known_awakening_level(int hero_index, int saved);

// The character record the hero screen reads for a hero at an awakening level: that level's
// form; a level without a form (below the first) reads the first one.
const Player_Load_Character& hero_screen_record(int hero_index, int level);

// A hero's numbers from the save, the hero content and the working copies.
HeroScreenNumbers hero_screen_numbers(int hero_index, const economy::Wallet& wallet);

// Shows hero `hero_index` as the fight hero when it is unlocked: writes `SOLO_PLAYER_CHOOSE`
// and saves. A locked hero can be looked at but never fights; false then.
bool choose_fight_hero(int hero_index);

// `Upgrades_Status_level`: buys the next upgrade of the hero. False (nothing changed) when the
// screen would show the button disabled.
bool Upgrades_Status_level(int hero_index, economy::Wallet& wallet);

// What a press of the awaken button did.
enum class AwakenResult { Awakened, Unlocked, OpensFusion, Refused };
// `Awaken_player` up to its save: a locked fusion hero only asks for the fusion panel;
// otherwise the awakening level rises by one and the price is paid, all saved before the show
// starts. A hero that goes from locked to unlocked counts towards `FeatQuest_6_char_Unlock_Value`.
AwakenResult Awaken_player(int hero_index, economy::Wallet& wallet);

// Raises the count of heroes unlocked (the feat quest's progress) by one; no save of its own.
void count_hero_unlocked();

}  // namespace menu
