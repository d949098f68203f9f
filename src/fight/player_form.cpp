/*
 * Builds the set of values a fighter wears from a hero index and awakening level, and reads that
 * hero's saved progress from the store. load_player_form limits both numbers, fetches the record
 * and passes it to form_from_record, which a caller already holding a record can use directly.
 */
#include "fight/player_form.h"

#include <algorithm>

#include "core/save_keys.h"
#include "fight/player_load_character.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/store.h"

namespace fight {

namespace {
int clamped_level(int hero_index, int level) {
  // Level 0 has an entry in the record list but is raised to 1 here, so this path does not load
  // the locked look.
  if (level < 1) {
    ac::log().warn("player form: awakening level {} is out of range; using 1", level);
    return 1;
  }
  const int max = hero_max_level(hero_index);
  if (level > max) {
    ac::log().warn("player form: hero {} has no awakening level {}; using {}", hero_index + 1, level, max);
    return max;
  }
  return level;
}
}  // namespace

PlayerForm form_from_record(int hero_index, int level, const Player_Load_Character& r) {
  hero_index = safe_hero_index(hero_index, "player form");
  PlayerForm f;
  f.look = hero_look_name(hero_index, level);
  // An empty icon name falls back to the look's portrait: index 0 at level 2 gives
  // "portrait/hero/1/2".
  f.icon = r.char_Icon.empty() ? "portrait/" + f.look : r.char_Icon;
  f.template_path = hero_form_path(hero_index, level);
  f.name = r.name_Shaiyan_Level;
  f.animations = r.ani_Character;
  f.numbers = {r.shaiyan_Lv_x_Attack, r.shaiyan_Lv_x_Hp, r.shaiyan_Lv_Cong_Mp, r.shaiyan_Lv_PhanTram_Speed};
  f.aura_kind = r.shaiyan_Effect;
  f.skill_2_hits = r.skill_2_SoLan_GayDame;
  f.skill_3_hits = r.skill_3_SoLan_GayDame;
  f.effect_dmg_enemy = {r.effect_Dmg_Enemy_1_Radiu_Scale_Ani_Dmg, r.effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg,
                        r.effect_Dmg_Enemy_3_Radiu_Scale_Ani_Dmg};
  f.effect_to_me = {r.effect_To_Me_1_Radiu_Scale_Ani, r.effect_To_Me_2_Radiu_Scale_Ani};
  const auto& colours = hero_color_list(hero_index);
  // The level arrives unchecked when a caller brings its own record, so a level outside the list
  // leaves the colour at 0.
  if (level >= 0 && level < static_cast<int>(colours.size())) f.colour = colours[size_t(level)];
  f.record = r;
  return f;
}

PlayerForm load_player_form(int hero_index, int level) {
  hero_index = safe_hero_index(hero_index, "player form");
  level = clamped_level(hero_index, level);
  return form_from_record(hero_index, level, hero_record(hero_index, level));
}

HeroProgress saved_progress(int hero_index) {
  hero_index = safe_hero_index(hero_index, "saved progress");
  using namespace save_keys;
  // Store keys count heroes from 1, so index 0 reads hero 1.
  const int n = hero_index + 1;
  auto& st = ac::store();
  HeroProgress p;
  p.shaiyan_level = st.GetInt(nv_key(n, SHAIYAN_LEVEL));
  p.character_level = st.GetInt(nv_key(n, CHARACTER_LEVEL));
  p.upgrades_level = st.GetInt(nv_key(n, UPGRADES_LEVEL));
  p.total_stats_level = st.GetInt(nv_key(n, TOTAL_STATS_LEVEL));
  p.exp = st.GetInt(nv_key(n, EXP));
  p.wish_level = st.GetInt(Total_Wish_Level);
  return p;
}

}  // namespace fight
