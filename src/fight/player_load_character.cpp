/*
 * Loads hero and fighter settings from JSON, checks them and answers lookups by hero index and
 * awakening level. Loading happens on first use: load_all reads the fighter distances and one file
 * per hero, parse_hero merges each form with the file's defaults, and parse_character_record
 * checks the merged result field by field. A bad value ends the load with an exception naming the
 * file and field, while an out-of-range level in a later lookup is clamped and logged. The results
 * live in one shared Registry, whose references the accessors hand out. Files number heroes from 1
 * and the lookups index them from 0, so much of the code converts between the two.
 * register_hero_templates loads first and then turns the records into object templates.
 */
#include "fight/player_load_character.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

#include "core/fight_names.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/effects/skill_object_templates.h"
#include "fight/player_stats.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"

namespace fight {
namespace {

using nlohmann::json;

// Does not return, so code after a failed check may rely on the value having passed it.
[[noreturn]] void fail(const std::string& file, const std::string& name, const std::string& what) {
  throw ac::field_error(file, name, what);
}

// Builds the dotted field path shown in errors: "forms[2]" and "ani_Character" give
// "forms[2].ani_Character", while an empty where leaves the bare key for top-level fields.
std::string join(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

// Reads a list into a vector first so its length can be compared with N. A list that is too short
// or too long is rejected, never padded or cut.
template <size_t N>
std::array<float, N> float_list(const json& j, const std::string& key, const std::string& file,
                                const std::string& where) {
  auto v = ac::field<std::vector<float>>(j, key, file, where);
  if (v.size() != N)
    fail(file, join(where, key),
         "must list " + std::to_string(N) + " numbers, got " + std::to_string(v.size()));
  std::array<float, N> out{};
  std::copy(v.begin(), v.end(), out.begin());
  return out;
}

// A known skill object of the class that will carry it.
void check_skill_name(const std::string& name, const std::string& file, const std::string& field_name,
                      const std::string& needs_class) {
  // The name is looked up before its class is asked for, so a misspelt name is reported as unknown
  // and not as a class mismatch.
  const auto& known = known_skill_objects();
  if (std::find(known.begin(), known.end(), name) == known.end())
    fail(file, field_name, "names unknown skill object " + ac::quoted_text(name));
  const std::string cls = skill_object_class(name);
  // An empty needs_class accepts an object of whatever class, which skill_names uses while the
  // skill kind has not been read yet.
  if (!needs_class.empty() && cls != needs_class)
    fail(file, field_name, "names " + ac::quoted_text(name) + ", a " + cls + " object, where a " + needs_class + " is needed");
}

// The class each skill kind's objects are: 0 one skill object, 1 middle blasts, 2 a spirit bomb.
const char* class_of_skill_kind(int kind) {
  // Kinds other than 1 and 2 fall through to the single skill object; the record parser has
  // already limited the kind to 0..2.
  return kind == 1 ? "Mid_boom_Controller" : kind == 2 ? "Sprit_Boom_Controller" : "Skill_Controller";
}

// A list of skill-object names, each one known.
std::vector<std::string> skill_names(const json& j, const std::string& key, const std::string& file,
                                     const std::string& where) {
  // An empty list passes here. Whether names are required, and of which class, depends on the
  // skill kind and is settled later in parse_character_record.
  auto names = ac::field<std::vector<std::string>>(j, key, file, where);
  for (size_t i = 0; i < names.size(); ++i)
    check_skill_name(names[i], file, join(where, key + "[" + std::to_string(i) + "]"), "");
  return names;
}

// The effect lists put on the opponent: radius, scale, hit-animation number, hit kind.
void check_enemy_effect(const std::array<float, 4>& e, const std::string& file, const std::string& name) {
  if (e[0] < 0 || e[1] < 0) fail(file, name, "has a negative radius or scale");
  // A number is whole if it survives the trip through int: 3.0 stays 3.0 and passes, 3.5 becomes 3
  // and fails. The separate sign test is needed because -2.0 is whole too.
  if (e[2] != float(int(e[2])) || e[2] < 0) fail(file, name, "needs a whole hit-animation number");
  if (e[3] != float(int(e[3])) || e[3] < hit_kind::kNone || e[3] > hit_kind::kLast)
    fail(file, name, "needs a hit kind from 0 to 6");
}

// The shorter list put on the fighter itself follows the same rules for its first three values but
// carries no hit kind.
void check_me_effect(const std::array<float, 3>& e, const std::string& file, const std::string& name) {
  if (e[0] < 0 || e[1] < 0) fail(file, name, "has a negative radius or scale");
  if (e[2] != float(int(e[2])) || e[2] < 0) fail(file, name, "needs a whole hit-animation number");
}

// State shared by the whole file. heroes is indexed by hero number minus 1 and is filled only by a
// complete load. The skill object names have their own flag because parsing a record needs them
// while loaded is still false.
struct Registry {
  std::vector<HeroContent> heroes;
  std::array<float, 4> distances{3.5f, 3.0f, 4.0f, 3.0f};
  std::vector<std::string> skill_objects;
  bool skills_loaded = false;
  bool loaded = false;
};

// A function-local static is built on first call, so code running during start-up can reach it
// without depending on initialisation order between source files.
Registry& registry() {
  static Registry r;
  return r;
}

// Kept apart from load_all so that checking a skill name never starts a hero load: load_all itself
// parses records, which call back here through known_skill_objects.
void load_skill_objects() {
  auto& r = registry();
  if (r.skills_loaded) return;
  r.skill_objects.clear();
  for (const auto& t : skill_object_templates()) r.skill_objects.push_back(t.name);
  r.skills_loaded = true;
}

// Registers each form under two names with the same builder. For prefix P, level 2 becomes
// "Player/P_2" for fights and menu_stem followed by "2" for menus. Starting at first_level means a
// hero without a locked look gets no level 0 template.
void register_templates(const HeroContent& h) {
  for (int level = h.first_level; level <= h.max_level; ++level) {
    const Player_Load_Character record = h.forms[size_t(level)];
    const std::string look = hero_look_name(h.hero - 1, level);
    const bool locked_look = level == 0;
    // The builder captures its own copies of the record and look, since it runs later, when the
    // loop variables are gone.
    auto build = [record, look, locked_look](ac::GameObject& o) {
      auto& l = o.add<ac::CharacterLook>();
      l.look = look;
      l.greyed = locked_look;
      o.add<Character_Record>().record = record;
    };
    ac::Templates::add("Player/" + h.prefix + "_" + std::to_string(level), build);
    ac::Templates::add(h.menu_stem + std::to_string(level), build);
  }
}

// Runs the full load once. loaded is set on the last line, so if a file fails and the exception is
// caught, the next call starts over from the beginning.
void load_all() {
  auto& r = registry();
  if (r.loaded) return;
  load_skill_objects();
  r.distances = parse_fighter(ac::load_json("heroes/fighter.json"), "heroes/fighter.json");
  // Heroes are gathered in a local list and moved into the registry only when complete, so a
  // failed load never leaves a partly filled hero list for lookups to index.
  std::vector<HeroContent> heroes(kHeroCount);
  std::vector<std::string> seen(kHeroCount);  // the file of each hero number
  std::vector<std::filesystem::path> files;
  for (auto& e : std::filesystem::directory_iterator(ac::content_dir() / "heroes")) {
    auto name = e.path().filename().string();
    // The "hero_" prefix keeps fighter.json, which lies in the same folder and has another layout,
    // out of the hero parser.
    if (name.rfind("hero_", 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory order is unspecified. Sorting makes the result repeatable: when two files claim the
  // same hero number, the later name is the one reported.
  std::sort(files.begin(), files.end());
  for (auto& p : files) {
    const std::string rel = "heroes/" + p.filename().string();
    HeroContent h = parse_hero(ac::load_json(rel), rel);
    // An empty entry means the number is still free. Indexing is in bounds because parse_hero has
    // limited hero to 1..kHeroCount.
    std::string& first = seen[size_t(h.hero - 1)];
    if (!first.empty()) fail(rel, "hero", "repeats hero " + std::to_string(h.hero) + " of " + first);
    first = rel;
    heroes[size_t(h.hero - 1)] = std::move(h);
  }
  // Duplicates were refused above, so an empty entry here means that hero has no file. The message
  // counts from 1, as the files do.
  for (int i = 0; i < kHeroCount; ++i)
    if (seen[size_t(i)].empty())
      throw ac::ContentError((ac::content_dir() / "heroes").string() + ": no file for hero " +
                             std::to_string(i + 1));
  r.heroes = std::move(heroes);
  r.loaded = true;
}

// Brings a level into 0..max_level and logs the change with the caller's name: with max_level 5,
// level 7 becomes 5 and -1 becomes 0. Level 0 is accepted even for heroes whose first level is 1,
// because parse_hero fills entry 0 of their lists too.
int clamp_level(const HeroContent& h, int level, const char* where) {
  int lo = 0, hi = h.max_level;
  if (level < lo || level > hi) {
    int c = std::clamp(level, lo, hi);
    ac::log().warn("{}: awakening level {} of hero {} is out of range; using {}", where, level, h.hero, c);
    return c;
  }
  return level;
}

}  // namespace

// The order is part of the data format: entry i of a record's sprite_Ren is the picture for part i
// here. Reordering or inserting a part shifts the pictures in files that list sprite_Ren
// themselves, and a new part also changes the length those lists must have.
const std::vector<std::string>& body_parts() {
  static const std::vector<std::string> parts{
      "hips",          "torso",           "head",           "hair",
      "arm_upper_front", "arm_lower_front", "hand_front",    "arm_upper_back",
      "arm_lower_back",  "hand_back",       "leg_upper_front", "leg_lower_front",
      "foot_front",      "leg_upper_back",  "leg_lower_back",  "foot_back",
      "belt",            "cape",            "tail"};
  return parts;
}

// Loads only the skill names, not the heroes, so it can be called in the middle of parsing.
const std::vector<std::string>& known_skill_objects() {
  load_skill_objects();
  return registry().skill_objects;
}

// Checks one already merged form and returns it as a record. Fields are read without fallbacks, so
// defaults must be merged in beforehand, as parse_hero does. The first bad field throws. where is
// the path of this form within the file and serves only the error texts.
Player_Load_Character parse_character_record(const json& j, const std::string& file, const std::string& where) {
  if (!j.is_object()) fail(file, where, "must be an object");
  Player_Load_Character c;
  auto str = [&](const char* key) { return ac::field<std::string>(j, key, file, where); };
  c.name_Shaiyan_Level = str("name_Shaiyan_Level");
  if (c.name_Shaiyan_Level.empty()) fail(file, join(where, "name_Shaiyan_Level"), "is empty");
  constexpr int kBig = 1'000'000'000;
  c.shaiyan_Lv_x_Attack = ac::int_field(j, "shaiyan_Lv_x_Attack", 1, 100000, file, where, "must be a multiplier from 1 to 100000");
  c.shaiyan_Lv_x_Hp = ac::int_field(j, "shaiyan_Lv_x_Hp", 1, 100000, file, where, "must be a multiplier from 1 to 100000");
  c.shaiyan_Lv_Cong_Mp = ac::int_field(j, "shaiyan_Lv_Cong_Mp", 0, 100000, file, where, "must be from 0 to 100000");
  c.shaiyan_Lv_PhanTram_Speed = ac::int_field(j, "shaiyan_Lv_PhanTram_Speed", 0, 1000, file, where, "must be 0 to 1000 per cent");
  c.char_Upgrades_MaxLevel_Per_Shaiya_Value =
      ac::int_field(j, "char_Upgrades_MaxLevel_Per_Shaiya_Value", 0, 200, file, where, "must be an upgrade cap from 0 to 200");
  c.character_Upgrades_MaxLevel_Value =
      ac::int_field(j, "character_Upgrades_MaxLevel_Value", 0, 200, file, where, "must be an upgrade cap from 0 to 200");
  c.awaken_Level_Need_Gem = ac::int_field(j, "awaken_Level_Need_Gem", 0, kBig, file, where, "must be from 0 to 1000000000");
  c.awaken_Level_Need_Ball = ac::int_field(j, "awaken_Level_Need_Ball", 0, kBig, file, where, "must be from 0 to 1000000000");
  c.awaken_Level_Need_MangHero = ac::int_field(j, "awaken_Level_Need_MangHero", 0, kBig, file, where, "must be from 0 to 1000000000");
  c.sprite_Ren = ac::field<std::vector<std::string>>(j, "sprite_Ren", file, where);
  // Pictures are matched to body parts by position, so the count must be exact; a slot without a
  // picture holds an empty string instead of being left out.
  if (c.sprite_Ren.size() != body_parts().size())
    fail(file, join(where, "sprite_Ren"),
         "must list " + std::to_string(body_parts().size()) + " body-part pictures, got " +
             std::to_string(c.sprite_Ren.size()));
  c.body_Effect_Linning = ac::int_field(j, "body_Effect_Linning", 0, 8, file, where, "must be a colour number 0 to 8");
  c.body_Effect_Hat = ac::int_field(j, "body_Effect_Hat", 0, 8, file, where, "must be a colour number 0 to 8");
  c.effect_Shaiyan_Color = ac::int_field(j, "effect_Shaiyan_Color", 0, 7, file, where, "must be a colour number 0 to 7");
  c.effect_Shaiyan_Animator = ac::int_field(j, "effect_Shaiyan_Animator", 0, 2, file, where, "must be 0, 1 or 2");
  c.shaiyan_Idle_Animator = ac::int_field(j, "shaiyan_Idle_Animator", 0, 7, file, where, "must be an idle animation 0 to 7");
  c.shaiyan_Effect = ac::int_field(j, "shaiyan_Effect", 0, 8, file, where, "must be an aura colour 0 to 8");
  c.shaiyan_PowerUp = ac::int_field(j, "shaiyan_PowerUp", 0, 7, file, where, "must be an aura colour 0 to 7");
  c.ani_Character = str("ani_Character");
  {
    // With an error_code, is_regular_file returns false on a file system error instead of
    // throwing, so that case also ends in the field error below. The empty name is tested
    // separately because it would otherwise look for a file called ".json".
    std::error_code ec;
    auto path = ac::content_dir() / "animations" / (c.ani_Character + ".json");
    if (c.ani_Character.empty() || !std::filesystem::is_regular_file(path, ec))
      fail(file, join(where, "ani_Character"), "names missing animation controller " + ac::quoted_text(c.ani_Character));
  }
  c.char_Icon = str("char_Icon");
  c.Attack_String_Name = str("Attack_String_Name");
  check_skill_name(c.Attack_String_Name, file, join(where, "Attack_String_Name"), "New_Base_Boom");
  c.skill_1_String_Name = str("skill_1_String_Name");
  check_skill_name(c.skill_1_String_Name, file, join(where, "skill_1_String_Name"), "New_Base_Boom");
  c.attack_Number_Ball = ac::int_field(j, "attack_Number_Ball", 1, 100, file, where, "must be a count from 1 to 100");
  // The skills' per-hit damage is divided by these counts.
  c.skill_2_SoLan_GayDame = ac::int_field(j, "skill_2_SoLan_GayDame", 1, 1000, file, where, "must be a hit count from 1 to 1000");
  c.skill_3_SoLan_GayDame = ac::int_field(j, "skill_3_SoLan_GayDame", 1, 1000, file, where, "must be a hit count from 1 to 1000");
  c.number_Mid_Boom_Show_Begin_Skill =
      ac::int_field(j, "number_Mid_Boom_Show_Begin_Skill", 0, 100, file, where, "must be 0 to 100");
  c.number_End_Mid_Boom = ac::int_field(j, "number_End_Mid_Boom", 0, 100, file, where, "must be 0 to 100");
  // The names are read before kind_Of_Skill_2, so at this point they are only checked for being
  // known; the loop further down checks their class.
  c.skill_2_String_Name = skill_names(j, "skill_2_String_Name", file, where);
  c.kind_Of_Skill_2 = ac::int_field(j, "kind_Of_Skill_2", 0, 2, file, where, "must be a skill kind 0, 1 or 2");
  c.skill_2_Phase_Run_Or_Tele_Or_Nomar =
      ac::int_field(j, "skill_2_Phase_Run_Or_Tele_Or_Nomar", 0, 3, file, where, "must be an approach 0 to 3");
  c.skill_2_Range_Limit = ac::int_field(j, "skill_2_Range_Limit", 0, 200, file, where, "must be 0 to 200");
  c.skill_3_String_Name = skill_names(j, "skill_3_String_Name", file, where);
  c.kind_Of_Skill_3 = ac::int_field(j, "kind_Of_Skill_3", 0, 2, file, where, "must be a skill kind 0, 1 or 2");
  // A pooled skill (kind 1) shows the first objects at its start and cycles through the pool.
  for (int s : {2, 3}) {
    int kind = s == 2 ? c.kind_Of_Skill_2 : c.kind_Of_Skill_3;
    // Both skills follow the same rules, so one loop picks the kind, names and field names by
    // skill number.
    const auto& names = s == 2 ? c.skill_2_String_Name : c.skill_3_String_Name;
    const std::string key = "kind_Of_Skill_" + std::to_string(s);
    const std::string list = "skill_" + std::to_string(s) + "_String_Name";
    for (size_t i = 0; i < names.size(); ++i)
      check_skill_name(names[i], file, join(where, list + "[" + std::to_string(i) + "]"), class_of_skill_kind(kind));
    // The two pool counts are shared by skills 2 and 3, and these limits apply only if one of them
    // is pooled. With number_End_Mid_Boom 6, showing 4 at the start passes and 7 fails. A kind 0
    // skill may have an empty name list.
    if (kind == 1) {
      if (names.empty()) fail(file, join(where, key), "is a pooled skill without object names");
      if (c.number_End_Mid_Boom < 1) fail(file, join(where, "number_End_Mid_Boom"), "must be at least 1 for a pooled skill");
      if (c.number_Mid_Boom_Show_Begin_Skill > c.number_End_Mid_Boom)
        fail(file, join(where, "number_Mid_Boom_Show_Begin_Skill"), "is larger than the pool (number_End_Mid_Boom)");
    } else if (kind == 2 && names.empty()) {
      fail(file, join(where, key), "is a large projectile without an object name");
    }
  }
  for (int k = 1; k <= 3; ++k) {
    // The key is built from k: k = 2 reads "effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg". The
    // conditional expression below selects the matching member itself, so the assignment writes
    // straight into the record.
    const std::string key = "effect_Dmg_Enemy_" + std::to_string(k) + "_Radiu_Scale_Ani_Dmg";
    auto e = float_list<4>(j, key, file, where);
    check_enemy_effect(e, file, join(where, key));
    (k == 1 ? c.effect_Dmg_Enemy_1_Radiu_Scale_Ani_Dmg
            : k == 2 ? c.effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg : c.effect_Dmg_Enemy_3_Radiu_Scale_Ani_Dmg) = e;
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string key = "effect_To_Me_" + std::to_string(k) + "_Radiu_Scale_Ani";
    auto e = float_list<3>(j, key, file, where);
    check_me_effect(e, file, join(where, key));
    (k == 1 ? c.effect_To_Me_1_Radiu_Scale_Ani : c.effect_To_Me_2_Radiu_Scale_Ani) = e;
  }
  return c;
}

// The list sits at the top level of its file, hence the empty where. Zero is refused along with
// negative distances.
std::array<float, 4> parse_fighter(const json& j, const std::string& file) {
  auto d = float_list<4>(j, "distan_Atk_Move_RunSkill_Dash", file, "");
  for (float v : d)
    if (v <= 0) fail(file, "distan_Atk_Move_RunSkill_Dash", "needs four distances above 0");
  return d;
}

// Turns one hero file into a HeroContent. The order matters: the hero number and level range are
// checked first because later steps use them for sizes, indexes and art paths, and the forms are
// parsed before display_name, which may fall back to a form's name.
HeroContent parse_hero(const json& j, const std::string& file) {
  HeroContent h;
  h.hero = ac::field<int>(j, "hero", file);
  if (h.hero < 1 || h.hero > kHeroCount) fail(file, "hero", "must be a hero number 1 to " + std::to_string(kHeroCount));
  h.prefix = ac::field<std::string>(j, "prefix", file);
  // Names the colour list key read near the end; without it the hero's own prefix is used.
  h.color_list_name = ac::field_or<std::string>(j, "color_list", h.prefix, file);
  h.menu_stem = ac::field<std::string>(j, "menu_stem", file);
  // Searching backwards from position 0 can match only at the start, which makes this a "starts
  // with" test.
  if (h.menu_stem.rfind("Player_Menu/", 0) != 0) fail(file, "menu_stem", "must start with \"Player_Menu/\"");
  h.first_level = ac::field<int>(j, "first_level", file);
  if (h.first_level != 0 && h.first_level != 1) fail(file, "first_level", "must be 0 or 1");
  h.max_level = ac::field<int>(j, "max_level", file);
  if (h.max_level < 1 || h.max_level > 10) fail(file, "max_level", "must be 1 to 10");

  const json defaults = ac::field_or<json>(j, "defaults", json::object(), file);
  if (!defaults.is_object()) fail(file, "defaults", "must be an object");
  const json forms = ac::field<json>(j, "forms", file);
  if (!forms.is_array()) fail(file, "forms", "must be a list");
  // Cannot be zero or negative, since first_level is at most 1 and max_level at least 1. For
  // max_level 5 it gives 6 forms with a locked look (0 to 5) and 5 without one (1 to 5).
  const size_t expected = size_t(h.max_level - h.first_level + 1);
  if (forms.size() != expected)
    fail(file, "forms",
         "must list " + std::to_string(expected) + " forms (levels " + std::to_string(h.first_level) + " to " +
             std::to_string(h.max_level) + "), got " + std::to_string(forms.size()));
  // Sized so that the level itself is the index. When first_level is 1, entry 0 stays blank until
  // it is filled after the loop.
  h.forms.resize(size_t(h.max_level + 1));
  // Below the smallest permitted cap of 0, so the first form always passes the comparison.
  int previous_cap = -1;
  for (size_t i = 0; i < forms.size(); ++i) {
    const std::string where = "forms[" + std::to_string(i) + "]";
    if (!forms[i].is_object()) fail(file, where, "must be an object");
    // Read from the form itself, not from the merged object, so a level in defaults cannot stand
    // in for a missing one.
    const int level = ac::field<int>(forms[i], "level", file, where);
    if (level != h.first_level + int(i))
      fail(file, where + ".level", "must be " + std::to_string(h.first_level + int(i)) + " (forms go up one level at a time)");
    json merged = defaults;
    // The form's values win over the defaults. The merge is shallow: a list given in a form,
    // hidden_parts included, replaces the default list as a whole.
    merged.update(forms[i]);
    merged.erase("level");
    // Body-part pictures default to the form's own art; "hidden_parts" leaves slots empty.
    if (!merged.contains("sprite_Ren")) {
      // hidden_parts is looked at only when no sprite_Ren is given; an explicit picture list takes
      // its place entirely. Unknown part names are refused, since a misspelt one would otherwise
      // hide nothing without notice.
      auto hidden = ac::field_or<std::vector<std::string>>(merged, "hidden_parts", {}, file, where);
      for (auto& part : hidden)
        if (std::find(body_parts().begin(), body_parts().end(), part) == body_parts().end())
          fail(file, where + ".hidden_parts", "names unknown body part " + ac::quoted_text(part));
      std::vector<std::string> pictures;
      for (auto& part : body_parts()) {
        // A hidden part still gets its empty entry, which keeps later pictures in their slots and
        // the count right. For hero 4 at level 2, a visible head becomes "hero/4/2/head".
        bool hide = std::find(hidden.begin(), hidden.end(), part) != hidden.end();
        pictures.push_back(hide ? "" : hero_look_name(h.hero - 1, level) + "/" + part);
      }
      merged["sprite_Ren"] = pictures;
    }
    merged.erase("hidden_parts");
    if (!merged.contains("char_Icon"))
      merged["char_Icon"] = "portrait/" + hero_look_name(h.hero - 1, level);
    Player_Load_Character c = parse_character_record(merged, file, where);
    // Caps may stay level or rise from one form to the next: 20, 20, 30 passes, while 20, 30, 25
    // fails at the third form.
    if (c.char_Upgrades_MaxLevel_Per_Shaiya_Value < previous_cap)
      fail(file, where + ".char_Upgrades_MaxLevel_Per_Shaiya_Value", "is lower than the cap of the level before");
    previous_cap = c.char_Upgrades_MaxLevel_Per_Shaiya_Value;
    h.forms[size_t(level)] = std::move(c);
  }
  // A hero without a locked look fights in form 1 at list index 0 as well.
  if (h.first_level == 1) h.forms[0] = h.forms[1];
  // Falls back to the name of the hero's first real form, which parse_character_record has already
  // required to be non-empty; the check below therefore concerns a name given in the file.
  h.display_name = ac::field_or<std::string>(j, "display_name", h.forms[size_t(h.first_level)].name_Shaiyan_Level, file);
  if (h.display_name.empty()) fail(file, "display_name", "must not be empty");

  const std::string list_key = h.prefix + "_Load_Character";
  h.load_character = ac::field<std::vector<std::string>>(j, list_key, file);
  // One entry more than max_level, because index 0 is listed even for heroes that have no level 0
  // form.
  if (h.load_character.size() != size_t(h.max_level + 1))
    fail(file, list_key, "must list " + std::to_string(h.max_level + 1) + " templates (levels 0 to " +
                             std::to_string(h.max_level) + "), got " + std::to_string(h.load_character.size()));
  for (size_t lv = 0; lv < h.load_character.size(); ++lv) {
    // Each entry must equal a name that register_templates will create. For prefix P with
    // first_level 1 and max_level 3 the list has to be P_1, P_1, P_2, P_3, each after "Player/",
    // since no P_0 is registered. With first_level 0 the first entry is P_0.
    const int made = lv == 0 ? h.first_level : int(lv);
    const std::string want = "Player/" + h.prefix + "_" + std::to_string(made);
    if (h.load_character[lv] != want)
      fail(file, list_key + "[" + std::to_string(lv) + "]",
           "names missing template " + ac::quoted_text(h.load_character[lv]) + " (this hero's level " + std::to_string(lv) +
               " template is " + ac::quoted_text(want) + ")");
  }
  const std::string color_key = h.color_list_name + "_Shaiyan_Level_Color";
  h.shaiyan_level_color = ac::field<std::vector<int>>(j, color_key, file);
  // Colours are indexed by level like the template list, so entry 0 is required here as well.
  if (h.shaiyan_level_color.size() != size_t(h.max_level + 1))
    fail(file, color_key, "must list " + std::to_string(h.max_level + 1) + " colours, got " +
                              std::to_string(h.shaiyan_level_color.size()));
  for (size_t i = 0; i < h.shaiyan_level_color.size(); ++i)
    if (h.shaiyan_level_color[i] < 0 || h.shaiyan_level_color[i] > 8)
      fail(file, color_key + "[" + std::to_string(i) + "]", "must be a colour number 0 to 8");
  return h;
}

// May be called repeatedly. Loading comes first because the templates are built from the
// registry's heroes, and the once flag keeps them from being added a second time even if a lookup
// had already triggered the load.
void register_hero_templates() {
  static std::once_flag registered;
  load_all();
  std::call_once(registered, [] {
    for (auto& h : registry().heroes) register_templates(h);
    register_effect_templates();
  });
}

// Other hero lookups go through here, so each of them can trigger the first load. The reference
// points into the static registry, whose hero list is not replaced after a successful load, so it
// may be kept.
const HeroContent& hero_content(int hero_index) {
  load_all();
  return registry().heroes[size_t(safe_hero_index(hero_index, "hero content"))];
}

// Gives the highest level and therefore does not count a locked level 0 form; the list from
// hero_form_list is one entry longer.
int hero_form_count(int hero_index) { return hero_content(hero_index).max_level; }
int hero_max_level(int hero_index) { return hero_content(hero_index).max_level; }
const std::vector<std::string>& hero_form_list(int hero_index) { return hero_content(hero_index).load_character; }
const std::vector<int>& hero_color_list(int hero_index) { return hero_content(hero_index).shaiyan_level_color; }

// Level 0 returns the locked form if the hero has one, otherwise the copy of form 1.
const Player_Load_Character& hero_record(int hero_index, int awakening_level) {
  const auto& h = hero_content(hero_index);
  return h.forms[size_t(clamp_level(h, awakening_level, "hero record"))];
}

std::string hero_form_path(int hero_index, int awakening_level) {
  const auto& h = hero_content(hero_index);
  return h.load_character[size_t(clamp_level(h, awakening_level, "hero form"))];
}

// Takes the index from 0 and writes the number from 1: index 2 at level 1 gives "hero/3/1". It
// neither loads nor clamps, so parse_hero can use it while the registry is still being filled.
std::string hero_look_name(int hero_index, int awakening_level) {
  return "hero/" + std::to_string(hero_index + 1) + "/" + std::to_string(awakening_level);
}

std::string hero_menu_path(int hero_index, int awakening_level) {
  const auto& h = hero_content(hero_index);
  // After clamping, the level is raised to first_level, because menu templates exist only from
  // there on. For a hero starting at 1, level 0 yields the stem followed by "1".
  int lv = std::max(clamp_level(h, awakening_level, "hero menu model"), h.first_level);
  return h.menu_stem + std::to_string(lv);
}

// Loading first ensures the values come from fighter.json and not from the defaults in Registry.
const std::array<float, 4>& fighter_distances() {
  load_all();
  return registry().distances;
}

}  // namespace fight
