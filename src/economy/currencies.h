#pragma once
// The four currencies and the reward grant.
//
// While the menu lives, the four totals are held in working copies (`Wallet`): a purchase takes
// its price from them and writes the keys it changed; the grant adds to them and to the saved
// fragment counts, and saves all of it at once. Fragment counts are always read fresh from the
// store, so what another panel saved in between is never lost.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save_keys.h"

namespace economy {

// The working copies of `TOTAL_VANG`, `TOTAL_NGOC`, `TOTAL_BIRONG`, `TOTAL_TRIEUHOI`.
struct Wallet {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t balls = 0;
  int32_t summons = 0;
  bool operator==(const Wallet&) const = default;
};

// The four totals as saved.
Wallet saved_wallet();

// total + amount for a non-negative amount, held at the largest 32-bit value instead of
// wrapping to a negative total.
int32_t add_capped(int32_t total, int32_t amount);

// Fragments of a hero (index 0 to 12) as saved.
int32_t saved_fragments(int hero_index);

// One grant: the four currencies and the fragments of heroes 1 to 13 (by index).
struct Grant {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t balls = 0;
  int32_t summons = 0;
  std::array<int32_t, save_keys::kHeroCount> fragments{};
};

// The grant's persistence step: reads the 13 saved fragment counts and adds the fragments,
// adds the currencies to the working copies, writes the four totals and the 13 fragment keys,
// then saves. A total that would pass the 32-bit range stays at its largest value. A negative
// amount is refused with a log line (a grant never lowers a total); the rest is granted.
void Earn_All_Gold_Gem(Wallet& wallet, const Grant& grant);

// One filled slot of the reward popup: the icon of `Resources_Sprite` ([0] gold, [1] gems,
// [2] balls, [3] summon tickets, [4 + i] fragments of hero index i) and "+" with the amount in
// the short amount format.
struct GrantSlot {
  int icon = 0;
  std::string text;
  bool operator==(const GrantSlot&) const = default;
};
// The slots a grant fills, one per amount above 0, in the order of the icons.
std::vector<GrantSlot> grant_slots(const Grant& grant);

// Where slot j (0-based) of s filled slots sits on the popup: rows of at most seven, 100 apart,
// each row centred; one row at height 0 for up to seven, otherwise seven at height 50 and the
// rest centred at -50. No slots, or more than fourteen, keep the places of fourteen.
struct SlotPlace {
  float x = 0, y = 0;
  bool operator==(const SlotPlace&) const = default;
};
SlotPlace grant_slot_place(int j, int s);

// The two-amount grant (`Get_Reward_Text_Controller`): adds gold and gems to the saved totals
// (not to working copies: no menu holds them where it is used) and saves, with the grant's
// rules for the 32-bit top and a negative amount.
void grant_gold_gems(int32_t gold, int32_t gems);

}  // namespace economy
