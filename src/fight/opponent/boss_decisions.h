#pragma once
// The opponent's choices, as pure functions of the situation, its energy, the distance to the
// player and the dice. Boss_Controller draws the dice from the rules' stream and carries out
// what comes back; tests hand in scripted dice.
#include <functional>

namespace fight {

// Where a decision is taken.
namespace boss_situation {
inline constexpr int kStoppedApproach = 1;  // a stop roll while approaching
inline constexpr int kInReach = 2;          // within attack distance
inline constexpr int kAfterSideStep = 3;
inline constexpr int kAfterHurt = 4;
}  // namespace boss_situation

enum class BossAction {
  kNothing,  // no action and no wait: the approach goes on
  kWait,     // stand ("Run" 1) and wait a time drawn between wait_min and wait_max
  kCombo,
  kDash,
  kPowerUp,
  kSkill1,
  kSkill2,
  kSkill3,
};

const char* boss_action_name(BossAction a);

struct BossDecision {
  BossAction action = BossAction::kNothing;
  float wait_min = 0, wait_max = 0;  // kWait only, seconds
  bool wait_paced = true;            // the drawn wait is multiplied by the pace factor
  float wait_added = 0;              // seconds the situation adds to the waiting time afterwards
};

// A whole number from lo to hi, both included.
using BossDice = std::function<int(int lo, int hi)>;

struct BossView {
  int energy = 0;
  float distance = 0;
  bool side_step_possible = false;
};

// Situations 1 to 4 (boss_situation); any other number decides nothing.
BossDecision decide_boss(int situation, const BossView& view, const BossDice& dice);

// The energy band a decision reads: 0 up to 74, 1 for 75-199, 2 for 200-299, 3 for 300-399,
// 4 from 400.
int boss_energy_band(int energy);

}  // namespace fight
