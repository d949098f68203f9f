/*
 * Hands a chosen fight over through class-wide fields: prepare_solo_fight fills them, and
 * next_fight_setup gathers them into one FightSetup. Static_SinTon::game_Mode_Choose decides which
 * group of fields is read, so it must be set before the set-up is taken. Groups of other modes may
 * still hold an earlier fight's values and are not copied. The hero, the squad and the ladder or
 * planet progress travel separately, through the installed store.
 */
#include "modes/next_fight.h"

#include "core/save_keys.h"
#include "core/static_sinton.h"
#include "modes/chalenger_controller.h"
#include "modes/challenge_rules.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"
#include "modes/story_level_controller.h"
#include "modes/team_ladder.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace modes {

fight::FightSetup next_fight_setup() {
  using S = Static_SinTon;
  using C = Chalenger_Controller;
  using T = Mode3Vs3_Controller;
  using B = Story_Boss_Controller;
  fight::FightSetup f;
  f.mode = S::game_Mode_Choose;
  // Copied whatever the mode, but prepare_solo_fight writes this_Level for story alone; in other
  // modes it keeps its earlier value.
  f.level = S::this_Level;
  f.training_opponent = S::boss_Choose;
  switch (f.mode) {
    case game_mode::kStory:
      f.opponents[0] = B::boss_Loca_Static;
      // The values go in by position: attack, health, energy, critical value, combat power.
      // Swapping two of them would still compile.
      f.opponent = {B::story_Boss_Attack, B::story_Boss_Hp, B::story_Boss_Mp, B::story_Boss_Crit, B::story_Boss_Combat};
      f.rewards = {S::earn_Story_Gold, S::earn_Story_Gem, S::earn_Story_Ball, S::earn_Story_Random_ManhHero};
      break;
    case game_mode::kChallenge:
      f.challenger = C::challenge_Boss_Mode_Choose;
      f.opponents[0] = C::choose_Challenger_Boss_Local;
      f.opponent = {C::challenger_Boss_Attack, C::challenger_Boss_Hp, C::challenger_Boss_Mp, C::challenger_Boss_Crit,
                    C::challenger_Boss_Combat};
      f.rewards = {S::earn_Challenger_Gold, S::earn_Challenger_Gem, S::earn_Challenger_Ball,
                   S::earn_Challenger_Random_ManhHero};
      break;
    case game_mode::k3Vs3:
      f.planet = T::boss_3Vs3_Mode_Choose_Planet;
      f.squad_icons = {T::choose_3Vs3_Player_Sprite_Icon_1, T::choose_3Vs3_Player_Sprite_Icon_2,
                       T::choose_3Vs3_Player_Sprite_Icon_3};
      f.opponents = {T::choose_3Vs3_Boss_Local_1, T::choose_3Vs3_Boss_Local_2, T::choose_3Vs3_Boss_Local_3};
      f.opponent_icons = {T::choose_3Vs3_Boss_Sprite_Icon_1, T::choose_3Vs3_Boss_Sprite_Icon_2,
                          T::choose_3Vs3_Boss_Sprite_Icon_3};
      f.opponent = {T::mode_3Vs3_Boss_Attack, T::mode_3Vs3_Boss_Hp, T::mode_3Vs3_Boss_Mp, T::mode_3Vs3_Boss_Crit,
                    T::mode_3Vs3_Boss_Combat};
      // The fourth reward is the hero fragments, which the other two modes carry in a field; 3Vs3
      // has none, hence the 0.
      f.rewards = {S::earn_3Vs3_Mode_Gold, S::earn_3Vs3_Mode_Gem, S::earn_3Vs3_Mode_Ball, 0};
      break;
    default:
      break;
  }
  return f;
}

void prepare_solo_fight(ac::Engine& e, const SoloFight& f) {
  // Saved as the index from 0, unlike the squad slots below, which hold numbers from 1.
  ac::store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, f.hero);
  Static_SinTon::game_Mode_Choose = f.mode;
  if (f.mode == game_mode::kChallenge) {
    // The challenge screen's play: the ladder of hero n stands at its challenger p.
    const int n = f.hero + 1, p = f.stage - 1;
    // The key takes the hero number from 1, the value is the challenger's index from 0: hero 0 at
    // stage 1 saves 0 under hero 1. The stage must be at least 1, since p also indexes the name
    // list.
    ac::store().SetInt(save_keys::challenge_progress_key(n), p);
    Chalenger_Controller::challenge_Boss_Mode_Choose = n;
    Chalenger_Controller::choose_Challenger_Boss_Local = challenger_names(n)[size_t(p)];
    const float health_factor = e.random().range(1.0f, 1.1f);
    const Challenger o = challenger(n, p, health_factor);
    Chalenger_Controller::challenger_Boss_Attack = o.attack;
    Chalenger_Controller::challenger_Boss_Hp = o.hp;
    Chalenger_Controller::challenger_Boss_Mp = o.mp;
    Chalenger_Controller::challenger_Boss_Crit = o.crit;
    Chalenger_Controller::challenger_Boss_Combat = o.combat;
    Static_SinTon::earn_Challenger_Gold = o.gold;
    Static_SinTon::earn_Challenger_Gem = o.gems;
    Static_SinTon::earn_Challenger_Ball = o.balls;
    Static_SinTon::earn_Challenger_Random_ManhHero = o.fragments;
    return;
  }
  // Squad slots save hero numbers from 1 because 0 marks an empty slot: team {0, 1, 2} is saved as
  // 1, 2, 3.
  if (f.mode == game_mode::k3Vs3) {
    // The 3Vs3 screen's play: the squad in its slots, the planet at its next level.
    for (int k = 1; k <= kTeamSquad; ++k) ac::store().SetInt(save_keys::team_slot_key(k), f.team[size_t(k - 1)] + 1);
    // The saved level and both table calls count from 0, so the planet's level 1 becomes 0 and
    // level 40 becomes 39.
    const int level = f.level - 1;
    ac::store().SetInt(save_keys::team_planet_level_key(f.planet), level);
    Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = f.planet;
    const auto names = team_level_opponents(f.planet, level);
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_1 = names[0];
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2 = names[1];
    Mode3Vs3_Controller::choose_3Vs3_Boss_Local_3 = names[2];
    // One draw serves all three opponents, since they share one set of base numbers; drawing for
    // each would also shift later values of the stream.
    const float health_factor = e.random().range(1.0f, 1.1f);
    const TeamOpponent o = team_opponent(f.planet, level, health_factor);
    Mode3Vs3_Controller::mode_3Vs3_Boss_Attack = o.attack;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Mp = o.mp;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Crit = o.crit;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Hp = o.hp;
    Mode3Vs3_Controller::mode_3Vs3_Boss_Combat = o.combat;
    Static_SinTon::earn_3Vs3_Mode_Gold = o.rewards.gold;
    Static_SinTon::earn_3Vs3_Mode_Gem = o.rewards.gems;
    Static_SinTon::earn_3Vs3_Mode_Ball = o.rewards.balls;
    return;
  }
  // Training needs just the hero and the mode, both already set.
  if (f.mode != game_mode::kStory) return;
  Static_SinTon::this_Level = f.level;
  carry_story_level_rewards(f.level);
  // The story map's own step when a level is pressed; its object goes with the screen change.
  ac::GameObject& map = e.create("Story_Boss_Controller");
  map.add<Story_Boss_Controller>().Add_Boss_Status(f.level);
  // The opponent stays in Story_Boss_Controller's class-wide fields, where next_fight_setup reads
  // it, so the object can go at once.
  e.destroy(map);
}

}  // namespace modes
