/*
 * Turns a situation number, a view of the fight and a source of dice into one BossDecision, and
 * keeps no state between calls. In each known situation an opening roll sends control either to
 * the weights of that situation's energy band or to a combo, a wait or nothing. Later rolls are
 * drawn only when earlier ones lead to them, so the order of the tests fixes which die answers
 * which question, and scripted dice must follow it.
 */
#include "fight/opponent/boss_decisions.h"

namespace fight {
namespace {

using A = BossAction;

BossDecision act(A a) {
  BossDecision d;
  d.action = a;
  return d;
}

BossDecision wait(float lo, float hi, bool paced = true) {
  BossDecision d;
  d.action = A::kWait;
  d.wait_min = lo;
  d.wait_max = hi;
  d.wait_paced = paced;
  return d;
}

int d100(const BossDice& dice) { return dice(1, 100); }

// The energy bands after a stop in the approach (situation 1).
BossDecision stopped_bands(int E, const BossDice& dice) {
  switch (boss_energy_band(E)) {
    case 0: {
      const int f = d100(dice);
      // The roll is drawn even when E is below 10 and it cannot change the result, so this band
      // uses one die either way. At E 5 a roll of 95 still powers up; at E 40 it dashes.
      return act(f <= 80 || E < 10 ? A::kPowerUp : A::kDash);
    }
    case 1: {
      if (d100(dice) <= 30) return act(A::kPowerUp);
      return act(d100(dice) > 80 ? A::kDash : A::kSkill1);
    }
    case 2: {
      // Each test draws a fresh die, so a share applies to what the earlier tests left over: 10%
      // power up, 40% of the other 90% (36%) skill 1, and the last 54% splits into 10.8% dash and
      // 43.2% skill 2.
      if (d100(dice) <= 10) return act(A::kPowerUp);
      if (d100(dice) <= 40) return act(A::kSkill1);
      return act(d100(dice) > 80 ? A::kDash : A::kSkill2);
    }
    case 3: {
      if (d100(dice) <= 15) return act(A::kSkill1);
      return act(d100(dice) <= 60 ? A::kSkill2 : A::kSkill3);
    }
    default: {
      if (d100(dice) <= 5) return act(A::kSkill1);
      return act(d100(dice) > 30 ? A::kSkill3 : A::kSkill2);
    }
  }
}

BossDecision in_reach_bands(int E, const BossDice& dice) {
  switch (boss_energy_band(E)) {
    case 0:
      return act(d100(dice) > 40 ? A::kCombo : A::kPowerUp);
    case 1: {
      if (d100(dice) <= 10) return act(A::kPowerUp);
      return act(d100(dice) > 40 ? A::kCombo : A::kSkill1);
    }
    case 2: {
      if (d100(dice) <= 10) return act(A::kCombo);
      return act(d100(dice) > 20 ? A::kSkill2 : A::kSkill1);
    }
    case 3: {
      if (d100(dice) <= 5) return act(A::kCombo);
      if (d100(dice) <= 10) return act(A::kSkill1);
      return act(d100(dice) > 45 ? A::kSkill3 : A::kSkill2);
    }
    default: {
      if (d100(dice) <= 1) return act(A::kCombo);
      if (d100(dice) <= 2) return act(A::kSkill1);
      return act(d100(dice) > 20 ? A::kSkill3 : A::kSkill2);
    }
  }
}

BossDecision after_side_step_bands(int E, const BossDice& dice) {
  switch (boss_energy_band(E)) {
    case 0: {
      const int f = d100(dice);
      return act(f <= 80 || E < 10 ? A::kPowerUp : A::kDash);
    }
    case 1: {
      if (d100(dice) <= 30) return act(A::kPowerUp);
      return act(d100(dice) > 85 ? A::kDash : A::kSkill1);
    }
    case 2: {
      if (d100(dice) <= 10) return act(A::kPowerUp);
      if (d100(dice) <= 25) return act(A::kSkill1);
      return act(d100(dice) > 90 ? A::kDash : A::kSkill2);
    }
    case 3: {
      if (d100(dice) <= 10) return act(A::kSkill1);
      return act(d100(dice) > 35 ? A::kSkill3 : A::kSkill2);
    }
    default: {
      if (d100(dice) <= 5) return act(A::kSkill1);
      return act(d100(dice) > 15 ? A::kSkill3 : A::kSkill2);
    }
  }
}

BossDecision after_hurt_bands(int E, const BossDice& dice) {
  switch (boss_energy_band(E)) {
    case 0: {
      const int g = d100(dice);
      return act(g <= 70 || E < 10 ? A::kPowerUp : A::kDash);
    }
    case 1: {
      if (d100(dice) <= 30) return act(A::kPowerUp);
      return act(d100(dice) > 70 ? A::kDash : A::kSkill1);
    }
    case 2: {
      if (d100(dice) <= 5) return act(A::kPowerUp);
      if (d100(dice) <= 20) return act(A::kSkill1);
      return act(d100(dice) > 85 ? A::kDash : A::kSkill2);
    }
    case 3: {
      if (d100(dice) <= 10) return act(A::kSkill1);
      return act(d100(dice) <= 50 ? A::kSkill2 : A::kSkill3);
    }
    default: {
      if (d100(dice) <= 5) return act(A::kSkill1);
      return act(d100(dice) > 30 ? A::kSkill3 : A::kSkill2);
    }
  }
}

BossDecision in_reach(const BossView& v, const BossDice& dice) {
  BossDecision d;
  // With even dice, 60% of calls go to the energy bands, 4% to the plain wait, 28.8% to a combo
  // (40% x 90% x 4/5) and 7.2% to the side-step case.
  if (d100(dice) > 60) {
    if (d100(dice) > 10) {
      if (dice(1, 5) == 1)
        d = v.side_step_possible ? wait(0.4f, 0.8f) : act(A::kNothing);
      else
        d = act(A::kCombo);
    } else {
      d = wait(0.5f, 1.0f);
    }
  } else {
    d = in_reach_bands(v.energy, dice);
  }
  // Set after the branches, so it reaches combos and skills as well as waits.
  d.wait_added = 0.2f;
  return d;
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
  return "?";
}

int boss_energy_band(int energy) {
  // The limits are tested in rising order, so each needs only its upper end; a negative energy
  // falls in band 0.
  if (energy <= 74) return 0;
  if (energy <= 199) return 1;
  if (energy <= 299) return 2;
  if (energy <= 399) return 3;
  return 4;
}

BossDecision decide_boss(int situation, const BossView& v, const BossDice& dice) {
  switch (situation) {
    case boss_situation::kStoppedApproach: {
      if (d100(dice) <= 80) return stopped_bands(v.energy, dice);
      // Of the 20% that skip the bands, 70% (14% overall) attack within distance 5 or wait briefly
      // beyond it; the last 6% wait longer.
      if (d100(dice) > 30) return v.distance <= 5 ? act(A::kCombo) : wait(0.3f, 0.6f);
      return wait(0.8f, 1.3f);
    }
    case boss_situation::kInReach:
      return in_reach(v, dice);
    case boss_situation::kAfterSideStep: {
      BossDecision d;
      if (d100(dice) > 85) {
        // Beyond distance 5, 60% of the waits are unpaced, so the pace factor does not stretch
        // them; the other 40% are paced.
        if (v.distance <= 5)
          d = act(A::kCombo);
        else
          d = d100(dice) > 40 ? wait(0.4f, 1.0f, false) : wait(0.5f, 1.0f);
      } else {
        d = after_side_step_bands(v.energy, dice);
      }
      d.wait_added = 0.1f;
      return d;
    }
    case boss_situation::kAfterHurt: {
      if (d100(dice) <= 75) return after_hurt_bands(v.energy, dice);
      if (d100(dice) <= 20) return wait(0.6f, 1.2f);
      // Close by, the in-reach choice is taken whole, with its own dice and its 0.2 s added; the
      // other results of this situation add no time.
      if (v.distance <= 5) return in_reach(v, dice);
      if (d100(dice) > 50) return v.side_step_possible ? wait(0.3f, 0.6f) : act(A::kNothing);
      return wait(0.3f, 0.6f);
    }
    default:
      return {};
  }
}

}  // namespace fight
