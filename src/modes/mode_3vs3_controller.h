#pragma once
// The 3Vs3 screen: four planets of 40 levels, a squad of three heroes against three opponents.
//
// The class-wide fields carry the chosen planet, the squad's and the opponents' portraits and
// the opponents' templates and shared numbers into the fight screen. They outlive the 3Vs3
// screen and start at 0 / empty.
#include <cstdint>
#include <string>

#include "platform/object.h"

class Mode3Vs3_Controller : public ac::Component {
 public:
  // The open planet, 1 to 4 ("Planet 1" to "Planet 4"); 0 shows the planet list.
  static inline int32_t boss_3Vs3_Mode_Choose_Planet = 0;

  // Sprite names of the heroes in slots P1 to P3, for the fight's relay display.
  static inline std::string choose_3Vs3_Player_Sprite_Icon_1;
  static inline std::string choose_3Vs3_Player_Sprite_Icon_2;
  static inline std::string choose_3Vs3_Player_Sprite_Icon_3;

  // Template names of the three opponents, loaded by the fight.
  static inline std::string choose_3Vs3_Boss_Local_1;
  static inline std::string choose_3Vs3_Boss_Local_2;
  static inline std::string choose_3Vs3_Boss_Local_3;

  // Sprite names of the three opponents' portraits.
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_1;
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_2;
  static inline std::string choose_3Vs3_Boss_Sprite_Icon_3;

  // Shared base numbers of the three opponents; the fight derives each one's own values.
  static inline int32_t mode_3Vs3_Boss_Attack = 0;
  static inline int32_t mode_3Vs3_Boss_Hp = 0;
  static inline int32_t mode_3Vs3_Boss_Mp = 0;
  static inline int32_t mode_3Vs3_Boss_Crit = 0;
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t mode_3Vs3_Boss_Speed = 0;
  // Combat power, a display figure.
  static inline int64_t mode_3Vs3_Boss_Combat = 0;
};
