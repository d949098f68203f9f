// Hero content: what ships is complete and consistent, and a bad field is refused at load with
// the file and the field named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "platform/content.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Indexed by hero number minus one: entry 6 is hero 7, whose top level 4 means lists of five
// entries, 0 to 4.
const int kMaxLevel[13] = {7, 7, 7, 7, 7, 6, 4, 6, 6, 6, 6, 6, 6};
// True expects a first_level of 1, false a first_level of 0.
const bool kOwnedAtStart[13] = {true, true, true, true, false, false, false, false, false, false, true, true, true};
// The names of each hero's form and colour lists.
const char* const kPrefix[13] = {"gomu_1",  "veta_2", "gonan_3", "trun_4",   "black_5", "blolin_6",    "jiron_7",
                                 "truhan_8", "veto_9", "gota_10", "natto_11", "sake_12", "shinigami_13"};

// Returns the message of the ContentError that f throws, or an empty string if f returns normally.
// Any other exception type passes through and fails the running test.
std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const ac::ContentError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(HeroContent, EveryHeroHasItsFormsWithCapsCountsAndNamesInRange) {
  fight::register_hero_templates();
  const auto& known = fight::known_skill_objects();
  auto is_known = [&](const std::string& n) { return std::find(known.begin(), known.end(), n) != known.end(); };
  for (int i = 0; i < 13; ++i) {
    const fight::HeroContent& h = fight::hero_content(i);
    SCOPED_TRACE("hero " + std::to_string(i + 1));
    EXPECT_EQ(h.hero, i + 1);
    EXPECT_EQ(h.prefix, kPrefix[i]);
    EXPECT_EQ(h.max_level, kMaxLevel[i]);
    EXPECT_EQ(h.first_level, kOwnedAtStart[i] ? 1 : 0);
    // ASSERT, not EXPECT: the level loop indexes this list up to max_level, so a shorter one has
    // to end the test before it is read out of bounds.
    ASSERT_EQ(h.load_character.size(), size_t(h.max_level + 1));
    ASSERT_EQ(h.shaiyan_level_color.size(), size_t(h.max_level + 1));
    // Hero 7 is the exception: its colour list is spelled "jron_7" while its prefix is "jiron_7".
    EXPECT_EQ(h.color_list_name, i == 6 ? "jron_7" : h.prefix);
    // Form 0 stays outside these checks. The comparison with the level before starts at level 2,
    // so form 0 never serves as the lower form either.
    for (int lv = 1; lv <= h.max_level; ++lv) {
      const Player_Load_Character& r = h.forms[size_t(lv)];
      SCOPED_TRACE("level " + std::to_string(lv));
      EXPECT_EQ(h.load_character[size_t(lv)], "Player/" + h.prefix + "_" + std::to_string(lv));
      EXPECT_LE(r.char_Upgrades_MaxLevel_Per_Shaiya_Value, 200);
      EXPECT_GE(r.skill_2_SoLan_GayDame, 1);
      EXPECT_GE(r.skill_3_SoLan_GayDame, 1);
      EXPECT_GE(r.attack_Number_Ball, 1);
      EXPECT_TRUE(is_known(r.Attack_String_Name)) << r.Attack_String_Name;
      EXPECT_TRUE(is_known(r.skill_1_String_Name)) << r.skill_1_String_Name;
      for (const auto& n : r.skill_2_String_Name) EXPECT_TRUE(is_known(n)) << n;
      for (const auto& n : r.skill_3_String_Name) EXPECT_TRUE(is_known(n)) << n;
      // The fourth number of each list is the hit kind, valid from 0 to 6; the next test uses 7 as
      // a bad one.
      for (const auto* e : {&r.effect_Dmg_Enemy_1_Radiu_Scale_Ani_Dmg, &r.effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg,
                            &r.effect_Dmg_Enemy_3_Radiu_Scale_Ani_Dmg}) {
        EXPECT_GE((*e)[3], 0.f);
        EXPECT_LE((*e)[3], 6.f);
      }
      // A higher form is worth its cost: stronger on both multipliers, never slower, with a
      // higher upgrade cap; the last form has nothing left to buy.
      if (lv > 1) {
        const Player_Load_Character& p = h.forms[size_t(lv - 1)];
        EXPECT_GT(r.shaiyan_Lv_x_Attack, p.shaiyan_Lv_x_Attack);
        EXPECT_GT(r.shaiyan_Lv_x_Hp, p.shaiyan_Lv_x_Hp);
        EXPECT_GE(r.shaiyan_Lv_PhanTram_Speed, p.shaiyan_Lv_PhanTram_Speed);
        EXPECT_GE(r.shaiyan_Lv_Cong_Mp, p.shaiyan_Lv_Cong_Mp);
        EXPECT_GT(r.char_Upgrades_MaxLevel_Per_Shaiya_Value, p.char_Upgrades_MaxLevel_Per_Shaiya_Value);
        // The last form is left out because its gem and ball costs fall to 0, which would break
        // the rising order.
        if (lv < h.max_level) {
          EXPECT_GT(r.awaken_Level_Need_Gem, p.awaken_Level_Need_Gem);
          EXPECT_GT(r.awaken_Level_Need_Ball, p.awaken_Level_Need_Ball);
        }
      }
      if (lv == h.max_level) {
        EXPECT_EQ(r.char_Upgrades_MaxLevel_Per_Shaiya_Value, 200);
        EXPECT_EQ(r.awaken_Level_Need_Gem + r.awaken_Level_Need_Ball + r.awaken_Level_Need_MangHero, 0);
      }
    }
    for (int c : h.shaiyan_level_color) {
      EXPECT_GE(c, 0);
      EXPECT_LE(c, 8);
    }
  }
  const auto& d = fight::fighter_distances();
  // Strictly above zero; the two checks below still let a moving attack's distance equal the reach
  // in d[0].
  for (float v : d) EXPECT_GT(v, 0.f);
  // A moving attack stops approaching inside the attack reach, or its blows would miss.
  EXPECT_LE(d[1], d[0]);
  EXPECT_LE(d[3], d[0]);
}

