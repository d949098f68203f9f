/*
 * Turns table values into an opponent's health and combat power, and rejects table rows whose
 * results would not fit in 32 bits.
 */
#include "modes/opponent_numbers.h"

#include <cmath>
#include <string>

#include "platform/content_node.h"

namespace modes {

int32_t times(int32_t v, float factor) {
  const auto whole = static_cast<int32_t>(factor);
  if (static_cast<float>(whole) == factor) return v * whole;
  return static_cast<int32_t>(static_cast<float>(v) * factor);
}

int32_t drawn_health(int32_t attack, int32_t health_per_attack, float health_factor) {
  return static_cast<int32_t>(static_cast<float>(attack * health_per_attack) * health_factor);
}

int64_t combat_power(int32_t hp, int32_t attack, int32_t mp, int32_t crit) {
  // Each term is widened before multiplying, as 300000000 health x 9 would already pass 32 bits.
  return int64_t(hp) * 9 + int64_t(attack) * 95 + int64_t(mp) * 48 + int64_t(crit) * 106;
}

void check_fits(const ac::ContentNode& where, int64_t attack, int64_t health_per_attack, int64_t mp, int64_t crit,
                const char* whose) {
  // Worked in double so that the check itself cannot overflow. With no negative values, combat
  // power is the tighter limit: health x 9 alone caps health at 238609294.
  const double hp = std::floor(double(attack) * double(health_per_attack) * double(kHealthFactorMost));
  const double combat = hp * 9 + double(attack) * 95 + double(mp) * 48 + double(crit) * 106;
  if (double(attack) * double(health_per_attack) * double(kHealthFactorMost) > double(INT32_MAX) ||
      combat > double(INT32_MAX))
    where.fail("makes " + std::string(whose) + " too strong: its health or combat power would pass 2147483647 (attack " +
               std::to_string(attack) + ")");
}

}  // namespace modes
