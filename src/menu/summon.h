#pragma once
// The summon panel's rules: a draw of one hero and some of its fragments, one or ten at a time,
// paid in tickets or, when too few are held, in gems.
#include <cstdint>
#include <vector>

#include "economy/currencies.h"

namespace ac {
class Random;
}

namespace menu {

enum class SummonKind { One, Ten };
enum class SummonPay { Tickets, Gems };

struct SummonPrice {
  bool enabled = false;
  SummonPay pay = SummonPay::Tickets;  // what the button shows; tickets when disabled
  int32_t price = 0;                   // of that currency
};
// `Check_Summon`'s pricing of one button.
SummonPrice summon_price(SummonKind kind, const economy::Wallet& wallet);
// "tickets", "gems".
const char* pay_name(SummonPay p);

struct SummonDraw {
  int hero = 0;       // index
  int fragments = 0;
  bool operator==(const SummonDraw&) const = default;
};
// One draw from the rules' random stream: the hero's group, the hero, the fragment band, the count.
SummonDraw draw_summon(ac::Random& random);

// `Active_1_Summon` / `Active_10_Summon`: pays, draws and saves the fragments gained with the
// reduced totals (`Save_ManhHero`). Nothing is drawn nor changed when the button would be
// disabled (an empty result).
std::vector<SummonDraw> summon(SummonKind kind, economy::Wallet& wallet, ac::Random& random);

}  // namespace menu