TEST(HeroContent, ABadFieldIsRefusedNamingTheFileAndTheField) {
  const json good = ac::load_json("heroes/hero_01.json");
  // The untouched file has to parse first, otherwise the errors below could come from something
  // other than the spoiled field.
  ASSERT_NO_THROW(fight::parse_hero(good, "heroes/hero_01.json"));
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    const char* field;
  };
  // A value spoiled in "defaults" is expected under forms[0], the first form that takes it over.
  // An entry inside a list carries its own index, as in skill_3_String_Name[0], and a wrong number
  // of forms is reported as plain "forms".
  const std::vector<Case> cases{
      {"upgrade cap above 200", [](json& j) { j["forms"][6]["char_Upgrades_MaxLevel_Per_Shaiya_Value"] = 201; },
       "forms[6].char_Upgrades_MaxLevel_Per_Shaiya_Value"},
      {"cap lower than the level before", [](json& j) { j["forms"][2]["char_Upgrades_MaxLevel_Per_Shaiya_Value"] = 10; },
       "forms[2].char_Upgrades_MaxLevel_Per_Shaiya_Value"},
      {"skill 2 without hits", [](json& j) { j["defaults"]["skill_2_SoLan_GayDame"] = 0; },
       "forms[0].skill_2_SoLan_GayDame"},
      {"skill 3 without hits", [](json& j) { j["forms"][3]["skill_3_SoLan_GayDame"] = 0; },
       "forms[3].skill_3_SoLan_GayDame"},
      {"no projectiles per volley", [](json& j) { j["forms"][1]["attack_Number_Ball"] = 0; },
       "forms[1].attack_Number_Ball"},
      {"unknown skill kind", [](json& j) { j["defaults"]["kind_Of_Skill_2"] = 3; }, "forms[0].kind_Of_Skill_2"},
      {"unknown hit kind in an effect list",
       [](json& j) { j["forms"][0]["effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg"] = {2, 5, 3, 7}; },
       "forms[0].effect_Dmg_Enemy_2_Radiu_Scale_Ani_Dmg"},
      {"short effect list", [](json& j) { j["forms"][0]["effect_To_Me_1_Radiu_Scale_Ani"] = {0, 3}; },
       "forms[0].effect_To_Me_1_Radiu_Scale_Ani"},
      {"unknown projectile", [](json& j) { j["forms"][4]["skill_1_String_Name"] = "Skill_1_Ball_Plaid"; },
       "forms[4].skill_1_String_Name"},
      {"unknown skill object", [](json& j) { j["defaults"]["skill_3_String_Name"] = {"Nothing_Here"}; },
       "forms[0].skill_3_String_Name[0]"},
      {"unknown animation controller", [](json& j) { j["forms"][0]["ani_Character"] = "nobody"; },
       "forms[0].ani_Character"},
      {"unknown aura colour", [](json& j) { j["forms"][0]["shaiyan_Effect"] = 9; }, "forms[0].shaiyan_Effect"},
      {"multiplier 0", [](json& j) { j["forms"][5]["shaiyan_Lv_x_Hp"] = 0; }, "forms[5].shaiyan_Lv_x_Hp"},
      {"missing name", [](json& j) { j["forms"][0].erase("name_Shaiyan_Level"); }, "forms[0].name_Shaiyan_Level"},
      {"form list naming another template", [](json& j) { j["gomu_1_Load_Character"][3] = "Player/gomu_1_9"; },
       "gomu_1_Load_Character[3]"},
      {"colour out of range", [](json& j) { j["gomu_1_Shaiyan_Level_Color"][2] = 12; },
       "gomu_1_Shaiyan_Level_Color[2]"},
      {"a form missing", [](json& j) { j["forms"].erase(j["forms"].end() - 1); }, "forms"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    json j = good;
    c.spoil(j);
    const std::string msg = error_of([&] { fight::parse_hero(j, "heroes/hero_01.json"); });
    EXPECT_NE(msg.find("heroes/hero_01.json"), std::string::npos) << c.what << ": " << msg;
    // The quotes make the match exact: 'forms' is not satisfied by a message about
    // 'forms[0].ani_Character'. An accepted bad file gives an empty message and fails here too.
    EXPECT_NE(msg.find(std::string("'") + c.field + "'"), std::string::npos) << c.what << ": " << msg;
  }
}

