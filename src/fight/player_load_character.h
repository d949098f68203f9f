#pragma once
// Character records and the hero character templates.
//
// Every hero form is content (content/heroes/<n>_<name>.json): a defaults block plus one entry
// per awakening level. Loading validates every field and throws ac::ContentError naming the
// file and the field. Each form is registered as an ac::Templates entry twice:
//   fight template  "Player/<prefix>_<level>"   e.g. "Player/gomu_1_3"
//   menu model      "<menu stem><level>"         e.g. "Player_Menu/1Menu_Gomu_3"
// Both build an object with a CharacterLook ("hero/<n>/<level>") and a Character_Record
// component carrying the form's Player_Load_Character.
//
// For the fighter:
//   hero_form_list(i)   the `<prefix>_Load_Character` list, template paths by awakening level
//                       (entry 0 of a hero without a locked look repeats level 1)
//   hero_color_list(i)  the `<prefix>_Shaiyan_Level_Color` list, aura colour by awakening level
//   hero_record(i, lv)  the record of that form directly, without creating an object
//   fighter_distances() the fighter's `distan_Atk_Move_RunSkill_Dash`
// Out-of-range hero indexes and levels are clamped with a log line, never an exception.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object.h"

struct Player_Load_Character {
  std::string name_Shaiyan_Level;
  int shaiyan_Lv_x_Attack = 1;
  int shaiyan_Lv_x_Hp = 1;
  int shaiyan_Lv_Cong_Mp = 0;
  int shaiyan_Lv_PhanTram_Speed = 0;
  std::string line_1 = "--------------------------------";
  int char_Upgrades_MaxLevel_Per_Shaiya_Value = 0;
  int character_Upgrades_MaxLevel_Value = 200;  // not read by the game
  std::string line_2 = "--------------------------------";
  int awaken_Level_Need_Gem = 0;
  int awaken_Level_Need_Ball = 0;
  int awaken_Level_Need_MangHero = 0;
  // One picture per body part, in the order of body_parts(); an empty entry hides that part.
  std::vector<std::string> sprite_Ren;
  int body_Effect_Linning = 8;
  int body_Effect_Hat = 8;
  int effect_Shaiyan_Color = 0;
  int effect_Shaiyan_Animator = 0;
  std::string line_3 = "--------------------------------";
  int shaiyan_Idle_Animator = 0;
  int shaiyan_Effect = 0;
  int shaiyan_PowerUp = 0;
  std::string line_4 = "Play game-------------------------------";
  std::string ani_Character = "player";  // controller in content/animations/
  std::string char_Icon;                 // picture name
  std::string Attack_String_Name;
  std::string skill_1_String_Name;
  int attack_Number_Ball = 1;
  int skill_2_SoLan_GayDame = 1;
  int skill_3_SoLan_GayDame = 1;
  int number_Mid_Boom_Show_Begin_Skill = 0;
  int number_End_Mid_Boom = 0;
  std::vector<std::string> skill_2_String_Name;
  int kind_Of_Skill_2 = 0;
  int skill_2_Phase_Run_Or_Tele_Or_Nomar = 0;
  int skill_2_Range_Limit = 0;
  std::vector<std::string> skill_3_String_Name;
  int kind_Of_Skill_3 = 0;
  std::array<float, 4> effect_Dmg_Enemy_1_Radiu_Scale_Ani_Dmg{};
  std::array<float, 4> effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg{};
  std::array<float, 4> effect_Dmg_Enemy_3_Radiu_Scale_Ani_Dmg{};
  std::array<float, 3> effect_To_Me_1_Radiu_Scale_Ani{};
  std::array<float, 3> effect_To_Me_2_Radiu_Scale_Ani{};
};

// The record on a character template's object.
class Character_Record : public ac::Component {
 public:
  Player_Load_Character record;
};

namespace fight {

// The rig's body parts, in the order of Player_Load_Character::sprite_Ren.
const std::vector<std::string>& body_parts();

// Parses one record from a JSON object and validates it. `where` prefixes field names in
// errors ("forms[2]"). Shared by hero and opponent content.
Player_Load_Character parse_character_record(const nlohmann::json& j, const std::string& file,
                                             const std::string& where);

// A hero's content, expanded.
struct HeroContent {
  int hero = 1;                 // 1..kHeroCount
  std::string prefix;           // gomu_1, ...
  std::string color_list_name;  // the colour list's prefix (jron_7 for hero 7)
  std::string menu_stem;        // "Player_Menu/1Menu_Gomu_"
  std::string display_name;     // the hero screen's name field; the first form's name unless given
  int first_level = 1;          // lowest model level (0 for heroes bought or fused)
  int max_level = 7;            // p_Max_Level_Shaiyan
  std::vector<Player_Load_Character> forms;  // by awakening level, 0..max_level
  std::vector<std::string> load_character;   // <prefix>_Load_Character
  std::vector<int> shaiyan_level_color;      // <prefix>_Shaiyan_Level_Color
};

// Parses one hero file's JSON (exposed for tests of bad content).
HeroContent parse_hero(const nlohmann::json& j, const std::string& file);

// Parses content/heroes/fighter.json: the fighter's four distances, each above 0.
std::array<float, 4> parse_fighter(const nlohmann::json& j, const std::string& file);

// Loads every hero from content/heroes/ (once) and registers the templates. Throws
// ac::ContentError on bad content. Safe to call again.
void register_hero_templates();

// The loaded heroes, by index 0 to kHeroCount - 1 (loads on first use).
const HeroContent& hero_content(int hero_index);
int hero_form_count(int hero_index);  // awakening levels 1..max: equals p_Max_Level_Shaiyan
int hero_max_level(int hero_index);
const std::vector<std::string>& hero_form_list(int hero_index);
const std::vector<int>& hero_color_list(int hero_index);
const Player_Load_Character& hero_record(int hero_index, int awakening_level);
std::string hero_form_path(int hero_index, int awakening_level);
// The name the art draws a hero form by, "hero/<n>/<level>" (n = hero_index + 1); its portrait
// is "portrait/" followed by it. No range check: the art answers an unknown name with a stand-in.
std::string hero_look_name(int hero_index, int awakening_level);
std::string hero_menu_path(int hero_index, int awakening_level);
const std::array<float, 4>& fighter_distances();

// The skill-object template names a record may use: the templates of content/skill_objects/,
// registered under "Skill_Pefabs/<name>". A record's projectiles must be New_Base_Boom objects
// and its skill names objects of its skill kind's class.
const std::vector<std::string>& known_skill_objects();

}  // namespace fight
