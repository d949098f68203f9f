/*
 * Picks the opponent's next move by rolling dice against a table of thresholds read from JSON.
 * decide_boss branches on the situation, and each branch either hands over to band_choice, which
 * picks an action by energy, or settles on a combo, a wait or nothing. The parsing half checks the
 * table once, field by field, so the deciding half can index bands and call the dice without
 * checks of its own. Dice are drawn one at a time and only as a branch needs them, so adding,
 * dropping or reordering a draw changes what the same dice sequence leads to.
 */
#include "fight/opponent/boss_decisions.h"

#include <nlohmann/json.hpp>

#include "fight/fighter_core.h"
#include "platform/content.h"
#include "platform/content_node.h"

namespace fight {
namespace {

using A = BossAction;
using Dice = BossDecisionDice;

constexpr const char* kFile = "tuning/opponent_decisions.json";

BossDecision act(A a) {
  BossDecision d;
  d.action = a;
  return d;
}

// Carries the range, not a drawn time: the caller draws between the two ends. With paced false the
// drawn time is to be taken as it is, without the pace factor.
BossDecision wait(const BossWait& w, bool paced = true) {
  BossDecision d;
  d.action = A::kWait;
  d.wait_min = w.least;
  d.wait_max = w.most;
  d.wait_paced = paced;
  return d;
}

// Runs from 1 to 100, so a threshold reads as a percentage. "At most 30" holds 30 times in 100 and
// "above 30" holds 70 times; 0 and 100 make a roll certain or impossible.
int d100(const BossDice& dice) { return dice(1, 100); }

// One band's rolls; a dash the opponent cannot pay powers up instead.
BossDecision band_choice(const std::vector<BossBand>& bands, const Dice& t, int E, const BossDice& dice) {
  // The index fits because bands_of reads the bands against the same list of energy starts that
  // boss_energy_band searches. A table built by hand must keep the two lists equally long.
  const BossBand& band = bands[size_t(boss_energy_band(t, E))];
  A chosen = band.otherwise;
  for (const BossRoll& r : band.rolls) {
    // Each entry gets its own throw, so later chances apply to what is left over. With "at most
    // 40" and then "at most 50", the first action comes up 40% of the time, the second 30% (half
    // of the remaining 60%) and otherwise 30%.
    const int roll = d100(dice);
    if (r.at_most ? roll <= r.threshold : roll > r.threshold) {
      chosen = r.action;
      break;
    }
  }
  // The dash is settled here and not at load, because check_affordable looks at skill costs only.
  // A band may therefore list a dash even when it starts below the dash's cost.
  if (chosen == A::kDash && E < kDashCost) chosen = A::kPowerUp;
  return act(chosen);
}

// Also reached from the after-hurt situation when the player is close, so a change here alters
// both. Up to three nested throws lead to the bands, a pause, a side step's wait or a combo.
BossDecision in_reach(const Dice& t, const BossView& v, const BossDice& dice) {
  const auto& s = t.in_reach;
  BossDecision d;
  if (d100(dice) > s.bands_at_most) {
    if (d100(dice) > s.combo_roll_above) {
      // With step_aside_one_in at 4, one throw in four steps aside and the other three attack.
      // When no side step is possible that one throw yields kNothing instead of a combo, so the
      // odds of attacking stay the same.
      if (dice(1, s.step_aside_one_in) == 1)
        d = v.side_step_possible ? wait(s.step_aside_wait) : act(A::kNothing);
      else
        d = act(A::kCombo);
    } else {
      d = wait(s.pause_wait);
    }
  } else {
    d = band_choice(s.bands, t, v.energy, dice);
  }
  // Set after the branches because band_choice and act return a fresh decision with nothing added.
  // Set earlier, it would be overwritten by the assignment to d.
  d.wait_added = s.wait_added;
  return d;
}

// ---------------------------------------------------------------- reading the dice

A action_named(const ac::ContentNode& n) {
  const std::string name = n.text();
  // Only actions that a band may choose are tried. "nothing" and "wait" have names too, but a band
  // has no wait times to go with them, so they are refused here.
  for (A a : {A::kCombo, A::kDash, A::kPowerUp, A::kSkill1, A::kSkill2, A::kSkill3})
    if (name == boss_action_name(a)) return a;
  n.fail("must be one of \"combo\", \"dash\", \"power up\", \"skill 1\", \"skill 2\", \"skill 3\", got '" + name + "'");
}

int roll(const ac::ContentNode& n) { return int(n.whole(0, 100)); }

BossWait wait_of(const ac::ContentNode& n) {
  const std::vector<ac::ContentNode> w = n.items(2);
  BossWait out{w[0].number(0, 60), w[1].number(0, 60)};
  // Equal ends are accepted and give a fixed wait. The check keeps a reversed range such as [3, 1]
  // from reaching whoever draws the time.
  if (out.most < out.least) n.fail("must be [least, most] seconds with least no more than most");
  return out;
}

// What a band that starts at `lowest` energy may choose: nothing it could not pay.
void check_affordable(const ac::ContentNode& where, A a, int lowest) {
  // Actions without a case below keep cost 0 and pass, since no band starts under 0. The band's
  // lowest energy is the one to test: if that can pay, so can every higher energy in the band.
  int cost = 0;
  if (a == A::kSkill1) cost = kOpponentSkill1Cost;
  if (a == A::kSkill2) cost = kSkill2Cost;
  if (a == A::kSkill3) cost = kSkill3Cost;
  if (lowest < cost)
    where.fail("chooses " + std::string(boss_action_name(a)) + " in a band from energy " + std::to_string(lowest) +
               ", below its cost " + std::to_string(cost));
}

std::vector<BossBand> bands_of(const ac::ContentNode& n, const std::vector<int>& lowest) {
  std::vector<BossBand> out;
  const std::vector<ac::ContentNode> bands = n.items(int(lowest.size()));
  for (size_t i = 0; i < bands.size(); ++i) {
    bands[i].only({"rolls", "otherwise"});
    BossBand band;
    for (const ac::ContentNode& r : bands[i].at("rolls").items()) {
      r.only({"roll_at_most", "roll_above", "action"});
      BossRoll one;
      // Equal answers mean that both keys are present or both are missing. Past this line exactly
      // one exists, so at_most alone tells which key to read.
      if (r.has("roll_at_most") == r.has("roll_above")) r.fail("must give one of roll_at_most and roll_above");
      one.at_most = r.has("roll_at_most");
      one.threshold = roll(r.at(one.at_most ? "roll_at_most" : "roll_above"));
      one.action = action_named(r.at("action"));
      check_affordable(r.at("action"), one.action, lowest[i]);
      band.rolls.push_back(one);
    }
    band.otherwise = action_named(bands[i].at("otherwise"));
    check_affordable(bands[i].at("otherwise"), band.otherwise, lowest[i]);
    out.push_back(std::move(band));
  }
  return out;
}

}  // namespace

const char* boss_action_name(BossAction a) {
  switch (a) {
    case A::kNothing: return "nothing";
    case A::kWait: return "wait";
    case A::kCombo: return "combo";
    case A::kDash: return "dash";
    case A::kPowerUp: return "power up";
    case A::kSkill1: return "skill 1";
    case A::kSkill2: return "skill 2";
    case A::kSkill3: return "skill 3";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "?";
}

BossDecisionDice parse_boss_decision_dice(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"energy_bands", "combo_distance", "stopped_approach", "in_reach", "after_side_step", "after_hurt"});
  Dice t;
  const std::vector<ac::ContentNode> lowest = root.at("energy_bands").items();
  if (lowest.empty()) root.at("energy_bands").fail("must list at least one band");
  // The first start must be exactly 0 and each later one at least one above its predecessor. After
  // 0 and 75, for example, the third must be 76 or more. boss_energy_band relies on this rising
  // order. The starts must also be read before the situations, since bands_of takes them as its
  // argument.
  for (size_t i = 0; i < lowest.size(); ++i)
    t.energy_bands.push_back(int(i == 0 ? lowest[i].whole(0, 0) : lowest[i].whole(t.energy_bands.back() + 1, 1000000)));
  t.combo_distance = root.at("combo_distance").number(0, 200);