TEST(HeroContent, TheToolRefusesABrokenHeroFileInAContentCopy) {
  // mkdtemp replaces the six X characters in place, so the template has to live in a writable
  // string.
  std::string tmpl = (fs::temp_directory_path() / "aura-heroes-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path tmp = tmpl;
  // A set and non-empty variable wins over the compiled-in directory; an empty one counts as
  // unset.
  const char* src = std::getenv("AURA_CLASH_CONTENT");
  const fs::path content = tmp / "content";
  fs::copy(src && *src ? fs::path(src) : fs::path(AURA_CONTENT_DIR), content, fs::copy_options::recursive);
  {
    json j = ac::load_json("heroes/hero_03.json");
    j["forms"][2]["char_Upgrades_MaxLevel_Per_Shaiya_Value"] = 250;
    // The change goes to the copy alone. The temporary stream is destroyed at the end of this
    // statement, which flushes and closes the file before the tool reads it.
    std::ofstream(content / "heroes" / "hero_03.json", std::ios::trunc) << j.dump(2);
  }
  // The variable is set for this one command. Standard output is dropped and standard error goes
  // to a file inside the temporary directory; the single quotes keep paths with spaces whole.
  const std::string cmd = "AURA_CLASH_CONTENT='" + content.string() + "' '" + AURA_SIM_PATH +
                          "' inspect hero --hero 0 >/dev/null 2>'" + (tmp / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  std::stringstream err;
  err << std::ifstream(tmp / "err").rdbuf();
  // The error text is already in memory, and removing the directory ahead of the assertions means
  // a failing one leaves nothing behind.
  fs::remove_all(tmp);
  // The exit status has meaning only after a normal exit, so this check comes first. Expecting
  // exactly 1 also tells a refusal from the shell's 127 for a command it can't find.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << err.str();
  EXPECT_NE(err.str().find("heroes/hero_03.json"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("forms[2].char_Upgrades_MaxLevel_Per_Shaiya_Value"), std::string::npos) << err.str();
}
