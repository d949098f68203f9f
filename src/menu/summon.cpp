/*
 * Holds the rules of a summon without any drawing of widgets. summon() first asks summon_price
 * what can be paid, then draws, sums the fragments per hero, takes the price from the wallet and
 * saves everything together. The wallet passed in is changed in place, so the caller's totals are
 * current on return.
 */
#include "menu/summon.h"

#include <array>

#include "menu/menu_tables.h"
#include "platform/random.h"
#include "platform/store.h"

namespace menu {

namespace {
// A whole number from 1 to 100.
int roll(ac::Random& r) { return r.range(1, 101); }

// Adds the gains to the saved fragments and writes them with the two totals a summon spends.
void Save_ManhHero(const economy::Wallet& w, const std::array<int32_t, save_keys::kHeroCount>& gains) {
  using namespace save_keys;
  // Fragments and remaining currency go out under one Save, so the gain and its cost are written
  // together.
  ac::Store& st = ac::store();
  for (int i = 0; i < kHeroCount; ++i)
    st.SetInt(nv_key(i + 1, TOTAL_MANH_HERO), economy::add_capped(economy::saved_fragments(i), gains[size_t(i)]));
  st.SetInt(TOTAL_NGOC, w.gems);
  st.SetInt(TOTAL_TRIEUHOI, w.summons);
  st.Save();
}
}  // namespace

const char* pay_name(SummonPay p) { return p == SummonPay::Tickets ? "tickets" : "gems"; }

SummonPrice summon_price(SummonKind kind, const economy::Wallet& w) {
  const SummonTable& t = summon_table();
  const SummonPriceRow& row = kind == SummonKind::One ? t.one : t.ten;
  // Tickets come first and currencies never mix: with 3 tickets against a price of 10, gems must
  // cover the whole gem price.
  if (w.summons >= row.tickets) return {true, SummonPay::Tickets, row.tickets};
  if (w.gems >= row.gems) return {true, SummonPay::Gems, row.gems};
  return {false, SummonPay::Tickets, row.tickets};
}

// Takes four numbers from the stream in a fixed order, so reordering them changes the results for
// a given seed. With bands ending at 60, 90 and 100, a roll of 75 passes the first and picks the
// second.
SummonDraw draw_summon(ac::Random& r) {
  const SummonTable& t = summon_table();
  SummonDraw d;
  const int first = roll(r);
  for (const SummonHeroGroup& g : t.groups)
    if (first <= g.up_to) {
      d.hero = g.heroes[size_t(r.range(0, static_cast<int>(g.heroes.size())))];
      break;
    }
  const int second = roll(r);
  for (const SummonFragmentBand& b : t.fragments)
    if (second <= b.up_to) {
      d.fragments = r.range(b.least, b.most + 1);
      break;
    }
  return d;
}

std::vector<SummonDraw> summon(SummonKind kind, economy::Wallet& w, ac::Random& r) {
  const SummonPrice price = summon_price(kind, w);
  if (!price.enabled) return {};
  const int draws = kind == SummonKind::One ? 1 : summon_table().ten_draws;
  std::vector<SummonDraw> out;
  std::array<int32_t, save_keys::kHeroCount> gains{};
  for (int i = 0; i < draws; ++i) {
    out.push_back(draw_summon(r));
    // Repeated heroes add up: draws of 5 and 8 fragments for one hero are saved as 13.
    gains[size_t(out.back().hero)] += out.back().fragments;
  }
  (price.pay == SummonPay::Tickets ? w.summons : w.gems) -= price.price;
  Save_ManhHero(w, gains);
  return out;
}

}  // namespace menu
