/*
 * Draws, prices, sells and redraws the market's slots. A slot is saved only as a kind, a price
 * roll and a bought flag; market_slot() works out its amount, price, label and icon from the
 * tuning table at each read, so a changed table also changes goods already drawn. open_market()
 * fills slots that are missing or out of range, while saved_market() only reads.
 * take_market_slot() and redraw_market() charge the wallet and the stored gem total together. Of
 * these, only redraw_market() saves; the other writers leave that to their caller.
 */
#include "economy/market.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store.h"

namespace economy {

using namespace save_keys;

namespace {

constexpr const char* kMarketFile = "tuning/market.json";
constexpr int32_t kMostAmount = 100000000;
constexpr int kMarketKinds = 16;  // the market's icons: gold, balls, tickets, 13 heroes' fragments

GoodKind good_of(const ac::ContentNode& n) {
  const std::string s = n.text();
  if (s == "gold") return GoodKind::Gold;
  if (s == "balls") return GoodKind::Balls;
  if (s == "summons") return GoodKind::Summons;
  if (s == "fragments") return GoodKind::Fragments;
  n.fail("must be gold, balls, summons or fragments, not " + ac::quoted_text(s));
}

// Picks the first tier whose limit is at or above the roll. If the limits were 39, 69, 89, 97 and
// 99, a roll of 70 would pass the first two and give tier 2, counted from 0. The parser makes the
// last limit 99, so a valid roll is settled inside the loop.
int tier_of(const MarketTable& t, int roll) {
  for (int i = 0; i < kMarketTiers; ++i)
    if (roll <= t.tier_up_to[size_t(i)]) return i;
  return kMarketTiers - 1;
}

std::string icon_of(const MarketGood& g) {
  switch (g.good) {
    case GoodKind::Gold: return "icon/gold";
    case GoodKind::Balls: return "icon/ball";
    case GoodKind::Summons: return "icon/ticket";
    case GoodKind::Fragments: break;
  }
  // The index counts from 0 and the icons from 1: index 8 gives "icon/fragment/9".
  return "icon/fragment/" + std::to_string(g.hero_index + 1);
}

// Clears the bought flag as well, so a slot that is drawn again can be bought again. The price key
// receives the roll, not an amount of gems.
void write_slot(ac::Store& store, int k, int kind, int roll) {
  store.SetInt(market_bought_key(k), 0);
  store.SetInt(market_item_key(k), kind);
  store.SetInt(market_price_key(k), roll);
}

// Works out the next redraw's price and texts from the count already used. With a first price of
// 100 and a step of 50, two redraws give 2 * 50 + 100 = 200. The parser's limits keep this within
// int32_t: at most 100 * 1000000 + 100000000 = 200000000.
void redraw_line(MarketState& m) {
  const MarketTable& t = market_table();
  m.redraw_price = int32_t(m.redraws) * t.redraw_step + t.redraw_first;
  m.redraws_left = m.redraws < t.redraws_per_day;
  m.counter_text = fmt::format("{}/{}", m.redraws, t.redraws_per_day);
  m.redraw_text = m.redraws_left ? std::to_string(m.redraw_price) : "Max";
}

// Reads only the day key and the redraw count. The slots keep their defaults until the caller
// fills them.
MarketState day_of(const ac::Store& store) {
  MarketState m;
  m.drawn = store.GetInt(Check_Reset_Maket_Per_Day) > 0;
  // A damaged count below 0 counts as none bought; above the day's redraws, as all of them.
  m.redraws = std::clamp(store.GetInt(Number_Reset_Maket_Per_Day), 0, market_table().redraws_per_day);
  redraw_line(m);
  return m;
}

}  // namespace

MarketTable parse_market_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"tiers", "goods", "redraws"});
  MarketTable t;
  const std::vector<ac::ContentNode> tiers = root.at("tiers").items(kMarketTiers);
  for (size_t i = 0; i < tiers.size(); ++i) {
    tiers[i].only({"up_to", "label"});
    t.tier_up_to[i] = tiers[i].at("up_to").whole32(0, kMarketRolls - 1);
    // The limits must rise strictly: a tier with the same limit as the one before could never be
    // reached by a roll.
    if (i > 0 && t.tier_up_to[i] <= t.tier_up_to[i - 1])
      tiers[i].at("up_to").fail("must be above the tier before's (" + std::to_string(t.tier_up_to[i - 1]) + ")");
    const ac::ContentNode label = tiers[i].at("label");
    if (!label.json().is_string()) label.fail("must be text (\"\" for none)");
    t.labels[i] = label.json().get<std::string>();
  }
  if (t.tier_up_to.back() != kMarketRolls - 1) tiers.back().at("up_to").fail("must be 99: every roll has a tier");
  // A good's position in this list is the kind that the save stores, the first being 1, so
  // reordering the file changes what saved slots hold.
  for (const ac::ContentNode& g : root.at("goods").items(kMarketKinds)) {
    g.only({"good", "hero", "icon_scale", "tiers"});
    MarketGood good;
    good.good = good_of(g.at("good"));
    if (good.good == GoodKind::Fragments) {
      // The file counts heroes from 1 and the table from 0, so hero 13 is stored as 12.
      good.hero_index = int(g.at("hero").whole(1, kHeroCount)) - 1;
    } else if (g.has("hero")) {
      g.at("hero").fail("only fragments name a hero");
    }
    const std::vector<ac::ContentNode> scale = g.at("icon_scale").items(2);
    good.icon_scale = {scale[0].number(0.1, 2), scale[1].number(0.1, 2)};
    const std::vector<ac::ContentNode> rows = g.at("tiers").items(kMarketTiers);
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::vector<ac::ContentNode> pair = rows[i].items(2);
      good.tiers[i] = {pair[0].whole32(1, kMostAmount), pair[1].whole32(1, kMostAmount)};
    }
    t.goods.push_back(good);
  }
  const ac::ContentNode redraws = root.at("redraws");
  redraws.only({"per_day", "first", "step"});
  t.redraws_per_day = redraws.at("per_day").whole32(0, 100);
  t.redraw_first = redraws.at("first").whole32(1, kMostAmount);
  t.redraw_step = redraws.at("step").whole32(0, kMostAmount / 100);
  return t;
}

