#pragma once
// The wish panel's rules: one level shared by all heroes, seven balls raised in turn.
#include <array>
#include <cstdint>
#include <optional>

#include "economy/currencies.h"

namespace menu {

struct WishState {
  int level = 0;                    // W, `Total_Wish_Level`
  int main_level = 0;               // W / 7
  std::array<int, 7> balls{};       // each ball's level
  std::array<int, 6> bonuses{};     // w0..w5 as the hero screen adds them
  std::optional<int32_t> price;     // balls for the next purchase; none at the last level ("Max")
  int next_ball = 0;                // the ball the next purchase raises
  bool enabled = false;             // the buy button
};
WishState wish_state(const economy::Wallet& wallet);

// `Upgrades_Wish_Level` up to its save: W + 1 for the price in balls. False (nothing changed)
// when the button would be disabled.
bool Upgrades_Wish_Level(economy::Wallet& wallet);

}  // namespace menu
