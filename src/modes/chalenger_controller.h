#pragma once
// The challenge screen: a ladder of 25 challengers per hero.
//
// The class-wide fields carry the chosen ladder and the current challenger into the fight
// screen; they outlive the challenge screen and start at 0 / empty.
#include <cstdint>
#include <string>

#include "platform/object.h"

class Chalenger_Controller : public ac::Component {
 public:
  // The hero (1 to 13) whose ladder is open; 0 shows the hero list. The fight plays the
  // hero with index value - 1.
  static inline int32_t challenge_Boss_Mode_Choose = 0;

  // Template name of the current challenger, loaded by the fight.
  static inline std::string choose_Challenger_Boss_Local;
  static inline int32_t challenger_Boss_Attack = 0;
  static inline int32_t challenger_Boss_Hp = 0;
  static inline int32_t challenger_Boss_Mp = 0;
  static inline int32_t challenger_Boss_Crit = 0;
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t challenger_Boss_Speed = 0;
  // Combat power, a display figure.
  static inline int64_t challenger_Boss_Combat = 0;
};
