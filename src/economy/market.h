#pragma once
// The market's rules: nine goods a day for gems, each slot one kind of good at one of five price
// tiers, drawn at the first opening after a daily reset or a redraw and kept in the save until
// the next. Each slot is bought once; the nine can be redrawn a few times a day for a rising
// price. The numbers are content/tuning/market.json.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/save_keys.h"
#include "economy/currencies.h"

namespace ac {
class Random;
class Store;
}  // namespace ac

namespace economy {

inline constexpr int kMarketSlots = save_keys::kMarketSlots;
inline constexpr int kMarketTiers = 5;
inline constexpr int kMarketRolls = 100;  // a slot's price roll, 0 to 99

enum class GoodKind { Gold, Balls, Summons, Fragments };

struct MarketTier {
  int32_t amount = 0;
  int32_t gems = 0;
};
struct MarketGood {
  GoodKind good = GoodKind::Gold;
  int hero_index = -1;  // whose fragments (0 to 12); -1 for a currency
  std::array<float, 2> icon_scale{1, 1};  // x, y
  std::array<MarketTier, kMarketTiers> tiers{};
};
struct MarketTable {
  std::array<int, kMarketTiers> tier_up_to{};  // the highest roll of each tier, the last 99
  std::array<std::string, kMarketTiers> labels{};  // "" for none
  std::vector<MarketGood> goods;  // kind k at [k - 1]; as many as the market's icons
  int redraws_per_day = 0;
  int32_t redraw_first = 0, redraw_step = 0;
};
// Reads and checks the table; throws ac::ContentError naming the file and the field.
MarketTable parse_market_table(const nlohmann::json& j, const std::string& file);
const MarketTable& market_table();

// One slot as the market shows it.
struct MarketSlot {
  int kind = 1;   // 1 to 16: the good, and icon kind - 1
  int roll = 0;   // 0 to 99: the tier
  bool bought = false;
  int32_t amount = 0;
  int32_t price = 0;   // gems
  std::string label;   // the sale label, "" when hidden
  std::array<float, 2> icon_scale{1, 1};
  std::string icon;    // "icon/gold", "icon/ball", "icon/ticket", "icon/fragment/<n>"
};
// The slot of a kind and roll; false when either is out of range (a damaged save).
bool market_slot(int kind, int roll, bool bought, MarketSlot& out);
// "gold", "balls", "summon tickets", "fragments of hero 9" (by number): for tools and logs.
std::string market_good_name(int kind);
// What buying the slot delivers.
Grant market_grant(const MarketSlot& slot);

struct MarketState {
  bool drawn = false;  // the day key: the nine slots below are today's
  std::array<MarketSlot, kMarketSlots> slots{};
  int redraws = 0;            // bought today
  int32_t redraw_price = 0;   // of the next one
  bool redraws_left = true;   // false: "5/5" and "Max"
  std::string counter_text;   // "2/5"
  std::string redraw_text;    // "300", or "Max"
};
// The market as the save holds it, without drawing: `drawn` false means the next opening draws.
MarketState saved_market(const ac::Store& store);
// The opening (`Set_Start_Maket_Per_Day`): the saved slots, or nine new ones drawn with `rng`
// and written when the day key is not set (then set). A slot whose saved kind or roll is out of
// range is drawn again, with a log line. Writes only; the caller's next save keeps them.
MarketState open_market(ac::Store& store, ac::Random& rng);
// `Buy_Maket(k)` for slot k (1 to 9): false (nothing changed) when the slot is already bought
// or the gems fall short. Otherwise the bought flag is written, the price taken from the
// wallet and the good paid through `pay`, which saves.
template <class Pay>
bool buy_market_slot(ac::Store& store, int k, Wallet& wallet, Pay&& pay);
// `Reset_Maket`: false when no redraw is left today or the gems fall short. Otherwise the
// price is taken, the count raised, the day key cleared and the market opened again (nine new
// slots), all saved at once.
bool redraw_market(ac::Store& store, Wallet& wallet, ac::Random& rng);

// The part of buy_market_slot() before the payment: the flag and the price. False when refused.
bool take_market_slot(ac::Store& store, int k, Wallet& wallet, MarketSlot& slot);

template <class Pay>
bool buy_market_slot(ac::Store& store, int k, Wallet& wallet, Pay&& pay) {
  MarketSlot slot;
  if (!take_market_slot(store, k, wallet, slot)) return false;
  pay(market_grant(slot));
  return true;
}

}  // namespace economy
