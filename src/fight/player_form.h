#pragma once
// What the fighter takes from the character record of one hero form.
#include <array>
#include <string>

#include "fight/player_load_character.h"
#include "fight/player_stats.h"

namespace fight {

struct PlayerForm {
  std::string template_path;  // the character template worn
  std::string look;           // CharacterLook roster entry, "hero/<n>/<level>"
  std::string icon;           // "portrait/hero/<n>/<level>"
  std::string name;           // name_Shaiyan_Level
  std::string animations;     // ani_Character: the form's animation controller
  FormNumbers numbers;
  int aura_kind = 0;          // shaiyan_Effect
  int colour = 0;             // entry of the hero's colour list
  int skill_2_hits = 1, skill_3_hits = 1;
  std::array<std::array<float, 4>, 3> effect_dmg_enemy{};
  std::array<std::array<float, 3>, 2> effect_to_me{};
  Player_Load_Character record;  // the whole record: projectile and skill names and counts
};

// Hero index 0..12, awakening level (the form) 1..; out-of-range values are clamped and logged.
PlayerForm load_player_form(int hero_index, int level);
// The same from a record already read (the one a created character template carries).
PlayerForm form_from_record(int hero_index, int level, const Player_Load_Character& record);

// The hero's saved progress from the store (NV_<n>_... keys and Total_Wish_Level).
HeroProgress saved_progress(int hero_index);

}  // namespace fight
