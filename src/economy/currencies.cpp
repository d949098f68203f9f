/*
 * Adds rewards to the save and works out how the reward popup shows them. Both grant paths pass
 * each amount through granted() and then add_capped(), set the keys and end with one Save().
 * Earn_All_Gold_Gem starts from the caller's Wallet for currencies but from the store for
 * fragments, while grant_gold_gems uses the store alone. The slot functions only compute and save
 * nothing.
 */
#include "economy/currencies.h"

#include <limits>
#include <string>

#include "modes/reward_track.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/store.h"

namespace economy {

namespace {
int32_t granted(int32_t amount, const std::string& what) {
  if (amount >= 0) return amount;
  ac::log().warn("reward grant: refused a negative amount of {} ({}); a grant never lowers a total", what, amount);
  return 0;
}
}  // namespace

Wallet saved_wallet() {
  using namespace save_keys;
  const ac::Store& st = ac::store();
  return {st.GetInt(TOTAL_VANG), st.GetInt(TOTAL_NGOC), st.GetInt(TOTAL_BIRONG), st.GetInt(TOTAL_TRIEUHOI)};
}

int32_t add_capped(int32_t total, int32_t amount) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  // Subtracting from the top keeps the test itself from overflowing: for total 2147483600 and
  // amount 100 the limit is 2147483547, so the top is returned.
  return amount > 0 && total > kMost - amount ? kMost : total + amount;
}

int32_t saved_fragments(int hero_index) {
  return ac::store().GetInt(save_keys::nv_key(hero_index + 1, save_keys::TOTAL_MANH_HERO));
}

void Earn_All_Gold_Gem(Wallet& wallet, const Grant& g) {
  using namespace save_keys;
  ac::Store& st = ac::store();
  for (int i = 0; i < kHeroCount; ++i) {
    const int32_t add = granted(g.fragments[size_t(i)], "fragments of hero " + std::to_string(i + 1));
    st.SetInt(nv_key(i + 1, TOTAL_MANH_HERO), add_capped(saved_fragments(i), add));
  }
  wallet.gold = add_capped(wallet.gold, granted(g.gold, "gold"));
  wallet.gems = add_capped(wallet.gems, granted(g.gems, "gems"));
  wallet.balls = add_capped(wallet.balls, granted(g.balls, "balls"));
  wallet.summons = add_capped(wallet.summons, granted(g.summons, "summon tickets"));
  // These writes replace the saved totals, so a wallet loaded before another currency write would
  // undo that write.
  st.SetInt(TOTAL_VANG, wallet.gold);
  st.SetInt(TOTAL_NGOC, wallet.gems);
  st.SetInt(TOTAL_BIRONG, wallet.balls);
  st.SetInt(TOTAL_TRIEUHOI, wallet.summons);
  st.Save();
}

std::vector<GrantSlot> grant_slots(const Grant& g) {
  // Position here becomes the icon number, so the order must match the sprites; skipped zeros do
  // not shift it.
  std::vector<int32_t> amounts = {g.gold, g.gems, g.balls, g.summons};
  amounts.insert(amounts.end(), g.fragments.begin(), g.fragments.end());
  std::vector<GrantSlot> out;
  for (size_t i = 0; i < amounts.size(); ++i)
    if (amounts[i] > 0) out.push_back({static_cast<int>(i), ac::short_amount(amounts[i], "+").value_or("")});
  return out;
}

SlotPlace grant_slot_place(int j, int s) {
  constexpr int kRow = 7;
  if (s < 1 || s > 2 * kRow) s = 2 * kRow;
  if (s <= kRow) return {modes::popup_slot_x(j, s), 0};
  if (j < kRow) return {modes::popup_slot_x(j, kRow), 50};
  // With s = 10, slot j = 8 is placed as slot 1 of a row of 3.
  return {modes::popup_slot_x(j - kRow, s - kRow), -50};
}

void grant_gold_gems(int32_t gold, int32_t gems) {
  using namespace save_keys;
  ac::Store& st = ac::store();
  st.SetInt(TOTAL_VANG, add_capped(st.GetInt(TOTAL_VANG), granted(gold, "gold")));
  st.SetInt(TOTAL_NGOC, add_capped(st.GetInt(TOTAL_NGOC), granted(gems, "gems")));
  st.Save();
}

}  // namespace economy
