#pragma once
// The fusion panel's rules: three heroes are made by fusing two base heroes, never awakened
// from locked.
#include <array>
#include <cstdint>

#include "economy/currencies.h"

namespace menu {

// Whether the hero (index) is made by a fusion (`p_Is_Fusion_Character`).
bool is_fusion_hero(int hero_index);
// How many fusions the panel shows (its tabs).
int fusion_count();

// What the panel shows for fusion choice c.
struct FusionState {
  int choice = 0;
  int fused = 0;                 // hero index
  std::array<int, 2> from{};     // hero indexes A and B
  bool fused_already = false;    // the fused hero is unlocked
  int32_t balls_need = 0;
  std::array<int32_t, 3> held{};  // fragments of A, of the fused hero, of B
  std::array<int32_t, 3> need{};
  std::array<int, 2> levels{};    // hero levels of A and B
  int level_need = 0;
  bool possible = false;          // the fusion button is enabled
};
// Choice c from 0 to fusion_count() - 1 (another is clamped with a log line).
FusionState fusion_state(int choice, const economy::Wallet& wallet);

// `Active_Fusion` up to its save: spends the balls and fragments and unlocks the fused hero at
// awakening level 1, counted as a hero unlocked. False, with nothing changed, when the fusion is
// not possible, or the fused hero is unlocked already (fusing it again would put its awakening
// back to 1).
bool Active_Fusion(int choice, economy::Wallet& wallet);

}  // namespace menu
