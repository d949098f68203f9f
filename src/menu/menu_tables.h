#pragma once
// The numbers the hero screen, the wish, the summon and the fusion panels sell by, one tuning
// table a file under content/tuning/. Each parser checks every field and throws
// ac::ContentError naming the file and the field; the tables are read once per process.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace menu {

// content/tuning/upgrades.json: what the next upgrade costs and what it adds. Factors that
// are not whole are taken in single precision and truncated, as the rules compute them.
struct UpgradeTable {
  float gold_base = 0;       // gold = (U × gold_per_level + gold_base) × gold_factor
  float gold_per_level = 0;
  float gold_factor = 0;
  int fragments_base = 0;    // fragments = fragments_base + U / levels_per_fragment
  int levels_per_fragment = 1;
  float points_offset = 0;   // upgrade points += (U + points_offset) × points_factor
  float points_factor = 0;
};
UpgradeTable parse_upgrade_table(const nlohmann::json& j, const std::string& file);
const UpgradeTable& upgrade_table();

// content/tuning/wish.json: the highest wish level and the ball price of the next purchase.
struct WishTable {
  int max_level = 0;             // price "Max" from here on
  int price_base = 0;            // price = price_base + main level × price_per_main_level
  int price_per_main_level = 0;
};
WishTable parse_wish_table(const nlohmann::json& j, const std::string& file);
const WishTable& wish_table();

// content/tuning/summon.json: the prices of the two summons and the dice of one draw.
struct SummonPriceRow {
  int32_t tickets = 0;  // paid in tickets while at least this many are held
  int32_t gems = 0;     // otherwise in gems
};
struct SummonHeroGroup {
  int up_to = 0;             // the first roll (1 to 100) up to this picks the group
  std::vector<int> heroes;   // hero indexes, equally likely
};
struct SummonFragmentBand {
  int up_to = 0;             // the second roll up to this picks the band
  int least = 0, most = 0;   // fragments, a whole number from least to most
};
struct SummonTable {
  SummonPriceRow one, ten;
  int ten_draws = 0;
  std::vector<SummonHeroGroup> groups;
  std::vector<SummonFragmentBand> fragments;
};
SummonTable parse_summon_table(const nlohmann::json& j, const std::string& file);
const SummonTable& summon_table();

// content/tuning/fusion.json: the three fusions and what each one asks.
struct Fusion {
  int fused = 0;                 // hero index made by the fusion
  std::array<int, 2> from{};     // hero indexes A and B
};
struct FusionTable {
  int32_t balls = 0;
  std::array<int32_t, 3> fragments{};  // of A, of the fused hero, of B
  int level = 0;                       // hero level both A and B need
  std::vector<Fusion> fusions;
};
FusionTable parse_fusion_table(const nlohmann::json& j, const std::string& file);
const FusionTable& fusion_table();
// What the fusion table says together with the hero content: every fused hero has a locked look.
void check_fusion_heroes();

}  // namespace menu
