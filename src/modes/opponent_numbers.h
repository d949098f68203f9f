#pragma once
// What the story, challenge and 3Vs3 tables share in making an opponent's numbers: how a
// table's factor multiplies, how health is drawn from the attack, and the combat power.
#include <cstdint>

namespace ac {
class ContentNode;
}

namespace modes {

// `v` times a table factor: a whole factor multiplies exactly; any other converts `v` to
// single precision, multiplies and truncates toward zero. 1.02, 1.04, 1.13 and 1.3 in single
// precision lie just below their decimal values, so some products land one below the decimal
// figure (story level 43, 12500 x 1.3 = 16249).
int32_t times(int32_t v, float factor);

// Health: `attack` x `health_per_attack` formed in integers, then times the draw
// `health_factor` (1.0 to 1.1) in single precision, truncated toward zero.
int32_t drawn_health(int32_t attack, int32_t health_per_attack, float health_factor);

// The largest health factor drawn; a table is checked against it so that no health passes 2^31.
inline constexpr float kHealthFactorMost = 1.1f;

// Combat power, a display figure: health x 9 + attack x 95 + maximum energy x 48 + critical
// value x 106.
int64_t combat_power(int32_t hp, int32_t attack, int32_t mp, int32_t crit);

// For a table's check: refuses, at `where`, an attack whose drawn health (at the largest draw)
// or whose combat power would not fit the 32 bits the fight keeps them in.
void check_fits(const ac::ContentNode& where, int64_t attack, int64_t health_per_attack, int64_t mp, int64_t crit,
                const char* whose);

}  // namespace modes
