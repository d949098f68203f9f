// The heroes the art draws are the hero content's: names, forms and each form's aura colour come
// from content/heroes/, so the gallery, the menu and the fight show what the fighter wears; the
// opponents' looks are content/opponents/looks.json's, each found by its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "fight/opponent/opponent_content.h"
#include "fight/player_form.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "modes/challenge_rules.h"
#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "present/art/art.h"
#include "present/art/look.h"
#include "present/art_bridge.h"
#include "present/gallery/gallery.h"

namespace art = ac::present::art;

namespace {

std::string look_name(int n, int level) { return "hero/" + std::to_string(n) + "/" + std::to_string(level); }

bool same_colour(ac::Color a, ac::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

TEST(HeroRoster, EveryHeroFormTheArtDrawsIsTheContentsForm) {
  ASSERT_EQ(art::hero_count(), fight::kHeroCount);
  std::set<std::string> expected_looks;
  for (int i = 0; i < fight::kHeroCount; ++i) {
    const fight::HeroContent& h = fight::hero_content(i);
    const int n = i + 1;
    SCOPED_TRACE("hero " + std::to_string(n));
    EXPECT_EQ(art::hero_name(n), h.forms[1].name_Shaiyan_Level);
    EXPECT_EQ(art::hero_min_level(n), h.first_level);
    EXPECT_EQ(art::hero_max_level(n), h.max_level);
    for (int lv = h.first_level; lv <= h.max_level; ++lv) {
      expected_looks.insert(look_name(n, lv));
      EXPECT_EQ(art::hero_form_colour(n, lv), h.shaiyan_level_color[size_t(lv)]) << "level " << lv;
      // What the fight wears in that form is drawn in that form's colour (the locked look is
      // drawn as the first form, greyed).
      const fight::PlayerForm form = fight::load_player_form(i, std::max(1, lv));
      const art::CharacterArt drawn = art::draw_character(look_name(n, lv), 16);
      EXPECT_FALSE(drawn.fallback) << "level " << lv;
      EXPECT_TRUE(same_colour(drawn.aura, art::aura_colour(form.colour))) << "level " << lv;
      EXPECT_EQ(form.colour, h.shaiyan_level_color[size_t(std::max(1, lv))]) << "level " << lv;
    }
    // Nothing past the content's last form is drawn as a hero.
    EXPECT_FALSE(art::hero_look(n, h.max_level + 1).has_value());
  }
  const std::vector<std::string> looks = art::hero_looks();
  EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()), expected_looks);
  EXPECT_EQ(looks.size(), expected_looks.size());
  EXPECT_EQ(art::hero_name(0), "");
  EXPECT_EQ(art::hero_name(fight::kHeroCount + 1), "");
  EXPECT_FALSE(art::hero_look(fight::kHeroCount + 1, 1).has_value());
}

// Run in a fresh process of its own, since the hero content is read once per process: a copy of
// the content with one colour, one name and one form changed, and the art and the gallery follow.
namespace {

[[noreturn]] void check_against_changed_copy() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("roster-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(ac::content_dir(), dir, fs::copy_options::recursive);
  auto edit = [&](const char* file, auto&& change) {
    std::ifstream in(dir / "heroes" / file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
    change(j);
    std::ofstream(dir / "heroes" / file) << j.dump(1);
  };
  edit("hero_01.json", [](nlohmann::json& j) {
    j["gomu_1_Shaiyan_Level_Color"][4] = 3;
    j["forms"][0]["name_Shaiyan_Level"] = "Gomux";
  });
  // Hero 13 loses its last form.
  edit("hero_13.json", [](nlohmann::json& j) {
    j["max_level"] = 5;
    j["forms"].erase(j["forms"].size() - 1);
    j["shinigami_13_Load_Character"].erase(5 + 1);
    j["shinigami_13_Shaiyan_Level_Color"].erase(5 + 1);
  });
  ac::set_content_dir(dir);

  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "not followed: %s\n", what);
    failures += !ok;
  };
  try {
    check(art::hero_form_colour(1, 4) == 3, "hero 1 form 4 takes the copy's colour 3");
    check(same_colour(art::draw_character("hero/1/4", 16).aura, art::aura_colour(3)), "hero 1 form 4 is drawn in it");
    check(fight::load_player_form(0, 4).colour == 3, "the fighter's form 4 has colour 3");
    check(art::hero_name(1) == "Gomux", "hero 1 is named by the copy");
    check(art::hero_max_level(13) == 5, "hero 13 has five forms");
    check(!art::hero_look(13, 6).has_value(), "hero 13 has no form 6 to draw");
    std::set<std::string> labels, looks;
    for (const auto& e : ac::present::hero_look_entries()) {
      labels.insert(e.label);
      looks.insert(e.look);
    }
    check(labels.count("Gomux - form 1") == 1, "the gallery labels hero 1 by the copy's name");
    check(looks.count("hero/13/5") == 1 && looks.count("hero/13/6") == 0, "the gallery shows hero 13 up to form 5");
    check(size_t(ac::present::gallery_item_count(ac::present::Gallery::Heroes)) == looks.size(),
          "the gallery's hero tab holds those forms");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ++failures;
  }
  fs::remove_all(dir);
  std::exit(failures == 0 ? 0 : 1);
}

}  // namespace

