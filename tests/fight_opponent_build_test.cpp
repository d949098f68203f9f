// Opponent builds: the shipped roster spans every build, a template wears its build's stature,
// and a bad entry is refused naming the file and the field.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/boot.h"
#include "fight/opponent/opponent_build.h"
#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

using fight::Build;

TEST(OpponentBuilds, TheStoryOpponentsSpanEveryBuildAndStandOnTheirStature) {
  std::map<Build, int> count;
  // operator[] starts a build at zero, so a build that no story opponent wears still gets an entry
  // below and fails the count instead of throwing.
  for (const std::string& look : modes::story_opponent_looks()) ++count[fight::look_build(look)];
  for (Build b : {Build::Standard, Build::Lean, Build::Quick, Build::Heavy, Build::Giant, Build::Hunched})
    EXPECT_GE(count[b], 5) << "build " << int(b) << ": a roster needs more than a few of each";
  // Taller and shorter plainly, heroes as they are.
  EXPECT_GE(fight::build_stature(Build::Giant), 1.2f);
  EXPECT_LE(fight::build_stature(Build::Quick), 0.88f);
  EXPECT_EQ(fight::look_stature("hero/1/1"), 1.f);
  EXPECT_EQ(fight::look_stature("boss/1"), 1.f);

  // What a mode instantiates carries it: Colossus is a giant, Raider small and quick.
  game::boot();
  ac::Engine e(1);
  // The first element is spelled out as std::pair so that the list's type can be deduced from it;
  // the bare braces of the second are then converted to that type.
  for (auto [name, build] : {std::pair{"Boss_Story/09_Colossus", Build::Giant}, {"Boss_Story/04_Raider", Build::Quick}}) {
    SCOPED_TRACE(name);
    ac::GameObject* o = e.instantiate(name);
    ASSERT_NE(o, nullptr);
    const auto* look = o->get<ac::CharacterLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(fight::look_build(look->look), build);
    // Exact float equality is meant: the instance must carry the very value build_stature gives
    // for its build, not one merely close to it.
    EXPECT_EQ(look->stature, fight::build_stature(build));
  }
}

TEST(OpponentBuilds, ABadEntryIsRefusedNamingTheFileAndTheField) {
  // The message is a fragment to be found in the exception's text, so the row for 'huge' can stop
  // before the list of build names.
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({})", "f.json: missing field 'looks'"},
      {R"({"looks": ["boss/1"]})", "f.json: field 'looks' must be an object"},
      {R"({"looks": {"hero/1/1": "giant"}})", "f.json: field 'looks.hero/1/1' names no opponent look"},
      {R"({"looks": {"boss/0": "giant"}})", "f.json: field 'looks.boss/0' names no opponent look"},
      {R"({"looks": {"boss/": "giant"}})", "f.json: field 'looks.boss/' names no opponent look"},
      {R"({"looks": {"boss/7": "huge"}})", "f.json: field 'looks.boss/7' is 'huge', not one of"},
      {R"({"looks": {"boss/7": 3}})", "f.json: field 'looks.boss/7' must be a build name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // A JSON text that does not parse would throw the library's own exception, which the catch
      // below does not take, so a slip in the table cannot pass as a refusal.
      fight::parse_look_builds(nlohmann::json::parse(c.json), "f.json");
      // Reached only when the parser threw nothing; without it an accepted bad entry would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ac::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The counterpart to the refusals: a two-digit boss number with a known build is kept under its
  // own name.
  const auto ok = fight::parse_look_builds(nlohmann::json::parse(R"({"looks": {"boss/12": "hunched"}})"), "f.json");
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok.at("boss/12"), Build::Hunched);
}

}  // namespace
