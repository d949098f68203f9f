#pragma once
// The opponent's choices, as pure functions of the situation, its energy, the distance to the
// player and the dice. Boss_Controller draws the dice from the rules' stream and carries out
// what comes back; tests hand in scripted dice.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// The decision dice (content/tuning/opponent_decisions.json).
struct BossRoll {
  bool at_most = true;  // the roll holds at or below `threshold`; otherwise above it
  int threshold = 0;
  BossAction action = BossAction::kPowerUp;
};
// One energy band of a situation: fresh rolls tried in order, the first that holds choosing
// its action, else `otherwise`.
struct BossBand {
  std::vector<BossRoll> rolls;
  BossAction otherwise = BossAction::kPowerUp;
};
struct BossWait {
  float least = 0, most = 0;
};
struct BossDecisionDice {
  std::vector<int> energy_bands;  // the lowest energy of each band, the first 0
  float combo_distance = 0;       // within it a roll that asks for a move attacks
  struct {
    int bands_at_most = 0;
    std::vector<BossBand> bands;
    int move_above = 0;
    BossWait move_wait, stand_wait;
  } stopped_approach;
  struct {
    int bands_at_most = 0, combo_roll_above = 0, step_aside_one_in = 1;
    BossWait step_aside_wait, pause_wait;
    std::vector<BossBand> bands;
    float wait_added = 0;
  } in_reach;
  struct {
    int bands_at_most = 0, unpaced_above = 0;
    BossWait unpaced_wait, paced_wait;
    std::vector<BossBand> bands;
    float wait_added = 0;
  } after_side_step;
  struct {
    int bands_at_most = 0;
    std::vector<BossBand> bands;
    int stand_at_most = 0;
    BossWait stand_wait;
    int step_aside_above = 0;
    BossWait step_aside_wait, wait;
  } after_hurt;
};
// Reads and checks the dice; throws ac::ContentError naming the file and the field (among the
// checks: no band chooses a skill below its cost).
BossDecisionDice parse_boss_decision_dice(const nlohmann::json& j, const std::string& file);
BossDecisionDice load_boss_decision_dice();
// The dice as read once for the process.
const BossDecisionDice& boss_decision_dice();

// Situations 1 to 4 (boss_situation); any other number decides nothing.
BossDecision decide_boss(int situation, const BossView& view, const BossDice& dice);
BossDecision decide_boss(const BossDecisionDice& table, int situation, const BossView& view, const BossDice& dice);

// The energy band a decision reads (shipped: 0 up to 74, 1 for 75-199, 2 for 200-299, 3 for
// 300-399, 4 from 400).
int boss_energy_band(int energy);
int boss_energy_band(const BossDecisionDice& table, int energy);

}  // namespace fight
