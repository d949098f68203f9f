#include "economy/currencies.h"

#include <limits>
#include <string>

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
  st.SetInt(TOTAL_VANG, wallet.gold);
  st.SetInt(TOTAL_NGOC, wallet.gems);
  st.SetInt(TOTAL_BIRONG, wallet.balls);
  st.SetInt(TOTAL_TRIEUHOI, wallet.summons);
  st.Save();
}

}  // namespace economy
