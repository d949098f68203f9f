// The damage rule both fighters apply to a blow, as a table: hit kind, the attacker's numbers,
// the defender's state and the critical roll in; damage, hurt, knock-back, wait and energy out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fight_names.h"
#include "fight/fighter_core.h"

namespace {

using fight::AttackerNumbers;
using fight::DefenderState;
using fight::HitOutcome;

AttackerNumbers attacker(float damage, int crit, float hits = 1, int skill = 0) {
  AttackerNumbers a;
  a.damage = damage;
  a.crit_chance = crit;
  a.hits_in_animation = hits;
  a.running_skill = skill;
  a.skill_1_factor = 1.5f;
  a.skill_2_factor = 6.f / 4;  // skill 2 deals six attacks over four hits
  a.skill_3_factor = 10.f / 5;
  a.skill_2_hits = 4;
  a.skill_3_hits = 5;
  return a;
}

DefenderState defender(int health, bool defending = false, bool opponent = false) {
  DefenderState d;
  d.health = health;
  d.defending = defending;
  d.hurt_only_while_alive = opponent;
  return d;
}

struct Expect {
  int health;
  bool damaged, crit_rolled, critical, hurt;
  float knock_back, wait, energy;
};

struct Case {
  std::string name;
  int kind;
  AttackerNumbers a;
  DefenderState d;
  int roll;  // what the critical roll draws, if the rule asks for it
  Expect want;
};

}  // namespace

