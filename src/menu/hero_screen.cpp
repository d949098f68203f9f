/*
 * Gathers the figures the hero screen shows for one hero and carries out the choices and purchases
 * made there. hero_screen_numbers combines the save, the hero content and the wallet into one
 * snapshot. Both purchases take a fresh snapshot, act on its enabled flags and compute the new
 * values from it, so the button and the rule agree. Hero indexes count from 0, while the per-hero
 * save keys count from 1, hence the + 1 before nv_key.
 */
#include "menu/hero_screen.h"

#include <algorithm>

#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "menu/fusion.h"
#include "menu/menu_tables.h"
#include "platform/locale.h"
#include "platform/store.h"

namespace menu {

namespace {
using namespace save_keys;

}  // namespace

int known_awakening_level(int hero_index, int saved) {
  return std::clamp(saved, 0, fight::hero_max_level(hero_index));
}

const Player_Load_Character& hero_screen_record(int hero_index, int level) {
  return fight::hero_record(hero_index, std::max(level, fight::hero_content(hero_index).first_level));
}

std::string tenths_percent(int v) {
  const int64_t t = v;  // no overflow for the lowest int
  // Division cuts towards zero, so -5 gives whole 0 and loses its sign; the next line puts the
  // minus back for "-0.5%". -52 keeps its own sign and gives "-5.2%".
  const int64_t whole = t / 10, tenth = t % 10 < 0 ? -(t % 10) : t % 10;
  std::string out = (t < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
  if (tenth != 0) out += ac::number_format().decimal_separator + std::to_string(tenth);
  return out + "%";
}

const char* awaken_text(AwakenButton b) {
  switch (b) {
    case AwakenButton::Awaken: return "Awaken";
    case AwakenButton::Unlock: return "Unlock";
    case AwakenButton::Fusion: return "Fusion";
    case AwakenButton::Max: return "Max";
  }
  return "Awaken";
}

UpgradeCost upgrade_cost(int u) {
  const UpgradeTable& t = upgrade_table();
  const float U = static_cast<float>(std::max(u, 0));
  // The gold is cut to a whole number after the float sum. Fragments rise in steps by integer
  // division: with 5 levels per fragment, levels 0 to 4 cost the base and level 5 costs one more.
  return {static_cast<int32_t>((U * t.gold_per_level + t.gold_base) * t.gold_factor),
          t.fragments_base + std::max(u, 0) / t.levels_per_fragment};
}

int32_t points_after_upgrade(int u, int32_t points) {
  const UpgradeTable& t = upgrade_table();
  // The old points join the sum before the cut, so a gain of 2.5 on 10 points gives 12.
  return static_cast<int32_t>((static_cast<float>(u) + t.points_offset) * t.points_factor + static_cast<float>(points));
}

HeroScreenNumbers hero_screen_numbers(int hero_index, const economy::Wallet& w) {
  // Everything below, and the purchases through n.hero, use this checked index instead of the
  // caller's.
  hero_index = fight::safe_hero_index(hero_index, "hero screen");
  const fight::HeroProgress p = fight::saved_progress(hero_index);
  const fight::StatSheet s = fight::stat_sheet(hero_index, p, fight::WishReader::HeroScreen);
  HeroScreenNumbers n;
  n.hero = hero_index;
  n.shaiyan_level = known_awakening_level(hero_index, p.shaiyan_level);
  n.character_level = p.character_level;
  n.upgrades_level = p.upgrades_level;
  n.fragments = economy::saved_fragments(hero_index);
  n.base = s.base;
  n.bonus = s.bonus;
  n.combat_power = s.raw_combat_power;
  n.milestones_lit = fight::milestones_reached(p.upgrades_level);

  // For a locked hero this is the first form's record, so the price shown is that of unlocking it.
  const Player_Load_Character& r = hero_screen_record(hero_index, n.shaiyan_level);
  n.upgrade = upgrade_cost(p.upgrades_level);
  n.upgrade_cap = r.char_Upgrades_MaxLevel_Per_Shaiya_Value;
  const bool unlocked = n.shaiyan_level > 0;
  // A locked hero shows its lock panel instead of the upgrade panel.
  n.upgrade_enabled = unlocked && w.gold >= n.upgrade.gold && n.fragments >= n.upgrade.fragments &&
                      p.upgrades_level < n.upgrade_cap;

  n.awaken_gems = r.awaken_Level_Need_Gem;
  n.awaken_balls = r.awaken_Level_Need_Ball;
  n.awaken_fragments = r.awaken_Level_Need_MangHero;
  const bool affordable = w.gems >= n.awaken_gems && w.balls >= n.awaken_balls && n.fragments >= n.awaken_fragments;
  // The top level is tested first, so a full wallet cannot enable the button there. A locked
  // fusion hero is enabled whatever the wallet holds, because the press spends nothing.
  if (n.shaiyan_level >= fight::hero_max_level(hero_index)) {
    n.awaken = AwakenButton::Max;
    n.awaken_enabled = false;
  } else if (!unlocked && is_fusion_hero(hero_index)) {
    n.awaken = AwakenButton::Fusion;
    n.awaken_enabled = true;
  } else {
    n.awaken = unlocked ? AwakenButton::Awaken : AwakenButton::Unlock;
    n.awaken_enabled = affordable;
  }
  return n;
}

bool choose_fight_hero(int hero_index) {
  hero_index = fight::safe_hero_index(hero_index, "fight hero");
  ac::Store& st = ac::store();
  if (st.GetInt(nv_key(hero_index + 1, SHAIYAN_LEVEL)) <= 0) return false;
  st.SetInt(SOLO_PLAYER_CHOOSE, hero_index);
  st.Save();
  return true;
}

bool Upgrades_Status_level(int hero_index, economy::Wallet& w) {
  const HeroScreenNumbers n = hero_screen_numbers(hero_index, w);
  if (!n.upgrade_enabled) return false;
  const int h = n.hero + 1;
  ac::Store& st = ac::store();
  const int32_t points = st.GetInt(nv_key(h, TOTAL_STATS_LEVEL));
  w.gold -= n.upgrade.gold;
  st.SetInt(TOTAL_VANG, w.gold);
  st.SetInt(nv_key(h, UPGRADES_LEVEL), n.upgrades_level + 1);
  // Uses the level before the purchase, the same one the price came from: going from 3 to 4 adds
  // the points for 3.
  st.SetInt(nv_key(h, TOTAL_STATS_LEVEL), points_after_upgrade(n.upgrades_level, points));
  st.SetInt(nv_key(h, TOTAL_MANH_HERO), n.fragments - n.upgrade.fragments);
  st.Save();
  return true;
}

void count_hero_unlocked() {
  ac::Store& st = ac::store();
  st.SetInt(FeatQuest_6_char_Unlock_Value, economy::add_capped(st.GetInt(FeatQuest_6_char_Unlock_Value), 1));
}

AwakenResult Awaken_player(int hero_index, economy::Wallet& w) {
  const HeroScreenNumbers n = hero_screen_numbers(hero_index, w);
  // Must come before the enabled test: the fusion button is enabled, so without this return the
  // hero would be unlocked here.
  if (n.awaken == AwakenButton::Fusion) return AwakenResult::OpensFusion;
  if (!n.awaken_enabled) return AwakenResult::Refused;
  const int h = n.hero + 1;
  ac::Store& st = ac::store();
  w.gems -= n.awaken_gems;
  w.balls -= n.awaken_balls;
  st.SetInt(TOTAL_NGOC, w.gems);
  st.SetInt(TOTAL_BIRONG, w.balls);
  // The snapshot's level is already clamped, so a saved -2 counts as 0 and becomes 1.
  st.SetInt(nv_key(h, SHAIYAN_LEVEL), n.shaiyan_level + 1);
  st.SetInt(nv_key(h, TOTAL_MANH_HERO), n.fragments - n.awaken_fragments);
  const bool unlocked_now = n.shaiyan_level <= 0;
  if (unlocked_now) count_hero_unlocked();
  st.Save();
  return unlocked_now ? AwakenResult::Unlocked : AwakenResult::Awakened;
}

}  // namespace menu