const MarketTable& market_table() {
  // Loaded at the first call and kept for the rest of the run. If parsing throws, the static stays
  // uninitialised and the next call tries again.
  static const MarketTable t = parse_market_table(ac::load_json(kMarketFile), kMarketFile);
  return t;
}

bool market_slot(int kind, int roll, bool bought, MarketSlot& out) {
  const MarketTable& t = market_table();
  // Kind and roll may come straight from the save, so both are checked before they index the
  // table; `out` is left untouched on failure.
  if (kind < 1 || kind > int(t.goods.size()) || roll < 0 || roll >= kMarketRolls) return false;
  const MarketGood& g = t.goods[size_t(kind - 1)];
  const int tier = tier_of(t, roll);
  out = {kind, roll, bought, g.tiers[size_t(tier)].amount, g.tiers[size_t(tier)].gems, t.labels[size_t(tier)],
         g.icon_scale, icon_of(g)};
  return true;
}

std::string market_good_name(int kind) {
  const MarketTable& t = market_table();
  if (kind < 1 || kind > int(t.goods.size())) return "nothing";
  const MarketGood& g = t.goods[size_t(kind - 1)];
  switch (g.good) {
    case GoodKind::Gold: return "gold";
    case GoodKind::Balls: return "balls";
    case GoodKind::Summons: return "summon tickets";
    case GoodKind::Fragments: break;
  }
  return "fragments of hero " + std::to_string(g.hero_index + 1);
}

