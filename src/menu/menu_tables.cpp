/*
 * Loads the four tuning tables behind upgrades, wishes, summons and fusions, and refuses numbers
 * the rules could not work with. Each parser fills a table from JSON in memory, while the accessor
 * beside it loads the real file on first use and keeps the result for the life of the process, so
 * callers share one read-only table and an edited file shows only after a restart. The fusion
 * table is also compared with the hero content, in a separate step.
 */
#include "menu/menu_tables.h"

#include <algorithm>

#include "core/save_keys.h"
#include "fight/player_load_character.h"
#include "platform/content.h"
#include "platform/content_node.h"

namespace menu {

namespace {

constexpr const char* kUpgradeFile = "tuning/upgrades.json";
constexpr const char* kWishFile = "tuning/wish.json";
constexpr const char* kSummonFile = "tuning/summon.json";
constexpr const char* kFusionFile = "tuning/fusion.json";

// A price or a requirement: the fight's totals are 32-bit, and nothing here may be free of
// meaning by being negative.
constexpr int32_t kMostPrice = 100000000;

// Hero numbers in the files (as the save keys count them), indexes in the rules.
int hero_index_of(const ac::ContentNode& n) { return static_cast<int>(n.whole(1, save_keys::kHeroCount)) - 1; }

// The upper ends of the rolls of a table of bands: rising, the last one 100.
template <class Row>
void check_rolls(const ac::ContentNode& list, const std::vector<Row>& rows) {
  // Each band must end above the one before, or no roll could reach it: with ends 60, 60, 100 the
  // second band would never be picked. Rows were parsed one for one, so index i fits both lists.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].up_to <= rows[i - 1].up_to)
      list.items()[i].at("up_to").fail("must be above the row before's (" + std::to_string(rows[i - 1].up_to) + ")");
  // With the last end at 100, every roll from 1 to 100 finds a band; draw_summon has no fallback.
  // The empty test comes first because back() needs a row.
  if (rows.empty() || rows.back().up_to != 100) list.fail("must end with a row up to 100");
}

// Both prices are at least 1, so a summon is never free whichever currency pays.
SummonPriceRow price_row(const ac::ContentNode& n) {
  n.only({"tickets", "gems"});
  return {n.at("tickets").whole32(1, kMostPrice), n.at("gems").whole32(1, kMostPrice)};
}

}  // namespace

UpgradeTable parse_upgrade_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"gold", "fragments", "points"});
  UpgradeTable t;
  const ac::ContentNode gold = root.at("gold");
  gold.only({"base", "per_level", "factor"});
  t.gold_base = gold.at("base").number(0, 1e6);
  t.gold_per_level = gold.at("per_level").number(0, 1e6);
  t.gold_factor = gold.at("factor").number(0, 100);
  const ac::ContentNode fragments = root.at("fragments");
  fragments.only({"base", "levels_per_more"});
  t.fragments_base = fragments.at("base").whole32(0, 10000);
  // At least 1 because the upgrade level is divided by it: with base 10 and 20 levels per extra
  // fragment, level 45 asks 10 + 45 / 20 = 12.
  t.levels_per_fragment = fragments.at("levels_per_more").whole32(1, 200);
  const ac::ContentNode points = root.at("points");
  points.only({"offset", "factor"});
  t.points_offset = points.at("offset").number(0, 10000);
  t.points_factor = points.at("factor").number(0, 100);
  // The dearest upgrade (upgrade level 199 of the cap of 200) must fit a 32-bit total.
  const double dearest = (199.0 * t.gold_per_level + t.gold_base) * t.gold_factor;
  // The field ranges alone would let through (199 × 1000000 + 1000000) × 100 = 20000000000, far
  // above 2147483647, so the product needs its own check.
  if (dearest > double(INT32_MAX)) gold.fail("makes the upgrade at level 199 cost more than a 32-bit total holds");
  return t;
}

const UpgradeTable& upgrade_table() {
  // If parsing throws, the static stays unset and the next call reads the file again.
  static const UpgradeTable t = parse_upgrade_table(ac::load_json(kUpgradeFile), kUpgradeFile);
  return t;
}

