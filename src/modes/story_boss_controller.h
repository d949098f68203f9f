#pragma once
// The story opponent table: for each story level, which character the opponent is and how
// strong it is.
//
// The class-wide fields hold the opponent of the level last pressed on the story map; the
// fight screen reads them. They outlive the map screen and start at 0 / empty.
#include <cstdint>
#include <string>

#include "platform/object.h"

class Story_Boss_Controller : public ac::Component {
 public:
  // Template name of the current story opponent, loaded by the fight.
  static inline std::string boss_Loca_Static;
  static inline int32_t story_Boss_Attack = 0;
  // Starting and maximum health.
  static inline int32_t story_Boss_Hp = 0;
  // Maximum energy.
  static inline int32_t story_Boss_Mp = 0;
  static inline int32_t story_Boss_Crit = 0;
  // Kept for the screen's own use; the fight takes the run speed from the character record.
  static inline int32_t story_Boss_Speed = 0;
  // Combat power, a display figure.
  static inline int64_t story_Boss_Combat = 0;
};
