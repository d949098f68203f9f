#pragma once
// What a menu screen decides for the next fight. Loading a screen destroys all of its
// objects, so these choices live in process-wide fields instead: never saved, 0 at start,
// and never reset on a screen change — a value stays until its writer replaces it.
#include <cstdint>

#include "core/carry_over.h"

class Static_SinTon {
 public:
  Static_SinTon() = delete;

  // The kind of fight about to be played, the same values everywhere (named in
  // core/fight_names.h, game_mode::): 0 training, 1 story, 2 challenge, 3 3Vs3 (three heroes
  // against three opponents in relay). No other value is ever stored.
  static inline int32_t game_Mode_Choose = 0;
  CARRY_OVER(game_Mode_Choose);

  // The story level chosen on the map, 1 to 150.
  static inline int32_t this_Level = 0;
  CARRY_OVER(this_Level);

  // Base rewards of the chosen story level. Gold is written only for levels that are not a
  // multiple of 5, balls only for those that are; the other keeps an earlier selection's value.
  static inline int32_t earn_Story_Gold = 0;
  CARRY_OVER(earn_Story_Gold);
  static inline int32_t earn_Story_Gem = 0;
  CARRY_OVER(earn_Story_Gem);
  static inline int32_t earn_Story_Ball = 0;
  CARRY_OVER(earn_Story_Ball);
  static inline int32_t earn_Story_Random_ManhHero = 0;
  CARRY_OVER(earn_Story_Random_ManhHero);

  // Rewards of the chosen challenge stage; all four are cleared before a stage is set up.
  static inline int32_t earn_Challenger_Gold = 0;
  CARRY_OVER(earn_Challenger_Gold);
  static inline int32_t earn_Challenger_Gem = 0;
  CARRY_OVER(earn_Challenger_Gem);
  static inline int32_t earn_Challenger_Ball = 0;
  CARRY_OVER(earn_Challenger_Ball);
  static inline int32_t earn_Challenger_Random_ManhHero = 0;
  CARRY_OVER(earn_Challenger_Random_ManhHero);

  // Rewards of the chosen 3Vs3 level; all three are cleared before a level is set up.
  static inline int32_t earn_3Vs3_Mode_Gold = 0;
  CARRY_OVER(earn_3Vs3_Mode_Gold);
  static inline int32_t earn_3Vs3_Mode_Gem = 0;
  CARRY_OVER(earn_3Vs3_Mode_Gem);
  static inline int32_t earn_3Vs3_Mode_Ball = 0;
  CARRY_OVER(earn_3Vs3_Mode_Ball);

  // Index into the fight screen's opponent templates; only the training button sets it
  // (0 to 9), so story fights after a training fight keep that choice.
  static inline int32_t boss_Choose = 0;
  CARRY_OVER(boss_Choose);
};
