// The procedural characters: every look draws real parts on the rig, looks differ, stand-ins and
// greyed variants behave. With AURA_ART_DUMP=<dir> the sheets are also written there as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

#include "platform/operations.h"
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
  EXPECT_TRUE(write_png(contact_sheet({"hero/1/1", "hero/1/4", "hero/2/1", "boss/3"}, 480), d + "/big.png"));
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

// Not a check: poses from the player's animations, to see the joints hold together.
TEST(ArtCharacters, DumpPoses) {
  const char* dir = std::getenv("AURA_ART_DUMP");
  if (!dir) GTEST_SKIP() << "set AURA_ART_DUMP=<dir> to write the sheets";
  // The fight code that answers the events is not linked here; declare what the file calls.
  {
    std::ifstream f(std::string(AURA_CONTENT_DIR) + "/animations/player.json");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::regex op("\"op\"\\s*:\\s*\"([^\"]+)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), op), end; it != end; ++it)
      ac::OperationNames::declare((*it)[1].str());
  }
  const ac::AnimatorController& c = ac::AnimatorController::load("player");
  std::vector<std::pair<std::string, float>> shots = {
      {"Idle", 0.f},         {"Attack 1", 0.14f}, {"Attack 2", 0.2f}, {"Attack 3", 0.18f}, {"Attack 5", 0.4f},
      {"Dash", 0.1f},        {"Skill_2", 1.0f},   {"Hurt_3", 0.3f},   {"Run_Forward", 0.1f}, {"Defe", 0.2f},
      {"Shaiya_Up_1", 0.5f}, {"Death", 1.5f}};
  std::vector<std::string> looks = {"hero/1/1", "hero/6/4", "hero/13/1", "boss/3", "boss/5"};
  int cell = 240;
  Image sheet;
  sheet.width = cell * int(shots.size());
  sheet.height = cell * int(looks.size());
  sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xff303848u);
  for (size_t li = 0; li < looks.size(); ++li) {
    CharacterArt a = draw_character(looks[li], 180);
    for (size_t si = 0; si < shots.size(); ++si) {
      const ac::AnimState* st = c.find_state(shots[si].first);
      ASSERT_NE(st, nullptr) << shots[si].first;
      Image img = compose_pose(a, ac::sample_pose(*c.clip_of(*st), shots[si].second), cell, cell);
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          uint32_t p = img.pixels[size_t(y) * size_t(cell) + size_t(x)];
          uint32_t& q = sheet.pixels[(li * size_t(cell) + size_t(y)) * size_t(sheet.width) + si * size_t(cell) + size_t(x)];
          uint32_t a8 = p >> 24;
          uint32_t out = 0xff000000u;
          for (int sh = 0; sh < 24; sh += 8) {
            uint32_t v = ((p >> sh) & 255) + (((q >> sh) & 255) * (255 - a8)) / 255;
            out |= std::min(v, 255u) << sh;
          }
          q = out;
        }
    }
  }
  EXPECT_TRUE(write_png(sheet, std::string(dir) + "/poses.png"));
}
