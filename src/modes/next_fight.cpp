#include "modes/next_fight.h"

#include "core/static_sinton.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"

namespace modes {

fight::FightSetup next_fight_setup() {
  using S = Static_SinTon;
  using C = Chalenger_Controller;
  using T = Mode3Vs3_Controller;
  using B = Story_Boss_Controller;
  fight::FightSetup f;
  f.mode = S::game_Mode_Choose;
  f.level = S::this_Level;
  f.training_opponent = S::boss_Choose;
  switch (f.mode) {
    case game_mode::kStory:
      f.opponents[0] = B::boss_Loca_Static;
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
      f.rewards = {S::earn_3Vs3_Mode_Gold, S::earn_3Vs3_Mode_Gem, S::earn_3Vs3_Mode_Ball, 0};
      break;
    default:
      break;
  }
  return f;
}

}  // namespace modes
