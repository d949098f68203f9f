/*
 * Works out the wish panel's state from the saved level and the wallet and carries out a purchase,
 * which asks the same wish_state(), so the price charged is the price shown.
 */
#include "menu/wish.h"

#include <algorithm>

#include "fight/player_stats.h"
#include "menu/menu_tables.h"
#include "platform/store.h"

namespace menu {

WishState wish_state(const economy::Wallet& w) {
  const WishTable& t = wish_table();
  WishState s;
  s.level = std::max(0, ac::store().GetInt(save_keys::Total_Wish_Level));
  const fight::WishBonuses b = fight::wish_bonuses(s.level, fight::WishReader::HeroScreen);
  s.main_level = b.main_level;
  s.balls = b.ball_levels;
  s.bonuses = b.ability;
  // Level 16 is two full rounds of seven plus two, so ball 2 is next.
  s.next_ball = s.level % 7;
  if (s.level < t.max_level) {
    s.price = t.price_base + s.main_level * t.price_per_main_level;
    s.enabled = w.balls >= *s.price;
  }
  return s;
}

bool Upgrades_Wish_Level(economy::Wallet& w) {
  const WishState s = wish_state(w);
  if (!s.enabled) return false;
  ac::Store& st = ac::store();
  w.balls -= *s.price;
  st.SetInt(save_keys::TOTAL_BIRONG, w.balls);
  st.SetInt(save_keys::Total_Wish_Level, s.level + 1);
  st.Save();
  return true;
}

}  // namespace menu