TEST(DamageRule, EveryHitKindByTheTable) {
  using namespace hit_kind;
  const std::vector<Case> cases = {
      // A normal blow splits the attack over the animation's hits and gives 7 / n energy.
      {"normal, not critical", kNormal, attacker(1000, 10, 4), defender(10000), 50,
       {9750, true, true, false, true, 0, 0.2f, 1.75f}},
      {"normal, critical doubles", kNormal, attacker(1000, 10, 4), defender(10000), 10,
       {9500, true, true, true, true, 0, 0.2f, 1.75f}},
      {"normal, guarded takes 30 % and no roll", kNormal, attacker(1000, 10, 4), defender(10000, true), 1,
       {9925, true, false, false, false, 0, 0, 1.75f}},
      {"crit chance 100 makes the top roll critical", kNormal, attacker(100, 100), defender(1000), 100,
       {800, true, true, true, true, 0, 0.2f, 7}},
      {"crit chance 0 makes the bottom roll plain", kNormal, attacker(100, 0), defender(1000), 1,
       {900, true, true, false, true, 0, 0.2f, 7}},
      // A knock-back blow pushes at 80, guarded or not.
      {"knock-back", kKnockBack, attacker(1000, 0, 4), defender(10000), 50,
       {9750, true, true, false, true, 80, 0.4f, 1.75f}},
      {"knock-back, guarded", kKnockBack, attacker(1000, 0, 4), defender(10000, true), 50,
       {9925, true, false, false, false, 80, 0, 1.75f}},
      {"knock-back that kills the player still hurts and pushes", kKnockBack, attacker(1000, 0), defender(500), 50,
       {-500, true, true, false, true, 80, 0.4f, 7}},
      {"knock-back that kills the opponent has no reaction of its own", kKnockBack, attacker(1000, 0),
       defender(500, false, true), 50, {-500, true, true, false, false, 0, 0, 7}},
      // Skill hits deal the running skill's per-hit share and give its energy share.
      {"skill hit of skill 2", kSkill, attacker(1000, 0, 1, 2), defender(10000), 50,
       {8500, true, true, false, true, 0, 0.3f, 12.5f}},
      {"skill hit of skill 3, critical", kSkill, attacker(1000, 50, 1, 3), defender(10000), 50,
       {6000, true, true, true, true, 0, 0.3f, 16}},
      {"skill hit with no skill running deals nothing, still hurts", kSkill, attacker(1000, 0), defender(10000), 50,
       {10000, false, true, false, true, 0, 0.3f, 0}},
      {"skill knock-back, guarded", kSkillKnockBack, attacker(1000, 0, 1, 3), defender(10000, true), 50,
       {9400, true, false, false, false, 90, 0.6f, 16}},
      {"skill knock-back, guarded, no skill", kSkillKnockBack, attacker(1000, 0), defender(10000, true), 50,
       {10000, false, false, false, false, 90, 0.6f, 0}},
      {"skill knock-back", kSkillKnockBack, attacker(1000, 0, 1, 2), defender(10000), 50,
       {8500, true, true, false, true, 90, 0.6f, 12.5f}},
      {"skill knock-back that kills the opponent", kSkillKnockBack, attacker(1000, 0, 1, 2),
       defender(1000, false, true), 50, {-500, true, true, false, false, 0, 0, 12.5f}},
      // A stagger deals nothing and needs no roll; it hurts even a fighter at 0.
      {"stagger", kStagger, attacker(1000, 100), defender(10000, true), 1,
       {10000, false, false, false, true, 90, 0.6f, 0}},
      {"stagger of an opponent at 0", kStagger, attacker(1000, 100), defender(0, false, true), 1,
       {0, false, false, false, true, 90, 0.6f, 0}},
      // Skill-1 projectiles deal the skill-1 factor and give 5 energy.
      {"skill-1 projectile", kSkill1Projectile, attacker(1000, 0), defender(10000), 50,
       {8500, true, true, false, true, 0, 0.2f, 5}},
      {"skill-1 projectile, guarded", kSkill1Projectile, attacker(1000, 0), defender(10000, true), 50,
       {9550, true, false, false, false, 0, 0, 5}},
      // Health is the whole part of (health - damage): what is left below 1 is 0.
      {"a blow leaving 0.6 kills", kNormal, attacker(0.4f, 0), defender(1), 50,
       {0, true, true, false, true, 0, 0.2f, 7}},
      // Kinds outside the table do nothing.
      {"none", kNone, attacker(1000, 100), defender(10000), 1, {10000, false, false, false, false, 0, 0, 0}},
      {"unknown kind", 9, attacker(1000, 100), defender(10000), 1, {10000, false, false, false, false, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    int rolls = 0;
    const HitOutcome out = fight::damage_rule(c.kind, c.a, c.d, [&] {
      ++rolls;
      return c.roll;
    });
    SCOPED_TRACE(c.name);
    EXPECT_EQ(out.health, c.want.health);
    EXPECT_EQ(out.damaged, c.want.damaged);
    EXPECT_EQ(out.crit_rolled, c.want.crit_rolled);
    EXPECT_EQ(rolls, c.want.crit_rolled ? 1 : 0);  // the random stream sees only the rolls used
    if (out.crit_rolled) {
      EXPECT_EQ(out.crit_roll, c.roll);
    }
    EXPECT_EQ(out.critical, c.want.critical);
    EXPECT_EQ(out.hurt, c.want.hurt);
    EXPECT_FLOAT_EQ(out.knock_back, c.want.knock_back);
    EXPECT_FLOAT_EQ(out.wait, c.want.wait);
    EXPECT_FLOAT_EQ(out.energy, c.want.energy);
  }
}

TEST(DamageRule, CriticalFactorAndSinglePrecisionHealth) {
  // The attacker's critical factor multiplies the blow.
  AttackerNumbers a = attacker(100, 100);
  a.crit_multiplier = 3;
  EXPECT_EQ(fight::damage_rule(hit_kind::kNormal, a, defender(1000), [] { return 1; }).health, 700);
  // Health this large is worked out in single precision: 98,134,516 - 1,000 lands on a float.
  const HitOutcome big = fight::damage_rule(hit_kind::kNormal, attacker(1000, 0), defender(98134516), [] { return 50; });
  EXPECT_EQ(big.health, static_cast<int>(98134516.f - 1000.f));
  EXPECT_NE(big.health, 98134516 - 1000);
  // A skill hit with no skill running leaves such health exactly as it was.
  EXPECT_EQ(fight::damage_rule(hit_kind::kSkill, attacker(1000, 0), defender(98134516), [] { return 50; }).health,
            98134516);
}