TEST(HeroRoster, FollowsAChangedCopyOfTheContent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, the content not yet read
  EXPECT_EXIT(check_against_changed_copy(), ::testing::ExitedWithCode(0), "");
}

// Every look the story content dresses an opponent in is one the art paints: a misspelt or
// out-of-range look would otherwise fight as the magenta stand-in.
TEST(OpponentRoster, EveryLookTheStoryNamesIsOneTheArtPaints) {
  const std::vector<std::string> known_list = art::boss_looks();
  const std::set<std::string> known(known_list.begin(), known_list.end());
  const std::vector<std::string>& names = fight::story_opponent_names();
  const std::vector<std::string>& looks = fight::story_opponent_looks();
  ASSERT_EQ(looks.size(), size_t(fight::kStoryOpponents));
  for (size_t i = 0; i < looks.size(); ++i) {
    EXPECT_TRUE(known.count(looks[i])) << names[i] << ": '" << looks[i] << "'";
    EXPECT_FALSE(art::draw_character(looks[i], 8).fallback) << names[i] << ": '" << looks[i] << "'";
  }
}

// The challenge ladders' column shows each challenger's portrait and one more after the last:
// every one of them is a picture the art paints, and every challenger a look it draws.
TEST(OpponentRoster, EveryChallengeIconIsOneTheArtPaints) {
  const std::vector<std::string> names = art::sprite_names();
  const std::set<std::string> known(names.begin(), names.end());
  const modes::ChallengeLadders& ladders = modes::challenge_ladders();
  ASSERT_EQ(ladders.icons.size(), ladders.challengers.size());
  for (size_t i = 0; i < ladders.icons.size(); ++i)
    EXPECT_TRUE(known.count(ladders.icons[i])) << ladders.challengers[i] << ": '" << ladders.icons[i] << "'";
  EXPECT_TRUE(known.count(ladders.last_icon)) << ladders.last_icon;
  // And each challenger fights in a look the art draws.
  for (const std::string& name : ladders.challengers)
    for (const fight::OpponentTemplate& t : fight::opponent_roster())
      if (t.path == name) {
        EXPECT_FALSE(art::draw_character(t.look, 8).fallback) << name << ": '" << t.look << "'";
      }
}

// Run in a fresh process of its own, since the looks are read once per process: a copy of the
// content with one look changed and one added, and the art, the portraits and the gallery follow
// the file, by the look's name.
namespace {

[[noreturn]] void check_against_changed_looks() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("looks-content-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(ac::content_dir(), dir, fs::copy_options::recursive);
  const fs::path file = dir / "opponents" / "looks.json";
  nlohmann::json j;
  {
    std::ifstream in(file);
    j = nlohmann::json::parse(in, nullptr, true, true);
  }
  nlohmann::json& brute = j["looks"]["boss/36"];
  brute["colours"]["skin"] = "#f0e0d0";
  brute["build"] = "giant";
  brute["hair"]["style"] = "flame";
  j["looks"]["boss/111"] = j["looks"]["boss/37"];
  j["looks"]["boss/111"]["body"]["species"] = "golem";
  std::ofstream(file) << j.dump(1);
  ac::set_content_dir(dir);

  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "not followed: %s\n", what);
    failures += !ok;
  };
  try {
    const std::optional<art::Look> changed = art::boss_look("boss/36");
    check(changed && changed->skin.r == art::hex(0xf0e0d0).r && changed->skin.b == art::hex(0xf0e0d0).b,
          "boss/36 wears the copy's skin");
    check(changed && changed->hair_style == art::HairStyle::Flame, "boss/36 wears the copy's hair");
    check(fight::look_build("boss/36") == fight::Build::Giant, "boss/36 stands on the copy's build");
    const std::optional<art::Look> added = art::boss_look("boss/111");
    check(added && added->species == art::Species::Golem, "boss/111 is the copy's golem");
    check(!art::draw_character("boss/111", 8).fallback, "boss/111 is drawn");
    const std::vector<std::string> looks = art::boss_looks();
    check(looks.size() == 111 && looks.back() == "boss/111", "the looks are the copy's, in number order");
    const std::vector<std::string> names = art::sprite_names();
    check(std::find(names.begin(), names.end(), "portrait/boss/111") != names.end(), "boss/111 has a portrait");
    check(ac::present::gallery_item_count(ac::present::Gallery::Opponents) == 111, "the gallery shows 111 opponents");
    check(!art::boss_look("boss/112").has_value(), "a look the copy does not define is no look");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ++failures;
  }
  fs::remove_all(dir);
  std::exit(failures == 0 ? 0 : 1);
}

}  // namespace

TEST(OpponentRoster, FollowsAChangedCopyOfTheLooks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, the looks not yet read
  EXPECT_EXIT(check_against_changed_looks(), ::testing::ExitedWithCode(0), "");
}
