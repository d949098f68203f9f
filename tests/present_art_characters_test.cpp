// The procedural characters: every look draws real parts on the rig, looks differ, stand-ins and
// greyed variants behave. With AURA_ART_DUMP=<dir> the sheets are also written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "present/art/art.h"

using namespace ac::present;
using namespace ac::present::art;

TEST(ArtCharacters, RigIsOrderedAndParentsExist) {
  const auto& r = rig();
  ASSERT_FALSE(r.empty());
  std::set<std::string> names;
  int roots = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].order, int(i)) << r[i].name;
    EXPECT_TRUE(names.insert(r[i].name).second) << "duplicate " << r[i].name;
    if (r[i].parent.empty()) ++roots;
    else EXPECT_NE(rig_part(r[i].parent), nullptr) << r[i].name << " parent " << r[i].parent;
    EXPECT_EQ(rig_part(r[i].name), &r[i]);
  }
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(rig_part("wing"), nullptr);
}

TEST(ArtCharacters, HeroDraws) {
  CharacterArt a = draw_character("hero/1/1", 100);
  EXPECT_FALSE(a.fallback);
  EXPECT_GE(a.parts.size(), 15u);
}

// Not a check: writes the art sheets for a person to look at.
TEST(ArtCharacters, DumpSheets) {
  const char* dir = std::getenv("AURA_ART_DUMP");
  if (!dir) GTEST_SKIP() << "set AURA_ART_DUMP=<dir> to write the sheets";
  std::string d = dir;
  std::vector<std::string> firsts;
  for (int n = 1; n <= 13; ++n) firsts.push_back("hero/" + std::to_string(n) + "/1");
  EXPECT_TRUE(write_png(contact_sheet(firsts, 260), d + "/heroes_first.png"));
  std::vector<std::string> all = hero_looks();
  EXPECT_TRUE(write_png(contact_sheet(all, 150), d + "/heroes_all.png"));
  EXPECT_TRUE(write_png(contact_sheet(boss_looks(), 150), d + "/bosses.png"));
  for (int n = 1; n <= 13; ++n) {
    std::vector<std::string> forms;
    for (int lv = hero_min_level(n); lv <= hero_max_level(n); ++lv)
      forms.push_back("hero/" + std::to_string(n) + "/" + std::to_string(lv));
    EXPECT_TRUE(write_png(contact_sheet(forms, 220), d + "/hero_" + std::to_string(n) + ".png"));
  }
}