WishTable parse_wish_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"max_level", "price"});
  WishTable t;
  t.max_level = root.at("max_level").whole32(1, 7 * 1000);
  const ac::ContentNode price = root.at("price");
  price.only({"base", "per_main_level"});
  t.price_base = price.at("base").whole32(1, kMostPrice);
  t.price_per_main_level = price.at("per_main_level").whole32(0, kMostPrice);
  // Seven wish levels make one main level: with max_level 70, base 5 and 3 per main level this
  // checks 5 + 10 × 3 = 35. The sum is taken in 64 bits because 1000 × 100000000 would overflow
  // 32.
  if (int64_t(t.price_base) + int64_t(t.max_level / 7) * t.price_per_main_level > kMostPrice)
    price.fail("makes the last wish level cost more than " + std::to_string(kMostPrice) + " balls");
  return t;
}

const WishTable& wish_table() {
  static const WishTable t = parse_wish_table(ac::load_json(kWishFile), kWishFile);
  return t;
}

SummonTable parse_summon_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"one", "ten", "ten_draws", "heroes", "fragments"});
  SummonTable t;
  t.one = price_row(root.at("one"));
  t.ten = price_row(root.at("ten"));
  t.ten_draws = root.at("ten_draws").whole32(1, 100);

  const ac::ContentNode heroes = root.at("heroes");
  for (const ac::ContentNode& row : heroes.items()) {
    row.only({"up_to", "heroes"});
    SummonHeroGroup g;
    g.up_to = row.at("up_to").whole32(1, 100);
    const ac::ContentNode list = row.at("heroes");
    for (const ac::ContentNode& h : list.items()) g.heroes.push_back(hero_index_of(h));
    // draw_summon picks an index into this list, so an empty group would leave it nothing to pick.
    if (g.heroes.empty()) list.fail("must name at least one hero");
    t.groups.push_back(std::move(g));
  }
  check_rolls(heroes, t.groups);

  const ac::ContentNode fragments = root.at("fragments");
  for (const ac::ContentNode& row : fragments.items()) {
    row.only({"up_to", "least", "most"});
    SummonFragmentBand b;
    b.up_to = row.at("up_to").whole32(1, 100);
    b.least = row.at("least").whole32(1, 10000);
    // The lower limit is the value just read, so least must be read first. Equal values are
    // allowed and give a fixed count.
    b.most = row.at("most").whole32(b.least, 10000);
    t.fragments.push_back(b);
  }
  check_rolls(fragments, t.fragments);
  return t;
}

const SummonTable& summon_table() {
  static const SummonTable t = parse_summon_table(ac::load_json(kSummonFile), kSummonFile);
  return t;
}

FusionTable parse_fusion_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"balls", "fragments", "level", "fusions"});
  FusionTable t;
  t.balls = root.at("balls").whole32(1, kMostPrice);
  const std::vector<ac::ContentNode> f = root.at("fragments").items(3);
  for (size_t i = 0; i < f.size(); ++i) t.fragments[i] = f[i].whole32(0, kMostPrice);
  t.level = root.at("level").whole32(1, 100000);
  for (const ac::ContentNode& row : root.at("fusions").items()) {
    row.only({"fused", "from"});
    Fusion fu;
    fu.fused = hero_index_of(row.at("fused"));
    const std::vector<ac::ContentNode> from = row.at("from").items(2);
    for (size_t i = 0; i < 2; ++i) {
      fu.from[i] = hero_index_of(from[i]);
      if (fu.from[i] == fu.fused) from[i].fail("is the fused hero itself");
    }
    if (fu.from[0] == fu.from[1]) from[1].fail("is hero A again");
    // A hero can be the result of one fusion only. The same pair may still make two different
    // heroes, and a fused hero may be an ingredient elsewhere.
    for (const Fusion& other : t.fusions)
      if (other.fused == fu.fused) row.at("fused").fail("is made by an earlier fusion already");
    t.fusions.push_back(fu);
  }
  if (t.fusions.empty()) root.at("fusions").fail("must hold at least one fusion");
  return t;
}

const FusionTable& fusion_table() {
  static const FusionTable t = parse_fusion_table(ac::load_json(kFusionFile), kFusionFile);
  return t;
}

// Needs the hero content as well as the table, which is why parsing alone does not cover it. It
// throws at the first unlocked fused hero, and the message counts fusions from 0.
void check_fusion_heroes() {
  const FusionTable& t = fusion_table();
  for (size_t i = 0; i < t.fusions.size(); ++i)
    if (fight::hero_content(t.fusions[i].fused).first_level != 0)
      throw ac::ContentError(std::string(kFusionFile) + ": field 'fusions[" + std::to_string(i) +
                             "].fused' names a hero that starts unlocked; a fused hero needs a locked look (level 0)");
}

}  // namespace menu
