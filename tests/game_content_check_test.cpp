// Content fails loudly, at start: each content file broken on its own stops
// `aura-clash-sim check-content`, the simulator's fight and the window program with exit 1 and
// the file named, never a fight that runs on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_process.h"

namespace fs = std::filesystem;
using nlohmann::json;
using sim_process::quote;
using sim_process::Result;
using sim_process::TempDir;

namespace {

fs::path shipped_content() {
  const char* src = std::getenv("AURA_CLASH_CONTENT");
  return src && *src ? fs::path(src) : fs::path(AURA_CONTENT_DIR);
}

class ContentCheck : public ::testing::Test {
 protected:
  TempDir tmp{"aura-content"};
  fs::path content = tmp.path / "content";

  void SetUp() override { fs::copy(shipped_content(), content, fs::copy_options::recursive); }

  Result check() { return sim_process::run({"check-content", "--content", content.string()}, tmp.path); }

  json read(const std::string& file) {
    std::ifstream in(content / file);
    return json::parse(in, nullptr, true, /*ignore_comments=*/true);
  }
  void write(const std::string& file, const json& j) { std::ofstream(content / file, std::ios::trunc) << j.dump(2); }
  void write_text(const std::string& file, const std::string& text) {
    std::ofstream(content / file, std::ios::trunc) << text;
  }
  std::vector<std::string> json_files() {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(content))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.push_back(e.path().lexically_relative(content).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(ContentCheck, ShippedContentPassesAndEveryFileIsListed) {
  Result r = check();
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  for (const std::string& f : json_files()) EXPECT_NE(r.out.find(" " + f + "\n"), std::string::npos) << f << "\n" << r.out;
  EXPECT_NE(r.out.find("all passed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

// Every content file on its own, cut short so that it is no longer JSON: new files join the
// table by being there.
TEST_F(ContentCheck, EachFileCutShortFailsAloneNamingIt) {
  const std::vector<std::string> files = json_files();
  ASSERT_GE(files.size(), 10u);
  const fs::path pristine = tmp.path / "pristine";
  fs::copy(content, pristine, fs::copy_options::recursive);
  for (const std::string& f : files) {
    write_text(f, "{\"cut\": ");
    Result r = check();
    fs::copy_file(pristine / f, content / f, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(r.exited) << f;
    EXPECT_EQ(r.code, 1) << f << "\n" << r.out;
    EXPECT_NE(r.out.find("FAIL"), std::string::npos) << f;
    EXPECT_NE(r.err.find(f), std::string::npos) << f << ": " << r.err;
  }
  EXPECT_EQ(check().code, 0);  // and the copy is whole again
}

// One damaged field for each kind of content: the message names the file and the field.
TEST_F(ContentCheck, EachKindNamesTheBadField) {
  struct Case {
    std::string file;
    std::function<void(json&)> spoil;
    std::string named;  // what the message must hold besides the file
  };
  const std::vector<Case> cases = {
      {"skill_objects/projectiles.json", [](json& j) { j["templates"]["Skill_1_Ball_Red"]["skill_Dame"] = 9; },
       "templates.Skill_1_Ball_Red.skill_Dame"},
      // A misspelt field is not silently ignored.
      {"skill_objects/beams.json", [](json& j) { j["templates"]["Skill_2_Beam_Blue"]["e_1_Radius_Value"] = 1; },
       "templates.Skill_2_Beam_Blue.e_1_Radius_Value"},
      // An animation that never answers the triggers a middle blast fires.
      {"skill_objects/middle_blasts.json", [](json& j) { j["defaults"]["animation"] = "skill_beam"; },
       "lacks the trigger 'Active_Mid_Boom'"},
      // A blast's animation calling a beam's hit step.
      {"animations/skill_mid_boom.json",
       [](json& j) { j["states"]["middle_blast"]["clip"]["events"][0]["op"] = "Add_Effect_1_Enemy"; },
       "Add_Effect_1_Enemy"},
      {"skill_objects/spirit_bombs.json", [](json& j) { j["templates"]["Skill_2_Spirit_Ball"]["animation"] = "skill_projectile_2"; },
       "names missing animation controller 'skill_projectile_2'"},
      // A projectile slot naming a beam.
      {"heroes/hero_03.json", [](json& j) { j["forms"][2]["skill_1_String_Name"] = "Skill_2_Beam_Purple"; },
       "forms[2].skill_1_String_Name"},
      {"animations/player.json", [](json& j) { j["default"] = "Nowhere"; }, "Nowhere"},
      {"animations/hit_effect.json", [](json& j) { j.erase("states"); }, "states"},
      {"heroes/fighter.json", [](json& j) { j["distan_Atk_Move_RunSkill_Dash"][1] = 0; },
       "distan_Atk_Move_RunSkill_Dash"},
      {"heroes/hero_05.json", [](json& j) { j["forms"][1]["skill_2_SoLan_GayDame"] = 0; },
       "forms[1].skill_2_SoLan_GayDame"},
      {"heroes/hero_02.json", [](json& j) { j["hero"] = 3; }, "repeats hero 3 of heroes/hero_02.json"},
      {"opponents/story.json", [](json& j) { j["boss_Loca_Name"].erase(0); }, "boss_Loca_Name"},
      {"opponents/challenge.json", [](json& j) { j["challengers"][4] = "Boss_Challenge/99_Nobody"; },
       "challengers[4]' names 'Boss_Challenge/99_Nobody', which opponents/roster.json has no template for"},
      {"opponents/challenge.json", [](json& j) { j["challengers"][3] = j["challengers"][2]; }, "challengers[3]' repeats"},
      // A ladder that would run past the list of challengers.
      {"opponents/challenge.json", [](json& j) { j["ladder_start"][7] = 11; }, "ladder_start[7]"},
      {"opponents/challenge.json", [](json& j) { j["ladder_start"].erase(12); }, "ladder_start"},
      {"opponents/challenge.json", [](json& j) { j["ladders"] = j["ladder_start"]; }, "'ladders' is not a field"},
      // A challenger whose template went from the roster.
      {"opponents/roster.json",
       [](json& j) {
         auto& t = j["templates"];
         t.erase(std::find_if(t.begin(), t.end(), [](const json& e) { return e["path"] == "Boss_Challenge/05_Ogre"; }));
       },
       "opponents/challenge.json: field 'challengers[4]'"},
      // A look: an unknown build, body, add-on or palette, a colour gone, a name that is no look.
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/37"]["build"] = "tall"; }, "looks.boss/37.build' is 'tall'"},
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/40"]["body"]["species"] = "dragon"; },
       "looks.boss/40.body.species' is 'dragon'"},
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/52"]["add_ons"][0] = "halo"; }, "looks.boss/52.add_ons[0]' is 'halo'"},
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/60"]["colours"].erase("skin"); },
       "missing field 'looks.boss/60.colours.skin'"},
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/3"]["palette"] = "mauve"; }, "looks.boss/3.palette' is 'mauve'"},
      {"opponents/looks.json", [](json& j) { j["looks"]["boss/x"] = j["looks"]["boss/3"]; }, "looks.boss/x' names no opponent look"},
      // A look named where looks.json defines none.
      {"opponents/looks.json", [](json& j) { j["looks"].erase("boss/36"); },
       "opponents/story.json: field 'boss_Loca_Name[0].look' names look 'boss/36', which opponents/looks.json does not define"},
      {"opponents/story.json", [](json& j) { j["boss_Loca_Name"][5]["look"] = "boss/999"; },
       "boss_Loca_Name[5].look' names look 'boss/999', which opponents/looks.json does not define"},
      {"opponents/roster.json", [](json& j) { j["templates"][0]["look"] = "boss/998"; },
       "templates[0].look' names look 'boss/998', which opponents/looks.json does not define"},
      // The tuning tables.
      {"tuning/story_opponents.json", [](json& j) { j["bands"][2]["first_level"] = 15; }, "bands[2].first_level"},
      // An attack whose health would not fit the fight's 32 bits.
      {"tuning/story_opponents.json", [](json& j) { j["base_attack"][14][9] = 90000000; }, "base_attack[14][9]"},
      {"tuning/challenge_ladder.json", [](json& j) { j["tiers"][1]["heroes"].erase(0); }, "no tier for hero 5"},
      {"tuning/challenge_ladder.json", [](json& j) { j["challengers"][3]["gold"] = -1; }, "challengers[3].gold"},
      {"tuning/team_ladder.json", [](json& j) { j["groups"][7]["planets"][3]["special"]["balls"] = "many"; },
       "groups[7].planets[3].special.balls"},
      {"tuning/team_ladder.json", [](json& j) { j["planets"].erase(3); }, "planets' has 3 entries"},
      {"tuning/reward_tracks.json", [](json& j) { j["box_groups"]["C"] = json::array({5}); }, "puts box 15 in no group"},
      {"tuning/reward_tracks.json", [](json& j) { j["tracks"]["3Vs3"]["bundles"]["B"]["ball"] = 450; },
       "tracks.3Vs3.bundles.B.ball"},
      // Skill 2 in the band from energy 75 could not be paid.
      {"tuning/opponent_decisions.json", [](json& j) { j["in_reach"]["bands"][1]["otherwise"] = "skill 2"; },
       "in_reach.bands[1].otherwise' chooses skill 2 in a band from energy 75, below its cost 200"},
      {"tuning/opponent_decisions.json", [](json& j) { j["after_hurt"]["bands"][0]["rolls"][0]["action"] = "jump"; },
       "after_hurt.bands[0].rolls[0].action"},
      {"tuning/upgrades.json", [](json& j) { j["gold"]["factor"] = -1.5; }, "gold.factor"},
      // The dearest upgrade would pass a 32-bit total.
      {"tuning/upgrades.json", [](json& j) { j["gold"]["per_level"] = 1000000; j["gold"]["factor"] = 99; },
       "cost more than a 32-bit total holds"},
      {"tuning/wish.json", [](json& j) { j["price"]["base"] = 0; }, "price.base"},
      {"tuning/wish.json", [](json& j) { j["max_level"] = "280"; }, "max_level"},
      // A roll of 100 would pick no group.
      {"tuning/summon.json", [](json& j) { j["heroes"][3]["up_to"] = 99; }, "'heroes' must end with a row up to 100"},
      {"tuning/summon.json", [](json& j) { j["heroes"][1]["heroes"][0] = 14; }, "heroes[1].heroes[0]"},
      {"tuning/summon.json", [](json& j) { j["fragments"][2]["up_to"] = 80; }, "fragments[2].up_to' must be above"},
      {"tuning/summon.json", [](json& j) { j["one"]["gems"] = 0; }, "one.gems"},
      // A roll of 99 would find no tier; a market of 15 kinds has an icon no good answers.
      {"tuning/market.json", [](json& j) { j["tiers"][4]["up_to"] = 98; }, "tiers[4].up_to' must be 99"},
      {"tuning/market.json", [](json& j) { j["goods"].erase(15); }, "goods' has 15 entries"},
      {"tuning/market.json", [](json& j) { j["goods"][0]["hero"] = 2; }, "goods[0].hero' only fragments name a hero"},
      {"tuning/market.json", [](json& j) { j["goods"][7]["tiers"][2][1] = 0; }, "goods[7].tiers[2][1]"},
      // Daily quest 1 counts the other five claims: a target of 6 could never be reached.
      {"tuning/quests.json", [](json& j) { j["daily"][0]["target"] = 6; }, "daily[0].target' must be at most 5"},
      {"tuning/quests.json", [](json& j) { j["feat"][3]["targets"][5] = 15; }, "feat[3].targets[5]' must be above"},
      {"tuning/quests.json", [](json& j) { j["feat"][5]["reward"] = json::object(); }, "feat[5].reward' pays nothing"},
      // A wheel of seven sectors would leave an eighth of its turn paying nothing.
      {"tuning/shop.json", [](json& j) { j["spin"]["sectors"].erase(7); }, "spin.sectors' has 7 entries"},
      {"tuning/shop.json", [](json& j) { j["video_ladder"][2] = json::object(); }, "video_ladder[2]' pays nothing"},
      // A popup over the shop whose close button runs nothing would never close.
      {"screens/menu_reward.json", [](json& j) { j["widgets"][0]["children"][0]["children"][2]["op"] = "Set_Earn"; },
       "Set_Earn"},
      // A fused hero that starts unlocked could never be fused.
      {"tuning/fusion.json", [](json& j) { j["fusions"][0]["fused"] = 1; }, "fusions[0].fused' names a hero that starts unlocked"},
      {"tuning/fusion.json", [](json& j) { j["fusions"][2]["from"][1] = 1; }, "fusions[2].from[1]' is hero A again"},
      {"tuning/fusion.json", [](json& j) { j["fragments"].erase(2); }, "fragments' has 2 entries"},
      {"settings/ads.json", [](json& j) { j["menu_ad_unit_id"] = ""; }, "menu_ad_unit_id"},
      {"settings/controls.json", [](json& j) { j["pad_dead_zone"] = 2; }, "pad_dead_zone"},
      {"settings/controls.json", [](json& j) { j["keys"]["attack"] = "J"; }, "keys.attack"},
      // A key name the window would refuse.
      {"settings/controls.json", [](json& j) { j["keys"]["attack"] = json::array({"NoSuchKey"}); },
       "field 'keys.attack[0]' names no key 'NoSuchKey'"},
      {"settings/controls.json", [](json& j) { j["pad"]["dash"] = json::array({"q"}); }, "names no pad button 'q'"},
      {"screens/fight_hud.json", [](json& j) { j["widgets"][1]["children"][1]["op"] = "player_Atack_Combo"; },
       "widgets[1].children[1].op"},
      {"screens/menu.json", [](json& j) { j["widgets"][0]["anchor"] = "middle"; }, "widgets[0].anchor"},
      {"screens/pause_panel.json", [](json& j) { j["widgets"][0]["name"] = "Pause_Panel_Renamed"; },
       "no widget named 'Pause_Canvas'"},
  };
  for (const Case& c : cases) {
    const json good = read(c.file);
    json bad = good;
    c.spoil(bad);
    write(c.file, bad);
    Result r = check();
    write(c.file, good);
    ASSERT_TRUE(r.exited) << c.file;
    EXPECT_EQ(r.code, 1) << c.file << "\n" << r.out;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.file << ": " << r.err;
  }
}

// Numbers past a double, past an int, a name of a megabyte and nesting that would run the
// stack out: every program stops with the file and the field, in a line of sensible length.
TEST_F(ContentCheck, NumbersNamesAndNestingPastTheLimitsStopEveryProgram) {
  struct Case {
    std::string file;
    std::function<std::string(const std::string& text)> spoil;
    std::string named;
  };
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
  };
  const std::vector<Case> cases = {
      {"heroes/hero_01.json", [&](const std::string& t) { return replace(t, "\"shaiyan_Lv_x_Hp\": 1", "\"shaiyan_Lv_x_Hp\": 1e400"); },
       "field 'forms[0].shaiyan_Lv_x_Hp' holds a number out of range"},
      {"heroes/hero_01.json", [&](const std::string& t) { return replace(t, "\"shaiyan_Lv_x_Hp\": 1", "\"shaiyan_Lv_x_Hp\": 3e9"); },
       "field 'forms[0].shaiyan_Lv_x_Hp' must be a multiplier from 1 to 100000, got 3000000000.0"},
      {"heroes/hero_01.json",
       [&](const std::string& t) { return replace(t, "\"forms\": [", "\"deep\": " + std::string(100000, '[') + ", \"forms\": ["); },
       "field 'deep[0][0][0]"},
      {"heroes/hero_01.json",
       [&](const std::string& t) {
         return replace(t, "\"skill_1_String_Name\": \"", "\"skill_1_String_Name\": \"" + std::string(1 << 20, 'x'));
       },
       "skill_1_String_Name' names unknown skill object 'xxxxxxxx"},
  };
  const std::string env = "AURA_CLASH_CONTENT=" + quote(content.string());
  for (const Case& c : cases) {
    const std::string good = sim_process::slurp(content / c.file);
    const std::string bad = c.spoil(good);
    ASSERT_FALSE(bad.empty()) << c.file << ": the text to spoil is not there";
    write_text(c.file, bad);
    Result checked = check();
    Result fought = sim_process::run({"fight", "--mode", "training", "--hero", "0", "--frames", "60"}, tmp.path, env);
    write_text(c.file, good);
    for (const Result* r : {&checked, &fought}) {
      ASSERT_TRUE(r->exited) << c.named;
      EXPECT_EQ(r->code, 1) << c.named << ": " << r->err;
      EXPECT_NE(r->err.find(c.file), std::string::npos) << r->err.substr(0, 400);
      EXPECT_NE(r->err.find(c.named), std::string::npos) << r->err.substr(0, 400);
      EXPECT_LT(r->err.size(), 1000u);
    }
  }
}

TEST_F(ContentCheck, AMissingOrAStrayFileIsAFault) {
  struct Case {
    std::function<void()> damage, mend;
    std::string named;
  };
  const fs::path hero = content / "heroes" / "hero_13.json", aside = tmp.path / "hero_13.json";
  const std::vector<Case> cases = {
      {[&] { fs::rename(hero, aside); }, [&] { fs::rename(aside, hero); }, "no file for hero 13"},
      {[&] { fs::remove(content / "heroes" / "fighter.json"); },
       [&] { fs::copy_file(shipped_content() / "heroes" / "fighter.json", content / "heroes" / "fighter.json"); },
       "heroes/fighter.json: no such file"},
      // A misspelt name would otherwise never be read.
      {[&] { write_text("animations/player_old.jsn.json", "{}"); },
       [&] { fs::remove(content / "animations" / "player_old.jsn.json"); }, "animations/player_old.jsn.json"},
      {[&] { write_text("settings/sound.json", "{}"); }, [&] { fs::remove(content / "settings" / "sound.json"); },
       "settings/sound.json: no kind of content lives here"},
  };
  for (const Case& c : cases) {
    c.damage();
    Result r = check();
    c.mend();
    ASSERT_TRUE(r.exited) << c.named;
    EXPECT_EQ(r.code, 1) << c.named << "\n" << r.out;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
  }
  EXPECT_EQ(check().code, 0);
}

TEST_F(ContentCheck, OneRunReportsEveryBadFile) {
  write_text("heroes/hero_03.json", "[");
  write_text("settings/ads.json", "[");
  Result r = check();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("FAIL  hero                   heroes/hero_03.json"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("FAIL  ads settings           settings/ads.json"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 failed"), std::string::npos) << r.out;
}

TEST_F(ContentCheck, BadUsageExitsTwo) {
  EXPECT_EQ(sim_process::run({"check-content", "--content"}, tmp.path).code, 2);
  EXPECT_EQ(sim_process::run({"check-content", "extra"}, tmp.path).code, 2);
}

TEST_F(ContentCheck, TheFolderItChecksIsTheOneGiven) {
  Result r = sim_process::run({"check-content", "--content", (tmp.path / "nowhere").string()}, tmp.path);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
  // A folder that is no content folder is refused before it is walked: "/" once walked the
  // whole file system and ended on a raw file system error.
  for (const fs::path& other : {fs::path("/"), tmp.path}) {
    r = sim_process::run({"check-content", "--content", other.string()}, tmp.path);
    EXPECT_EQ(r.code, 1) << other;
    EXPECT_NE(r.err.find(other.string() + ": is not a content folder: it holds none of animations/, heroes/"),
              std::string::npos)
        << r.err;
  }
  // Without --content, the environment's folder.
  write_text("animations/player.json", "{");
  r = sim_process::run({"check-content"}, tmp.path, "AURA_CLASH_CONTENT=" + quote(content.string()));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("animations/player.json"), std::string::npos) << r.err;
}

// The programs check the same list before their first frame: with only the fighter's
// animations broken, neither plays a fight without them.
TEST_F(ContentCheck, ThePlayingProgramsStopOnOneBrokenFile) {
  json player = read("animations/player.json");
  player["states"]["Idle"]["transitions"] = 7;
  write("animations/player.json", player);
  const std::string env = "AURA_CLASH_CONTENT=" + quote(content.string());
  for (std::vector<std::string> args : {std::vector<std::string>{"fight", "--mode", "training", "--hero", "0", "--frames", "60"},
                                        std::vector<std::string>{"inspect", "hero", "--hero", "0"}}) {
    Result r = sim_process::run(args, tmp.path, env);
    ASSERT_TRUE(r.exited) << args[0];
    EXPECT_EQ(r.code, 1) << args[0] << ": " << r.out << r.err;
    EXPECT_TRUE(r.out.empty()) << args[0] << " printed a result: " << r.out;
    EXPECT_NE(r.err.find("animations/player.json"), std::string::npos) << args[0] << ": " << r.err;
  }
#ifdef AURA_GAME_PATH
  const fs::path save = tmp.path / "save";
  const std::string cmd = env + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + quote(AURA_GAME_PATH) +
                          " --headless --frames 5 --screen Play --save-dir " + quote(save.string()) + " >" +
                          quote((tmp.path / "game.txt").string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string said = sim_process::slurp(tmp.path / "game.txt");
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  EXPECT_NE(said.find("animations/player.json"), std::string::npos) << said;
#endif
}

#ifdef AURA_GAME_PATH
// Key and pad names mean something only to the window program, so it checks them itself before
// its first frame: a shipped controls file that names no key stops it like any content error.
TEST_F(ContentCheck, TheWindowProgramStopsOnAControlsFileNamingNoKey) {
  json controls = read("settings/controls.json");
  controls["keys"]["attack"] = json::array({"NoSuchKey"});
  write("settings/controls.json", controls);
  const std::string cmd = "AURA_CLASH_CONTENT=" + quote(content.string()) +
                          " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + quote(AURA_GAME_PATH) +
                          " --headless --frames 5 --screen Play --save-dir " + quote((tmp.path / "save").string()) +
                          " >" + quote((tmp.path / "game.txt").string()) + " 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string said = sim_process::slurp(tmp.path / "game.txt");
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  EXPECT_NE(said.find("settings/controls.json"), std::string::npos) << said;
  EXPECT_NE(said.find("NoSuchKey"), std::string::npos) << said;
}
#endif

}  // namespace
