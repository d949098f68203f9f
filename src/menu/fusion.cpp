/*
 * Judges a fusion against the fusion table and the save, and carries it out. fusion_state()
 * gathers what a choice needs and what is held; Active_Fusion() asks it again and spends only when
 * it answers possible, so the button and the purchase follow one rule. The caller's wallet must
 * hold the current balls, because its total is what gets written to the store.
 */
#include "menu/fusion.h"

#include <algorithm>

#include "fight/player_stats.h"
#include "menu/hero_screen.h"
#include "menu/menu_tables.h"
#include "platform/log.h"
#include "platform/store.h"

namespace menu {

using namespace save_keys;

bool is_fusion_hero(int hero_index) {
  const auto& f = fusion_table().fusions;
  return std::any_of(f.begin(), f.end(), [&](const Fusion& x) { return x.fused == hero_index; });
}

int fusion_count() { return static_cast<int>(fusion_table().fusions.size()); }

FusionState fusion_state(int c, const economy::Wallet& w) {
  const FusionTable& t = fusion_table();
  if (c < 0 || c >= fusion_count()) {
    const int safe = std::clamp(c, 0, fusion_count() - 1);
    ac::log().warn("fusion: choice {} is out of range 0..{}; using {}", c, fusion_count() - 1, safe);
    c = safe;
  }
  const Fusion& f = t.fusions[size_t(c)];
  const ac::Store& st = ac::store();
  FusionState s;
  s.choice = c;
  s.fused = f.fused;
  s.from = f.from;
  // Store keys count heroes from 1 and the table from 0: hero 4 is saved under 5.
  s.fused_already = st.GetInt(nv_key(f.fused + 1, SHAIYAN_LEVEL)) >= 1;
  s.balls_need = t.balls;
  s.held = {economy::saved_fragments(f.from[0]), economy::saved_fragments(f.fused), economy::saved_fragments(f.from[1])};
  s.need = t.fragments;
  s.levels = {st.GetInt(nv_key(f.from[0] + 1, CHARACTER_LEVEL)), st.GetInt(nv_key(f.from[1] + 1, CHARACTER_LEVEL))};
  s.level_need = t.level;
  s.possible = !s.fused_already && w.balls >= s.balls_need && s.levels[0] >= t.level && s.levels[1] >= t.level;
  for (size_t i = 0; i < 3; ++i) s.possible = s.possible && s.held[i] >= s.need[i];
  return s;
}

bool Active_Fusion(int choice, economy::Wallet& w) {
  const FusionState s = fusion_state(choice, w);
  if (!s.possible) return false;
  ac::Store& st = ac::store();
  w.balls -= s.balls_need;
  const std::array<int, 3> heroes = {s.from[0], s.fused, s.from[1]};
  // Same order as held and need. With 30 held and 20 needed, 10 is written; possible has ruled out
  // a negative.
  for (size_t i = 0; i < 3; ++i) st.SetInt(nv_key(heroes[i] + 1, TOTAL_MANH_HERO), s.held[i] - s.need[i]);
  st.SetInt(nv_key(s.fused + 1, SHAIYAN_LEVEL), 1);
  st.SetInt(TOTAL_BIRONG, w.balls);
  count_hero_unlocked();
  st.Save();
  return true;
}

}  // namespace menu