  const ac::ContentNode s1 = root.at("stopped_approach");
  s1.only({"bands_at_most", "bands", "move_above", "move_wait", "stand_wait"});
  t.stopped_approach.bands_at_most = roll(s1.at("bands_at_most"));
  t.stopped_approach.bands = bands_of(s1.at("bands"), t.energy_bands);
  t.stopped_approach.move_above = roll(s1.at("move_above"));
  t.stopped_approach.move_wait = wait_of(s1.at("move_wait"));
  t.stopped_approach.stand_wait = wait_of(s1.at("stand_wait"));

  const ac::ContentNode s2 = root.at("in_reach");
  s2.only({"bands_at_most", "combo_roll_above", "step_aside_one_in", "step_aside_wait", "pause_wait", "bands", "wait_added"});
  t.in_reach.bands_at_most = roll(s2.at("bands_at_most"));
  t.in_reach.combo_roll_above = roll(s2.at("combo_roll_above"));
  // At least 1, because it becomes the upper end of a throw from 1. A value of 1 makes the step
  // aside certain whenever that throw is reached.
  t.in_reach.step_aside_one_in = int(s2.at("step_aside_one_in").whole(1, 1000));
  t.in_reach.step_aside_wait = wait_of(s2.at("step_aside_wait"));
  t.in_reach.pause_wait = wait_of(s2.at("pause_wait"));
  t.in_reach.bands = bands_of(s2.at("bands"), t.energy_bands);
  t.in_reach.wait_added = s2.at("wait_added").number(0, 60);