// Fills the one field of the grant that matches the good. The slot's kind should have passed
// market_slot(); at() throws std::out_of_range for a kind outside the table.
Grant market_grant(const MarketSlot& slot) {
  Grant g;
  const MarketGood& good = market_table().goods.at(size_t(slot.kind - 1));
  switch (good.good) {
    case GoodKind::Gold: g.gold = slot.amount; break;
    case GoodKind::Balls: g.balls = slot.amount; break;
    case GoodKind::Summons: g.summons = slot.amount; break;
    case GoodKind::Fragments: g.fragments[size_t(good.hero_index)] = slot.amount; break;
  }
  return g;
}

// Stops at the first slot it cannot read, leaving that slot and the later ones at their defaults,
// so callers must check `drawn` before using the slots.
MarketState saved_market(const ac::Store& store) {
  MarketState m = day_of(store);
  for (int i = 0; i < kMarketSlots && m.drawn; ++i) {
    const int k = i + 1;
    if (!market_slot(store.GetInt(market_item_key(k)), store.GetInt(market_price_key(k)),
                     store.GetInt(market_bought_key(k)) > 0, m.slots[size_t(i)]))
      m.drawn = false;  // the opening will draw again what it cannot show
  }
  return m;
}

MarketState open_market(ac::Store& store, ac::Random& rng) {
  MarketState m = day_of(store);
  const int kinds = int(market_table().goods.size());
  for (int i = 0; i < kMarketSlots; ++i) {
    const int k = i + 1;
    MarketSlot& slot = m.slots[size_t(i)];
    // With the day key clear, `m.drawn` is false and the saved slot is not even looked at, so all
    // slots are replaced. With it set, only slots that fail the check go on to be drawn.
    if (m.drawn && market_slot(store.GetInt(market_item_key(k)), store.GetInt(market_price_key(k)),
                               store.GetInt(market_bought_key(k)) > 0, slot))
      continue;
    if (m.drawn)
      ac::log().warn("market: slot {} holds no good ({} {}, {} {}); it is drawn again", k, market_item_key(k),
                     store.GetInt(market_item_key(k)), market_price_key(k), store.GetInt(market_price_key(k)));
    // The upper bounds are exclusive: 16 goods give range(1, 17), kinds 1 to 16, and the rolls run
    // from 0 to 99. Slots are drawn independently, so one good can appear in several.
    const int kind = rng.range(1, kinds + 1);
    const int roll = rng.range(0, kMarketRolls);
    write_slot(store, k, kind, roll);
    market_slot(kind, roll, false, slot);
  }
  if (!m.drawn) store.SetInt(Check_Reset_Maket_Per_Day, 1);
  m.drawn = true;
  return m;
}

// Makes all its refusals before the first write, so a false result leaves the store and the wallet
// unchanged. On success the caller still has to pay out the good and save.
bool take_market_slot(ac::Store& store, int k, Wallet& wallet, MarketSlot& slot) {
  if (k < 1 || k > kMarketSlots) return false;
  const MarketState m = saved_market(store);
  if (!m.drawn) return false;
  slot = m.slots[size_t(k - 1)];
  if (slot.bought || wallet.gems < slot.price) return false;
  store.SetInt(market_bought_key(k), 1);
  wallet.gems -= slot.price;
  // The wallet is a working copy, so the stored total is written along with it to keep the two
  // equal.
  store.SetInt(TOTAL_NGOC, wallet.gems);
  return true;
}

bool redraw_market(ac::Store& store, Wallet& wallet, ac::Random& rng) {
  const MarketState m = day_of(store);
  if (!m.redraws_left || wallet.gems < m.redraw_price) return false;
  wallet.gems -= m.redraw_price;
  store.SetInt(TOTAL_NGOC, wallet.gems);
  store.SetInt(Number_Reset_Maket_Per_Day, m.redraws + 1);
  // Clearing the day key makes open_market() replace each slot, bought ones included, and set the
  // key again. The charge, the count and the new slots then go into the single save below.
  store.SetInt(Check_Reset_Maket_Per_Day, 0);
  open_market(store, rng);
  store.Save();
  return true;
}

}  // namespace economy