  const ac::ContentNode s3 = root.at("after_side_step");
  s3.only({"bands_at_most", "unpaced_above", "unpaced_wait", "paced_wait", "bands", "wait_added"});
  t.after_side_step.bands_at_most = roll(s3.at("bands_at_most"));
  t.after_side_step.unpaced_above = roll(s3.at("unpaced_above"));
  t.after_side_step.unpaced_wait = wait_of(s3.at("unpaced_wait"));
  t.after_side_step.paced_wait = wait_of(s3.at("paced_wait"));
  t.after_side_step.bands = bands_of(s3.at("bands"), t.energy_bands);
  t.after_side_step.wait_added = s3.at("wait_added").number(0, 60);

  const ac::ContentNode s4 = root.at("after_hurt");
  s4.only({"bands_at_most", "bands", "stand_at_most", "stand_wait", "step_aside_above", "step_aside_wait", "wait"});
  t.after_hurt.bands_at_most = roll(s4.at("bands_at_most"));
  t.after_hurt.bands = bands_of(s4.at("bands"), t.energy_bands);
  t.after_hurt.stand_at_most = roll(s4.at("stand_at_most"));
  t.after_hurt.stand_wait = wait_of(s4.at("stand_wait"));
  t.after_hurt.step_aside_above = roll(s4.at("step_aside_above"));
  t.after_hurt.step_aside_wait = wait_of(s4.at("step_aside_wait"));
  t.after_hurt.wait = wait_of(s4.at("wait"));
  return t;
}

BossDecisionDice load_boss_decision_dice() { return parse_boss_decision_dice(ac::load_json(kFile), kFile); }

const BossDecisionDice& boss_decision_dice() {
  // Read on the first call and kept. If reading throws, the static stays uninitialised and the
  // next call tries again.
  static const BossDecisionDice t = load_boss_decision_dice();
  return t;
}

int boss_energy_band(int energy) { return boss_energy_band(boss_decision_dice(), energy); }

int boss_energy_band(const BossDecisionDice& t, int energy) {
  // Starting from 0 puts an energy below every start into the first band. The starts rise, so the
  // last match is the highest band reached: with starts 0, 75, 200, 300 and 400, an energy of 210
  // matches the first three and gives band 2.
  int band = 0;
  for (size_t i = 0; i < t.energy_bands.size(); ++i)
    if (energy >= t.energy_bands[i]) band = int(i);
  return band;
}

BossDecision decide_boss(int situation, const BossView& v, const BossDice& dice) {
  return decide_boss(boss_decision_dice(), situation, v, dice);
}

BossDecision decide_boss(const BossDecisionDice& t, int situation, const BossView& v, const BossDice& dice) {
  switch (situation) {
    case boss_situation::kStoppedApproach: {
      const auto& s = t.stopped_approach;
      if (d100(dice) <= s.bands_at_most) return band_choice(s.bands, t, v.energy, dice);
      // A second, independent throw. Above move_above the opponent wants to move, which becomes a
      // combo when the player is within combo_distance and a wait when not.
      if (d100(dice) > s.move_above) return v.distance <= t.combo_distance ? act(A::kCombo) : wait(s.move_wait);
      return wait(s.stand_wait);
    }
    case boss_situation::kInReach:
      return in_reach(t, v, dice);
    case boss_situation::kAfterSideStep: {
      const auto& s = t.after_side_step;
      BossDecision d;
      if (d100(dice) > s.bands_at_most) {
        // No throw is spent on the combo: once the bands are passed over, being close enough
        // decides it.
        if (v.distance <= t.combo_distance)
          d = act(A::kCombo);
        else
          d = d100(dice) > s.unpaced_above ? wait(s.unpaced_wait, false) : wait(s.paced_wait);
      } else {
        d = band_choice(s.bands, t, v.energy, dice);
      }
      // Applies to each outcome of this situation, combos and band choices included, not just to
      // waits.
      d.wait_added = s.wait_added;
      return d;
    }
    case boss_situation::kAfterHurt: {
      const auto& s = t.after_hurt;
      if (d100(dice) <= s.bands_at_most) return band_choice(s.bands, t, v.energy, dice);
      if (d100(dice) <= s.stand_at_most) return wait(s.stand_wait);
      // Starts the in-reach choice afresh with its own throws and its own wait_added. The other
      // outcomes of this situation leave wait_added at 0.
      if (v.distance <= t.combo_distance) return in_reach(t, v, dice);
      if (d100(dice) > s.step_aside_above) return v.side_step_possible ? wait(s.step_aside_wait) : act(A::kNothing);
      return wait(s.wait);
    }
    default:
      // A default decision: kNothing with no wait and nothing added.
      return {};
  }
}

}  // namespace fight
